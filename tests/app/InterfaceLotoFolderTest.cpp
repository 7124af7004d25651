/*
 * Checks how the interface finds, shows and deletes the documents folder of a loto, with real
 * folders on disk. A test makes a night through the harness, places a folder named after its title
 * and date, then calls ui() and reads back the confirmation, notice or error as well as the disk
 * and the store. Deleting takes two steps: confirmDeleteNight() only leaves a question, and the
 * action stored in it does the work. The title and date must be set before savedFolder(), because
 * the folder name is derived from them.
 */
#include "app/DocumentsFolder.h"
#include "engine/GameNightController.h"
#include "model/GameNight.h"
#include "model/ObjectContext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "DocumentsFixture.h"
#include "PlayHelpers.h"

namespace
{
class InterfaceLotoFolderTest : public DocumentsFixture
{
protected:
    // "Loto d’hiver" on 19 December 2026 at 20:00 local time, whatever the time zone of the run.
    GameNight* winterNight()
    {
        GameNight* night = h.makeNight();
        // The folder name takes its day and hour from this date: "Loto d’hiver - 2026-12-19 -
        // 20h00".
        night->setDate(QDateTime(QDate(2026, 12, 19), QTime(20, 0)));
        h.engine().save();
        return night;
    }

    // The documents of a loto saved once, in its folder under the default root.
    QString savedFolder(GameNight& night)
    {
        const QString folder = defaultRoot() + u'/' + DocumentsFolder::lotoFolderName(night);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a helper
        // returning QString cannot do.
        EXPECT_TRUE(QDir().mkpath(folder));
        QFile file(folder + QStringLiteral("/recap.pdf"));
        // Opening for writing is enough to create the file; it stays empty and closes when the
        // helper returns.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return folder;
    }

    bool stored(const QUuid& id)
    {
        // Looks the night up by id, so it can still be asked once the object itself has been
        // deleted.
        return !h.context().fetch<GameNight>([&id](const GameNight& n) { return n.id() == id; }).empty();
    }

    // The Trash of the test run's own data folder.
    static QString trash()
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash");
    }

    // Answers the confirmation with its main button.
    void confirm()
    {
        ASSERT_TRUE(ui().confirmation());
        // The action is copied out first because clearing the confirmation destroys the request
        // that holds it. Clearing before the call also keeps whatever the action puts on screen.
        const auto action = ui().confirmation()->action;
        ui().setConfirmation(std::nullopt);
        action();
    }
};
} // namespace

TEST_F(InterfaceLotoFolderTest, AMissingFolderIsExplainedAndAFoundOneIsShown)
{
    GameNight* night = winterNight();
    // A slash cannot be part of a folder name: the folder becomes "Loto 1-2", while the question
    // keeps the title as typed.
    night->setTitle(QStringLiteral("Loto 1/2"));
    ui().openLotoFolder(*night);
    ASSERT_TRUE(ui().confirmation());
    EXPECT_EQ(ui().confirmation()->title, QStringLiteral("Aucun document pour «\u00A0Loto 1/2\u00A0»"));
    EXPECT_EQ(ui().confirmation()->message,
              QStringLiteral("Le dossier «\u00A0Loto 1-2 - 2026-12-19 - 20h00\u00A0» n’existe pas dans ~/Documents › "
                             "Lotos_Ludora. Ses documents n’ont pas été enregistrés, ou le dossier a été déplacé."));
    // Informative: there is nothing to decide, so the button is a plain OK and no folder is
    // opened.
    EXPECT_TRUE(ui().confirmation()->informative);
    EXPECT_EQ(ui().confirmation()->button, QStringLiteral("OK"));
    EXPECT_TRUE(prompts.shownFolders.empty());

    // From the settings the folder is made first, then shown.
    ui().openCurrentLotoFolder();
    const QString folder = defaultRoot() + QStringLiteral("/Loto 1-2 - 2026-12-19 - 20h00");
    EXPECT_EQ(prompts.shownFolders, std::vector<QString>{folder});
    EXPECT_TRUE(QFileInfo(folder).isDir());

    // An imported loto gets no folder of its own here: the root, removed just below, is made again
    // and shown instead.
    night->setImported(true);
    ASSERT_TRUE(QDir(defaultRoot()).removeRecursively());
    ui().openCurrentLotoFolder();
    EXPECT_EQ(prompts.shownFolders.back(), defaultRoot());
    EXPECT_TRUE(QFileInfo(defaultRoot()).isDir());
}

TEST_F(InterfaceLotoFolderTest, ALotoThatPlaysIsNotDeletedAndAClosedOneGoesWithItsFolder)
{
    GameNight* night = startedNight();
    const QString folder = savedFolder(*night);
    // Once the loto has started, the refusal comes at once as a notice and no question is left to
    // confirm.
    ui().confirmDeleteNight(*night);
    EXPECT_FALSE(ui().confirmation());
    EXPECT_EQ(ui().information(),
              QStringLiteral(
                  "«\u00A0Loto de Noël\u00A0» a commencé : il ne se supprime plus. Terminez-le avec «\u00A0Aller à la "
                  "remise des lots\u00A0»."));

    // Closing the night is what makes the same request acceptable a few lines later.
    h.engine().closeNight();
    ui().confirmDeleteNight(*night);
    ASSERT_TRUE(ui().confirmation());
    EXPECT_EQ(ui().confirmation()->title, QStringLiteral("Supprimer «\u00A0Loto de Noël\u00A0» ?"));
    EXPECT_EQ(
        ui().confirmation()->message,
        QStringLiteral("Le loto du samedi 14 décembre 2024, son programme, ses lots et son journal sont supprimés "
                       "de l’app. Son dossier de documents «\u00A0Loto de Noël - 2024-12-14 - 20h30\u00A0» va à la "
                       "corbeille. Cette action est définitive."));
    EXPECT_TRUE(ui().confirmation()->destructive);
    // Copied now, since the night must not be read after its deletion.
    const QUuid id = night->id();
    confirm();
    EXPECT_FALSE(stored(id));
    EXPECT_FALSE(QFileInfo::exists(folder));
    // The folder is moved and not erased: it is found under its own name in the "files" part of
    // the Trash.
    EXPECT_TRUE(QFileInfo(trash() + QStringLiteral("/files/Loto de Noël - 2024-12-14 - 20h30")).isDir());
    EXPECT_EQ(ui().information(), QStringLiteral("Loto «\u00A0Loto de Noël\u00A0» supprimé."));
}

TEST_F(InterfaceLotoFolderTest, AClaimUnderVerificationKeepsTheLotoAndItsFolder)
{
    // A rehearsal in admin mode: the loto is still in preparation, so the question is asked.
    GameNight* night = winterNight();
    h.engine().setPreparationLocked(false);
    h.engine().advanceGame(false);
    drawRun(h, 1, 5);
    // Leaves a verification open. It does not prevent the question below, only the deletion when
    // the answer is given.
    h.engine().startClaim();
    const QString folder = savedFolder(*night);

    ui().confirmDeleteNight(*night);
    ASSERT_TRUE(ui().confirmation());
    EXPECT_EQ(ui().confirmation()->title, QStringLiteral("Abandonner et supprimer «\u00A0Loto d’hiver\u00A0» ?"));
    confirm();
    EXPECT_EQ(ui().errorMessage(), LotoError(LotoError::verificationInProgress).message());
    // The refusal is reported to the harness as well as shown to the user.
    EXPECT_EQ(h.reports.back().event, QStringLiteral("erreur"));
    EXPECT_TRUE(stored(night->id()));
    // The refusal has to come before the folder is touched, otherwise the loto would stay without
    // its documents.
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/recap.pdf")).isFile());
}

TEST_F(InterfaceLotoFolderTest, AFolderSharedWithAnotherLotoOrBesideTheRootStays)
{
    GameNight* first = winterNight();
    h.engine().setPreparationLocked(false);
    // Same title, date and hour as the first night, so both lotos lead to one folder name.
    GameNight* twin = winterNight();
    // Made from the twin, yet it is the folder of the first night too.
    const QString folder = savedFolder(*twin);

    ui().confirmDeleteNight(*first);
    ASSERT_TRUE(ui().confirmation());
    EXPECT_TRUE(ui().confirmation()->message.contains(QStringLiteral(
        "Son dossier de documents «\u00A0Loto d’hiver - 2026-12-19 - 20h00\u00A0» reste en place : un autre "
        "loto y range aussi ses documents.")));
    const QUuid id = first->id();
    confirm();
    EXPECT_FALSE(stored(id));
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/recap.pdf")).isFile());

    // Found directly in the Documents folder: shown, never deleted.
    ASSERT_TRUE(QDir(defaultRoot()).removeRecursively());
    // The older name has no hour, "Loto d’hiver - 2026-12-19", and this folder lies beside the
    // root. The root was removed just above so that the lookup cannot find the shared folder
    // first.
    const QString beside = documentsFolder() + u'/' + DocumentsFolder::legacyLotoFolderName(*twin);
    ASSERT_TRUE(QDir().mkpath(beside));
    ui().openLotoFolder(*twin);
    EXPECT_EQ(prompts.shownFolders.back(), beside);
    ui().confirmDeleteNight(*twin);
    EXPECT_EQ(ui().confirmation()->title, QStringLiteral("Abandonner et supprimer «\u00A0Loto d’hiver\u00A0» ?"));
    EXPECT_TRUE(ui().confirmation()->message.contains(
        QStringLiteral("Son dossier de documents «\u00A0Loto d’hiver - 2026-12-19\u00A0» reste en place : il n’est pas "
                       "dans le dossier des "
                       "documents.")));
    confirm();
    EXPECT_TRUE(QFileInfo(beside).isDir());
    // Both lotos are gone now, so the engine has no current night left.
    EXPECT_EQ(h.engine().night(), nullptr);
}

TEST_F(InterfaceLotoFolderTest, ATrashThatRefusesLeavesTheLotoAndItsFolder)
{
    GameNight* night = winterNight();
    const QString folder = savedFolder(*night);
    // A plain file where the Trash goes: no Trash can be made there.
    ASSERT_TRUE(trash().startsWith(TestEnvironment::root() + u'/'));
    // A plain file can take this path only once a directory of the same name is gone, and an
    // earlier deletion may have left one.
    QDir(trash()).removeRecursively();
    QFile blocker(trash());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Opened so that the last check can tell that a failed deletion leaves the sheet as it was.
    ui().setActiveSheet(AdminSheet::settings);

    ui().confirmDeleteNight(*night);
    confirm();
    // Removed before the checks, so that a failing one does not leave the Trash blocked for later
    // tests.
    QFile::remove(trash());
    EXPECT_EQ(ui().errorMessage(),
              QStringLiteral(
                  "Le dossier «\u00A0Loto d’hiver - 2026-12-19 - 20h00\u00A0» n’a pas pu être supprimé : la corbeille "
                  "ne l’a pas accepté. Le loto n’a pas été supprimé."));
    EXPECT_TRUE(stored(night->id()));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // Nothing may land in a "files" folder of the working directory, where a relative Trash path
    // would lead.
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath(QStringLiteral("files"))));
    EXPECT_EQ(ui().activeSheet(), AdminSheet::settings);
}
