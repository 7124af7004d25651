/*
 * Checks how prize images are read from a loto's folder, kept in a cache and deleted. An image is
 * found by its file name together with the id of its loto. Tests write small one-colour PNG files,
 * then change or remove them on disk and look at the colour that comes back, which tells a cached
 * image from a fresh read.
 */
#include "model/PrizeImages.h"

#include "model/DataLocation.h"
#include "support/TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

class PrizeImagesTest : public ::testing::Test
{
protected:
    // The cache lives as long as the process: every test uses lotos of its own.
    QString writeImage(const QUuid& nightId, const QString& name, Qt::GlobalColor color) const
    {
        return writeImageAt(location.prizeImagesFolder(nightId) + u'/' + name, color);
    }

    // The folder of the path has to exist, since saving an image does not create it. The format is
    // given explicitly because one test writes a file without a suffix.
    static QString writeImageAt(const QString& path, Qt::GlobalColor color)
    {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(color);
        EXPECT_TRUE(image.save(path, "PNG")) << path.toStdString();
        return path;
    }

    // No image gives 0, which is fully transparent and so can't equal an opaque colour such as
    // red, 0xffff0000.
    static QRgb colorOf(const std::optional<QImage>& image) { return image ? image->pixel(0, 0) : 0; }

    TempFolder folder;
    DataLocation location{folder.path()};
    // A new random id for each test keeps its cache entries apart from those of the tests before
    // it.
    QUuid night = QUuid::createUuid();
};

TEST_F(PrizeImagesTest, NoImageWithoutANameOrALoto)
{
    // The file does exist, so the two refusals come from the missing name and the missing loto;
    // the last line proves it can be read.
    writeImage(night, QStringLiteral("lot.png"), Qt::red);
    EXPECT_FALSE(prizeImage(location, std::nullopt, night));
    EXPECT_FALSE(prizeImage(location, QStringLiteral("lot.png"), std::nullopt));
    EXPECT_TRUE(prizeImage(location, QStringLiteral("lot.png"), night));
}

TEST_F(PrizeImagesTest, MissingOrUnreadableFileIsReadAgainLater)
{
    // A failed read must not be remembered. The same name is tried with no file, then with text in
    // place of an image, and has to work once a real PNG is there.
    EXPECT_FALSE(prizeImage(location, QStringLiteral("lot 1.png"), night));
    QFile text(location.prizeImagesFolder(night) + QStringLiteral("/lot 1.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("pas une image");
    text.close();
    EXPECT_FALSE(prizeImage(location, QStringLiteral("lot 1.png"), night));

    writeImage(night, QStringLiteral("lot 1.png"), Qt::green);
    EXPECT_EQ(colorOf(prizeImage(location, QStringLiteral("lot 1.png"), night)), QColor(Qt::green).rgb());
}

TEST_F(PrizeImagesTest, SecondReadComesFromTheCache)
{
    const QString path = writeImage(night, QStringLiteral("lot.png"), Qt::red);
    ASSERT_TRUE(prizeImage(location, QStringLiteral("lot.png"), night));
    // With the file gone, red can only come from the image kept by the first read.
    QFile::remove(path);
    EXPECT_EQ(colorOf(prizeImage(location, QStringLiteral("lot.png"), night)), QColor(Qt::red).rgb());
}

TEST_F(PrizeImagesTest, TwoLotosWithTheSameFileNameKeepTheirOwnImages)
{
    const QUuid other = QUuid::createUuid();
    writeImage(night, QStringLiteral("lot.png"), Qt::red);
    writeImage(other, QStringLiteral("lot.png"), Qt::blue);
    EXPECT_EQ(colorOf(prizeImage(location, QStringLiteral("lot.png"), night)), QColor(Qt::red).rgb());
    EXPECT_EQ(colorOf(prizeImage(location, QStringLiteral("lot.png"), other)), QColor(Qt::blue).rgb());

    // Deleting in one loto must leave the other's image of the same name alone.
    deletePrizeImage(location, QStringLiteral("lot.png"), other);
    EXPECT_EQ(colorOf(prizeImage(location, QStringLiteral("lot.png"), night)), QColor(Qt::red).rgb());
}

TEST_F(PrizeImagesTest, DeletingRemovesTheFileAndForgetsTheImage)
{
    const QString path = writeImage(night, QStringLiteral("lot.png"), Qt::red);
    // Reading first puts the image in the cache; without this, the check after the delete would
    // not show that the cache forgets it too.
    ASSERT_TRUE(prizeImage(location, QStringLiteral("lot.png"), night));
    deletePrizeImage(location, QStringLiteral("lot.png"), night);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(prizeImage(location, QStringLiteral("lot.png"), night));

    // Already gone from disk: no error, and the cached image goes all the same.
    writeImage(night, QStringLiteral("lot.png"), Qt::red);
    ASSERT_TRUE(prizeImage(location, QStringLiteral("lot.png"), night));
    QFile::remove(path);
    deletePrizeImage(location, QStringLiteral("lot.png"), night);
    EXPECT_FALSE(prizeImage(location, QStringLiteral("lot.png"), night));
}

TEST_F(PrizeImagesTest, NamesThatAreNotBareFileNamesReachNoFile)
{
    const QString prizes = location.prizeImagesFolder(night);
    // Each file is one that a careless join of folder and name could reach: one folder up, in the
    // neighbouring folder, or "lot", which is what remains of "lot\0.png" when a C string ends at
    // the null character.
    const QStringList victims = {
        writeImageAt(location.lotoFolder(night) + QStringLiteral("/victim.png"), Qt::red),
        writeImageAt(location.prizeImagesFolder(night) + QStringLiteral("/lot"), Qt::red),
        writeImageAt(location.sponsorsFolder(night) + QStringLiteral("/logo.png"), Qt::red),
    };
    const QString names[] = {
        QStringLiteral("../victim.png"),
        QStringLiteral("../sponsors/logo.png"),
        QStringLiteral("..\\victim.png"),
        QStringLiteral("lot") + QChar(u'\0') + QStringLiteral(".png"),
        QStringLiteral("."),
        QStringLiteral(".."),
        QString(),
        victims[0],
    };
    // Reading and deleting are both tried, and the files are checked again after each name so that
    // a failure tells which name did the damage.
    for (const QString& name : names) {
        EXPECT_FALSE(prizeImage(location, name, night)) << name.toStdString();
        deletePrizeImage(location, name, night);
        for (const QString& victim : victims) {
            EXPECT_TRUE(QFile::exists(victim)) << name.toStdString();
        }
    }
    // The names ".", ".." and the empty one point at folders rather than files; the images folder
    // must survive them as well.
    EXPECT_TRUE(QFile::exists(prizes));
}
