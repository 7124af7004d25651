/*
 * Checks what saving a loto's PDFs leaves behind: files, journal lines, settings and messages. The
 * tests bring a night to the state they need through the fixture, call the coordinator's save or
 * record methods, and read the results back from the disk and the night. Whole folder listings can
 * be compared because the fixture empties the Documents folder around each test. Counting journal
 * lines before and after a call shows whether the save was journaled.
 */
#include "app/DocumentsFolder.h"
#include "documents/PrintRecords.h"
#include "engine/GameNightController.h"
#include "model/GameNight.h"
#include "support/TestImages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include "DocumentsFixture.h"
#include "PlayHelpers.h"

namespace
{
class DocumentSavingTest : public DocumentsFixture
{
protected:
    // Built on the default root, so it does not follow a root chosen with setDocumentsFolder.
    QString folderOf(const GameNight& night) const
    {
        return defaultRoot() + u'/' + DocumentsFolder::lotoFolderName(night);
    }
    // Every sponsor gets the same small image, so the attestations differ by name alone.
    void addSponsor(const QString& name)
    {
        h.engine().addSponsor(name, Sponsor::Role::sponsor, pngBytes(QSize(40, 20)));
    }
};
} // namespace

TEST_F(DocumentSavingTest, NothingIsWrittenBeforeARealNumberNorForAnImportedLoto)
{
    GameNight* night = startNight(h);
    // A save with nothing to write answers true: the result tells that nothing failed, not that
    // files exist.
    EXPECT_TRUE(ui().saveEndDocuments(*night));
    EXPECT_FALSE(QFileInfo::exists(defaultRoot()));

    // With a number drawn the loto would now be saved, so the imported mark alone explains why the
    // folder is still absent.
    drawByHand(h, {5});
    night->setImported(true);
    EXPECT_TRUE(ui().saveEndDocuments(*night));
    EXPECT_FALSE(QFileInfo::exists(defaultRoot()));
}

TEST_F(DocumentSavingTest, TheEndDocumentsGoToTheLotoFolderWithOneAttestationPerSponsor)
{
    GameNight* night = christmasNight();
    h.engine().setPreparationLocked(false);
    addSponsor(QStringLiteral("Garage Martin"));
    addSponsor(QStringLiteral("Boulangerie"));
    // The same file name once trimmed: it must not overwrite the first one.
    addSponsor(QStringLiteral(" Boulangerie\t"));
    // Presenter mode: the number drawn is the real start, not a rehearsal.
    h.engine().setPreparationLocked(true);
    h.engine().endWelcome();
    drawByHand(h, {17});

    ASSERT_TRUE(ui().saveEndDocuments(*night)) << ui().errorMessage().value_or("").toStdString();
    const QString folder = defaultRoot() + QStringLiteral("/Loto de Noël - 2024-12-14 - 20h30");
    const QString attestation = QStringLiteral("Attestation - %1 - Loto de Noël - 2024-12-14 - 20h30%2.pdf");
    // The listing is sorted by name, and a space sorts before a dot, so the "(2)" file precedes
    // the plain "Boulangerie" one. Joining the names into one text makes a failure show both lists
    // whole.
    EXPECT_EQ(filesIn(folder).join(u'\n').toStdString(),
              (QStringList{attestation.arg(QStringLiteral("Boulangerie"), QStringLiteral(" (2)")),
                           attestation.arg(QStringLiteral("Boulangerie"), QString()),
                           attestation.arg(QStringLiteral("Garage Martin"), QString()),
                           QStringLiteral("Loto - Loto de Noël - 2024-12-14 - journal.pdf"),
                           QStringLiteral("Loto de Noël - 2024-12-14 - récapitulatif.pdf")})
                  .join(u'\n')
                  .toStdString());
    const QString garage = pdfText(folder + u'/' + attestation.arg(QStringLiteral("Garage Martin"), QString()));
    EXPECT_TRUE(garage.contains(QStringLiteral("Garage Martin")));
    // An attestation must not show the other sponsors, since each one is meant for a single
    // sponsor.
    EXPECT_FALSE(garage.contains(QStringLiteral("Boulangerie")));
    EXPECT_TRUE(pdfText(folder + QStringLiteral("/Loto de Noël - 2024-12-14 - récapitulatif.pdf"))
                    .contains(QStringLiteral("Loto de Noël")));

    // The line names the attestations because this night has sponsors; without any, it reads
    // "Récapitulatif et journal enregistrés".
    const QString line = QStringLiteral("Récapitulatif et journal et attestations des sponsors enregistrés "
                                        "(~/Documents › Lotos_Ludora › Loto de Noël - 2024-12-14 - 20h30)");
    EXPECT_EQ(journal(*night).back(), line);
    // The journal PDF holds the line of the save before it, which then goes into the store file.
    restart();
    // The restart made a new engine, so the loto is fetched again and the earlier pointer is no
    // longer used.
    GameNight* reopened = h.engine().night();
    ASSERT_TRUE(reopened);
    ASSERT_TRUE(ui().saveEndDocuments(*reopened));
    // The second save finds its own files under the same names. It replaces them instead of
    // numbering new ones, and the journal line says so.
    EXPECT_EQ(journal(*reopened).back(), line + QStringLiteral(", versions précédentes remplacées"));
    // The first journal PDF could not hold this line, which is added once the files are written.
    // Just its first 40 characters, "Récapitulatif et journal et attestations", are sought, so a
    // line break further on in the PDF does no harm.
    EXPECT_TRUE(
        pdfText(folder + QStringLiteral("/Loto - Loto de Noël - 2024-12-14 - journal.pdf")).contains(line.left(40)));
}

TEST_F(DocumentSavingTest, AFailureMidwayKeepsTheEarlierFilesAndJournalsNothing)
{
    GameNight* night = startedNight();
    const QString folder = folderOf(*night);
    // A folder where the journal file goes: the recap is written, the journal cannot be.
    ASSERT_TRUE(QDir().mkpath(folder + u'/' + DocumentsFolder::documentFileName(*night, ExportKind::log)));
    // Counted after the first number is drawn, so that any difference later comes from the failed
    // save.
    const qsizetype lines = journal(*night).size();

    EXPECT_FALSE(ui().saveEndDocuments(*night));
    EXPECT_EQ(ui().errorMessage(),
              QStringLiteral("Échec de l’enregistrement : le fichier «\u00A0Loto - Loto de Noël - 2024-12-14 - "
                             "journal.pdf\u00A0» n’a pas pu être écrit."));
    // Nothing is rolled back: the recap was written before the journal failed, and it stays as a
    // whole file.
    EXPECT_TRUE(QFileInfo(folder + u'/' + DocumentsFolder::documentFileName(*night, ExportKind::summary)).isFile());
    EXPECT_EQ(journal(*night).size(), lines);
}

TEST_F(DocumentSavingTest, AFileWhereTheLotoFolderGoesStopsTheSaveBeforeAnyFile)
{
    GameNight* night = startedNight();
    ASSERT_TRUE(QDir().mkpath(defaultRoot()));
    // A plain file takes the exact name of the loto folder, so the folder cannot be made although
    // the root itself can be written.
    QFile blocker(folderOf(*night));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    EXPECT_FALSE(ui().saveEndDocuments(*night));
    EXPECT_EQ(
        ui().errorMessage(),
        QStringLiteral("Échec de l’enregistrement : le dossier «\u00A0Loto de Noël - 2024-12-14 - 20h30\u00A0» n’a pas "
                       "pu être créé."));
    // The blocking file is still alone in the root: the save neither replaced it nor wrote
    // elsewhere under the root.
    EXPECT_EQ(filesIn(defaultRoot()), QStringList{DocumentsFolder::lotoFolderName(*night)});
}

TEST_F(DocumentSavingTest, TitlesThatNoFileCouldBearStillSaveUnderTheRoot)
{
    GameNight* night = startedNight();
    // The first title has path parts and a NUL, the second is longer than the 255 bytes a file
    // name may usually take on Linux.
    for (const QString& title : {QStringLiteral("../..") + QChar(u'\0') + QStringLiteral("/etc"), QString(300, u'x')}) {
        night->setTitle(title);
        ASSERT_TRUE(ui().saveEndDocuments(*night)) << ui().errorMessage().value_or("").toStdString();
    }
    const QStringList folders = filesIn(defaultRoot());
    // Two folders directly under the root, one per title: the slashes neither climbed out of the
    // root nor made folders inside each other.
    ASSERT_EQ(folders.size(), 2);
    for (const QString& folder : folders) {
        // The recap and the journal; without sponsors there is no attestation.
        EXPECT_EQ(filesIn(defaultRoot() + u'/' + folder).size(), 2) << folder.toStdString();
    }
}

TEST_F(DocumentSavingTest, APastLotoIsSavedWithoutAJournalLine)
{
    GameNight* past = startedNight();
    h.engine().closeNight();
    // Opening another loto makes the first one a past loto. Its files are still written below, but
    // its journal no longer grows.
    h.engine().createNight(QStringLiteral("Loto de printemps"), QString(), QDateTime::currentDateTime(), true);
    const qsizetype lines = journal(*past).size();

    ASSERT_TRUE(ui().saveEndDocuments(*past));
    EXPECT_EQ(filesIn(folderOf(*past)).size(), 2);
    EXPECT_EQ(journal(*past).size(), lines);
}

TEST_F(DocumentSavingTest, PrintablesAreRecordedAndSavedAgainWhenTheirFilesAreGone)
{
    GameNight* night = startedNight();
    QSignalSpy revisions(&ui(), &Interface::printablesRevisionChanged);
    const SavedDocuments saved = ui().savePrintables(*night);
    // File names spell "etiquettes" without its accent, unlike the journal line below.
    EXPECT_EQ(saved.files,
              (QStringList{QStringLiteral("Loto - Loto de Noël - 2024-12-14 - bons de lot.pdf"),
                           QStringLiteral("Loto - Loto de Noël - 2024-12-14 - etiquettes des lots.pdf"),
                           QStringLiteral("Loto - Loto de Noël - 2024-12-14 - feuille animateur.pdf")}));
    EXPECT_FALSE(saved.replaced);
    // Three files are recorded, but the signal comes once for the whole save.
    EXPECT_EQ(revisions.count(), 1);
    // The records live in the settings, not in the loto. With all three printables current, the
    // preparation is recorded as well.
    EXPECT_TRUE(PrintRecords::outdatedPrintables(*night, settings.settings()).empty());
    EXPECT_TRUE(settings.settings().contains(PrintRecords::preparedKey(*night)));
    EXPECT_EQ(journal(*night).back(),
              QStringLiteral("Bons de lot, étiquettes et feuille de l’animateur enregistrés (~/Documents › "
                             "Lotos_Ludora › Loto de Noël - 2024-12-14 - 20h30)"));

    // Current and on disk: nothing is written.
    const qsizetype lines = journal(*night).size();
    EXPECT_TRUE(ui().ensurePrintablesSaved(*night));
    EXPECT_EQ(journal(*night).size(), lines);

    // Current but one file deleted: saved again.
    ASSERT_TRUE(QFile::remove(saved.folder + u'/' + saved.files.at(1)));
    EXPECT_TRUE(ui().ensurePrintablesSaved(*night));
    EXPECT_TRUE(QFileInfo(saved.folder + u'/' + saved.files.at(1)).isFile());
    EXPECT_EQ(journal(*night).size(), lines + 1);

    night->setImported(true);
    // An imported loto answers false here, whereas saveEndDocuments answers true for one and
    // writes nothing.
    EXPECT_FALSE(ui().ensurePrintablesSaved(*night));
}

TEST_F(DocumentSavingTest, OnlyThePrintablesAreRecordedAndThePreparationOnceAllThreeAreCurrent)
{
    GameNight* night = startedNight();
    QSignalSpy revisions(&ui(), &Interface::printablesRevisionChanged);
    // These kinds are not part of the preparation, so recording them must leave no key and send no
    // signal.
    for (const ExportKind kind : {ExportKind::summary, ExportKind::json, ExportKind::log}) {
        ui().recordPrintedExport(kind, *night);
    }
    EXPECT_EQ(revisions.count(), 0);
    EXPECT_TRUE(settings.settings().allKeys().filter(QStringLiteral("printed.")).isEmpty());

    ui().recordPrintedExport(ExportKind::prizeVouchers, *night);
    ui().recordPrintedExport(ExportKind::labels, *night);
    // Two of the three printables are current, which is not enough; the program sheet recorded
    // next completes the set.
    EXPECT_FALSE(settings.settings().contains(PrintRecords::preparedKey(*night)));
    ui().recordPrintedExport(ExportKind::programSheet, *night);
    EXPECT_TRUE(settings.settings().contains(PrintRecords::preparedKey(*night)));
    // One signal for each printable recorded on its own, three in all.
    EXPECT_EQ(revisions.count(), 3);
}

TEST_F(DocumentSavingTest, TheJournalNamesAChosenRootUpToItsFirstParenthesis)
{
    GameNight* night = startedNight();
    const QString chosen = documentsFolder() + QStringLiteral("/Lotos (2024)");
    // The folder must exist before it is chosen, since an absent one is refused.
    ASSERT_TRUE(QDir().mkpath(chosen));
    ui().setDocumentsFolder(chosen);

    ASSERT_TRUE(ui().saveEndDocuments(*night));
    // The label stops before " (2024)", so "Lotos (2024)" is journaled as "Lotos". The folder on
    // disk keeps its full name, as the last check shows.
    EXPECT_EQ(journal(*night).back(),
              QStringLiteral("Récapitulatif et journal enregistrés (~/Documents › Lotos › Loto de Noël - 2024-12-14 - "
                             "20h30)"));
    EXPECT_TRUE(QFileInfo(chosen + QStringLiteral("/Loto de Noël - 2024-12-14 - 20h30")).isDir());
}
