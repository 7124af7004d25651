/*
 * Checks how single files in a folder are written and read when something unexpected already has
 * their name. Writing goes through a callback that fills a device and reports success; the result
 * must be a plain file, or the old one untouched on failure. Reading returns content only for a
 * regular file, cut at a given size.
 */
#include "model/FolderFile.h"

#include "model/FileWriteError.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace
{
// Gives empty bytes when the file cannot be opened, so a missing file fails a comparison with real
// content.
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

// Reports success only if all three bytes were taken; this result tells the write whether to go
// ahead.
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
        // Removing a link deletes the link and not its target, so each case starts with a free
        // name and the outside file intact.
        QFile::remove(path);
        c.arrange();
        // QFileInfo::exists follows links and is false for a dangling one, hence the separate link
        // test.
        EXPECT_EQ(isFolderPathTaken(path), QFileInfo(path).isSymLink() || QFileInfo::exists(path));

        writeFolderFile(path, writeNew);

        EXPECT_FALSE(QFileInfo(path).isSymLink());
        EXPECT_EQ(contentOf(path), "new");
        EXPECT_EQ(contentOf(outside), "outside");
        // Writing through the dangling link would have created this file.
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
    // A callback that returns false makes the write throw, and the old content must still be
    // there.
    EXPECT_THROW(writeFolderFile(path, [](QIODevice&) { return false; }), FileWriteError);
    EXPECT_EQ(contentOf(path), "previous");
}

// Only a regular file is read, and only up to the bound: a pipe would hold the reader for good, a link leads
// elsewhere.
TEST(FolderFile, OnlyARegularFileIsReadAndOnlyUpToTheBound)
{
    TempFolder root;
    const QString outside = root.filePath(QStringLiteral("outside"));
    put(outside, "outside");
    const struct
    {
        const char* name;
        std::function<void(const QString&)> arrange;
        // None means that the read was refused, which differs from an empty file's empty bytes.
        std::optional<QByteArray> read;
    } cases[] = {
        {"a plain file, cut at the bound", [](const QString& path) { put(path, "0123456789"); }, QByteArray("01234")},
        {"nothing", [](const QString&) {}, std::nullopt},
        {"a folder", [](const QString& path) { QDir().mkpath(path); }, std::nullopt},
        {"a named pipe", [](const QString& path) { mkfifo(QFile::encodeName(path).constData(), 0600); }, std::nullopt},
        {"a link to a file", [&](const QString& path) { QFile::link(outside, path); }, std::nullopt},
    };
    for (const auto& c : cases) {
        // The case's name doubles as the file name, so no case meets another's leftovers.
        const QString path = root.filePath(QString::fromLatin1(c.name));
        c.arrange(path);
        // With a bound of 5, the ten bytes "0123456789" come back as "01234": a longer file is
        // cut, not refused.
        EXPECT_EQ(readFolderFile(path, 5), c.read) << c.name;
    }
}
