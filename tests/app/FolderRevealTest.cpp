#include "app/FolderReveal.h"

#include "support/TestEnvironment.h"

#include <QDBusConnection>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

// Runs under dbus-run-session: a file manager of its own answers on a second connection to the same bus.
class FakeFileManager final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    // One entry per call, so the size tells how many times the file manager was asked.
    QList<QStringList> shown;

public slots:
    // Exported on the bus by its name and argument types, so both must stay as the FileManager1
    // interface has them.
    void ShowItems(const QStringList& uris, const QString&) { shown.append(uris); }
};

// Stands for the desktop's opener of folders.
class FolderOpener final : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    // Called by name through the URL handler set in SetUp; renaming it breaks that link without a
    // compile error.
    void open(const QUrl& url) { opened.append(url); }
};

namespace
{
const QString service = QStringLiteral("org.freedesktop.FileManager1");
const QString path = QStringLiteral("/org/freedesktop/FileManager1");

class FolderRevealTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QDBusConnection::sessionBus().isConnected()) {
            GTEST_SKIP() << "no session bus: run under dbus-run-session";
        }
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
        // Quotes and a command in the name: they must reach the file manager as a URI, and run nothing.
        folder = QDir(work.path()).filePath(QStringLiteral("Loto «\u00A01\u00A0» $(touch pwned) 'a' - 2024-12-14"));
        ASSERT_TRUE(QDir().mkpath(folder));
        previousFolder = QDir::currentPath();
        // A command run from the folder's name would create "pwned" in the current folder, which
        // is where the tests look for it.
        QDir::setCurrent(work.path());
    }
    void TearDown() override
    {
        QDir::setCurrent(previousFolder);
        // The handler is global to the process and points at a member of this fixture, so it must
        // go before the fixture does.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        desktop.unregisterService(service);
        desktop.unregisterObject(path);
    }
    void offerFileManager()
    {
        // The object comes before the service name, so whoever sees the name finds something
        // behind it.
        ASSERT_TRUE(desktop.registerObject(path, &fileManager, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(desktop.registerService(service));
    }
    // Lets the call and its answer go round the bus.
    void settle() { QTest::qWait(300); }

    TempFolder work;
    QString previousFolder;
    QString folder;
    FakeFileManager fileManager;
    FolderOpener opener;
    // The connection is kept by Qt under its name and shared by later tests, hence the
    // unregistering in TearDown.
    QDBusConnection desktop = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("desktop"));
};
} // namespace

TEST_F(FolderRevealTest, TheFileManagerShowsTheFolderByItsUriAndNothingRuns)
{
    offerFileManager();
    DesktopFolderReveal reveal;
    reveal.reveal(folder);
    settle();
    ASSERT_EQ(fileManager.shown.size(), 1);
    EXPECT_EQ(fileManager.shown.front(), QStringList(QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded)));
    EXPECT_EQ(QUrl(fileManager.shown.front().front()).toLocalFile(), folder);
    EXPECT_TRUE(opener.opened.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(work.filePath(QStringLiteral("pwned"))));
}

TEST_F(FolderRevealTest, WithoutAFileManagerOnTheBusOrWithoutABusTheFolderIsOpened)
{
    DesktopFolderReveal onTheBus;
    onTheBus.reveal(folder);
    settle();
    // No connection was opened under this name, so it is a disconnected one and stands for a
    // desktop without a bus.
    DesktopFolderReveal withoutBus(QDBusConnection(QStringLiteral("no bus")));
    withoutBus.reveal(folder);
    // One opening for each of the two reveals, in the same form.
    EXPECT_EQ(opener.opened, (QList<QUrl>{QUrl::fromLocalFile(folder), QUrl::fromLocalFile(folder)}));
    EXPECT_FALSE(QFileInfo::exists(work.filePath(QStringLiteral("pwned"))));
}

TEST(FolderRevealTitleTest, TheButtonNamesTheFileManagerOfThisPlatform)
{
#ifdef Q_OS_MACOS
    EXPECT_EQ(revealFolderButtonTitle(), QStringLiteral("Afficher dans le Finder"));
#else
    EXPECT_EQ(revealFolderButtonTitle(), QStringLiteral("Afficher dans le gestionnaire de fichiers"));
#endif
}

#include "FolderRevealTest.moc"
