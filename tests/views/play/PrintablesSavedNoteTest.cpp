/*
 * Checks the automatic saving of the printables when the play step is shown, and the note that
 * tells of it. Each test starts a loto on a PlayStand, hides and shows the page to make a visit,
 * then compares the note with the files on disk and with the export lines in the loto's log. The
 * cases cover a normal save, a save that cannot succeed and an imported loto.
 */
#include "views/play/PrintablesSavedNote.h"

#include "app/DocumentsFolder.h"
#include "model/GameNight.h"
#include "model/LogEntry.h"
#include "views/look/AdminButton.h"
#include "views/play/PlayControls.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QShowEvent>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

#include "PlayHelpers.h"
#include "PlayStand.h"

namespace
{
PrintablesSavedNote& note(PlayStand& s)
{
    return s.page().controls().printablesNote();
}

// Step 3 shown again, as after a visit of another step.
void visitAgain(PlayStand& s)
{
    // A page already on screen gets no new show event, so it must be hidden first.
    s.page().hide();
    s.page().show();
    s.settle();
}

// Each save leaves one exportDone entry in the log, so this count tells how many saves took place,
// even when a save writes the same file names again.
std::size_t exportLines(const GameNight& night)
{
    std::size_t count = 0;
    for (const LogEntry* entry : night.log()) {
        count += entry->kind() == LogEventKind::exportDone ? 1 : 0;
    }
    return count;
}

QString defaultRoot()
{
    return *DocumentsFolder::homeDocumentsFolder() + QStringLiteral("/Lotos_Ludora");
}

bool pdfinfoReads(const QString& path)
{
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {path});
    // A pdfinfo that cannot start makes waitForFinished return false, so the tool must be
    // installed for this check to pass. A crash and a non-zero exit code also count as unreadable.
    return pdfinfo.waitForFinished(30000) && pdfinfo.exitStatus() == QProcess::NormalExit && pdfinfo.exitCode() == 0;
}
} // namespace

TEST(PrintablesSavedNoteTest, AVisitSavesOutdatedPrintablesOnceAndShowsTheNote)
{
    PlayStand s;
    GameNight* night = startNight(s.h);
    s.settle();
    // Shown before the loto existed: nothing asked yet.
    EXPECT_FALSE(note(s).showsNote());
    ASSERT_EQ(exportLines(*night), 0u);

    visitAgain(s);
    EXPECT_TRUE(note(s).showsNote());
    EXPECT_EQ(exportLines(*night), 1u);
    const QString folder = s.interface.existingLotoFolder(*night)->folder;
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(files.size(), 3);
    for (const QString& file : files) {
        EXPECT_TRUE(pdfinfoReads(folder + u'/' + file)) << file.toStdString();
    }


    // Current and on disk: the next visit writes nothing.
    visitAgain(s);
    EXPECT_TRUE(note(s).showsNote());
    EXPECT_EQ(exportLines(*night), 1u);

    // A window restored after being minimised is no new visit: a missing file is not written again then.
    ASSERT_TRUE(QFile::remove(folder + u'/' + files.at(0)));
    // Qt marks show events that come from the window system as spontaneous. The flag is set by
    // hand and the event delivered directly, since hide() and show() would produce an ordinary
    // visit.
    QShowEvent restored;
    QSpontaneKeyEvent::setSpontaneous(&restored);
    QCoreApplication::instance()->notify(&note(s), &restored);
    EXPECT_EQ(exportLines(*night), 1u);
    visitAgain(s);
    EXPECT_EQ(exportLines(*night), 2u);

    note(s).openFolderButton().click();
    EXPECT_EQ(s.prompts.shownFolders, std::vector<QString>{folder});
}

TEST(PrintablesSavedNoteTest, AFailedSaveHidesTheNoteSilently)
{
    PlayStand s;
    GameNight* night = startNight(s.h);
    // A regular file where the documents folder should be: running as root, permissions alone would not fail.
    QDir(defaultRoot()).removeRecursively();
    // The parent must exist, or the blocking file could not be created in it.
    ASSERT_TRUE(QDir().mkpath(*DocumentsFolder::homeDocumentsFolder()));
    QFile blocker(defaultRoot());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    visitAgain(s);
    EXPECT_FALSE(note(s).showsNote());
    // Neither message may appear: the user did not ask for this save, so its failure shows only as
    // an absent note.
    EXPECT_FALSE(s.interface.errorMessage());
    EXPECT_FALSE(s.interface.confirmation());
    EXPECT_EQ(exportLines(*night), 0u);
}

TEST(PrintablesSavedNoteTest, NeverForAnImportedLoto)
{
    PlayStand s;
    GameNight* night = startNight(s.h);
    night->setImported(true);
    s.h.engine().save();
    visitAgain(s);
    EXPECT_FALSE(note(s).showsNote());
    // The folder may be absent or empty; either way no file was written for the imported loto.
    EXPECT_FALSE(QDir(defaultRoot()).exists() && !QDir(defaultRoot()).isEmpty());
}
