#include "model/FolderFile.h"

#include "model/FileWriteError.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace
{
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

bool writeNew(QIODevice& device)
{
    return device.write("new") == 3;
}
} // namespace

// A file of the folder, a link to a file outside it, or a dangling link: the folder ends with a plain file,
// and nothing outside it is ever written.
TEST(FolderFile, ALinkInPlaceOfTheFileIsReplacedNeverWrittenThrough)
{
    TempFolder root;
    const QString path = root.filePath(QStringLiteral("logo.png"));
    const QString outside = root.filePath(QStringLiteral("outside"));
    const QString missing = root.filePath(QStringLiteral("missing"));
    put(outside, "outside");
    const struct
    {
        const char* what;
        std::function<void()> arrange;
    } cases[] = {
        {"no file yet",
         [] {
         }},
        {"a plain file",
         [&] {
             put(path, "old");
         }},
        {"a link to a file outside",
         [&] {
             ASSERT_TRUE(QFile::link(outside, path));
         }},
        {"a dangling link",
         [&] {
             ASSERT_TRUE(QFile::link(missing, path));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        c.arrange();
        EXPECT_EQ(isFolderPathTaken(path), QFileInfo(path).isSymLink() || QFileInfo::exists(path));

        writeFolderFile(path, writeNew);

        EXPECT_FALSE(QFileInfo(path).isSymLink());
        EXPECT_EQ(contentOf(path), "new");
        EXPECT_EQ(contentOf(outside), "outside");
        EXPECT_FALSE(QFileInfo::exists(missing));
    }
    EXPECT_TRUE(isFolderPathTaken(path));
    QFile::remove(path);
    ASSERT_TRUE(QFile::link(missing, path));
    EXPECT_TRUE(isFolderPathTaken(path)); // a dangling link takes the name too
}

TEST(FolderFile, AFailedWriteLeavesThePreviousFileWhole)
{
    TempFolder root;
    const QString path = root.filePath(QStringLiteral("sponsors.json"));
    put(path, "previous");
    EXPECT_THROW(writeFolderFile(path, [](QIODevice&) { return false; }), FileWriteError);
    EXPECT_EQ(contentOf(path), "previous");
}
