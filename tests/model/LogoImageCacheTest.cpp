/*
 * Checks that decoded logos are remembered by path until removed, and that failed reads are not
 * remembered.
 */
#include "model/LogoImageCache.h"

#include "support/TestEnvironment.h"
#include "support/TestImages.h"

#include <QFile>

#include <gtest/gtest.h>

namespace
{
void writeImage(const QString& path, const QSize& size)
{
    // Saving again replaces the file, which lets the tests tell a fresh decode from a remembered
    // one by size.
    ASSERT_TRUE(filledImage(size, Qt::yellow).save(path, "PNG"));
}
} // namespace

TEST(LogoImageCache, DecodesEachFileOnce)
{
    TempFolder folder;
    const QString path = folder.filePath(QStringLiteral("logo.png"));
    writeImage(path, QSize(10, 8));
    ASSERT_EQ(LogoImageCache::image(path)->size(), QSize(10, 8));

    writeImage(path, QSize(20, 16));
    // The file is now 20 by 16; the old size shows that the disk was not read again.
    EXPECT_EQ(LogoImageCache::image(path)->size(), QSize(10, 8));
    QFile::remove(path);
    EXPECT_EQ(LogoImageCache::image(path)->size(), QSize(10, 8));
}

TEST(LogoImageCache, AFileThatCannotBeReadIsNotRemembered)
{
    TempFolder folder;
    const QString path = folder.filePath(QStringLiteral("logo.png"));
    EXPECT_FALSE(LogoImageCache::image(path));
    QFile text(path);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("pas une image");
    text.close();
    // Neither a missing file nor one that is no image may leave an entry, or the valid image
    // written next would stay hidden.
    EXPECT_FALSE(LogoImageCache::image(path));

    writeImage(path, QSize(12, 6));
    ASSERT_TRUE(LogoImageCache::image(path));
    EXPECT_EQ(LogoImageCache::image(path)->size(), QSize(12, 6));
}

TEST(LogoImageCache, ARemovedEntryIsReadAgain)
{
    TempFolder folder;
    const QString path = folder.filePath(QStringLiteral("logo.png"));
    writeImage(path, QSize(10, 8));
    ASSERT_TRUE(LogoImageCache::image(path));
    writeImage(path, QSize(30, 4));

    // Without this call the 10 by 8 image would still be returned.
    LogoImageCache::remove(path);

    EXPECT_EQ(LogoImageCache::image(path)->size(), QSize(30, 4));
}
