/*
 * Follows PrintablesSheet from its opening, which sets off the saving of the night's three
 * printables, to the ways out of it: cancelling, or continuing to the play step. The save waits on
 * the fixture's scheduler, so a test opens the sheet, may look at the saving state, then calls
 * saveNow() to move the time on and reads the outcome. A night has to be prepared before open(),
 * or there is nothing to save. Results are read in three places that must agree: the sheet's
 * status and widgets, the files under defaultRoot(), and the print records that the rows reflect.
 */
#include "views/documents/PrintablesSheet.h"

#include "app/DocumentsFolder.h"
#include "app/GameNightStep.h"
#include "documents/PrintRecords.h"
#include "views/documents/ExportPreviewSheet.h"
#include "views/documents/PrintableButton.h"
#include "views/frame/AdminView.h"
#include "views/frame/NavigatorSteps.h"
#include "views/frame/SheetRegistry.h"
#include "views/look/AdminButton.h"
#include "views/stand/FrameParts.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "DocumentsViewFixture.h"

namespace
{
// Built from the title, date and hour of the prepared night, so it changes with preparedNight().
// It serves both as a path on disk and as text in the sheet.
const QString folderName = QStringLiteral("Loto de Noël - 2024-12-14 - 20h30");
// The whole note after a first save, and the end of it when earlier versions were replaced.
const QString settingsNote =
    QStringLiteral("Le dossier se change dans Réglages › Application › «\u00A0Dossier des documents\u00A0».");

class PrintablesSheetTest : public DocumentsViewFixture
{
protected:
    // Comes back with the save still pending, since the scheduler has not moved yet.
    PrintablesSheet& open()
    {
        return showSheet<PrintablesSheet>(
            [this](QDialog& dialog) { return new PrintablesSheet(printablesServices(), dialog); });
    }
    // The coordinator's wait before it saves.
    void saveNow() { h.scheduler().advance(60); }
    template <typename T> T* find(PrintablesSheet& sheet, const QString& name) const
    {
        return sheet.findChild<T*>(name);
    }
    // In the order of the sheet: 0 is the vouchers, 1 the labels, 2 the programme sheet. A row
    // that is missing gives a null entry, so the places of the others hold.
    std::vector<PrintableButton*> rows(PrintablesSheet& sheet) const
    {
        std::vector<PrintableButton*> found;
        for (const char* kind : {"vouchers", "labels", "programSheet"}) {
            found.push_back(find<PrintableButton>(sheet, QStringLiteral("printableButton-") + QLatin1String(kind)));
        }
        return found;
    }
    AdminButton* continueButton(PrintablesSheet& sheet) const
    {
        return find<AdminButton>(sheet, QStringLiteral("continueButton"));
    }
    // Dereferences what it finds, so it suits parts that exist while hidden, such as the saved box
    // during the save. For a part that is not built at all, compare find() with null.
    bool shown(PrintablesSheet& sheet, const char* name) const
    {
        return find<QWidget>(sheet, QString::fromLatin1(name))->isVisible();
    }
    QString note(PrintablesSheet& sheet) const { return find<QLabel>(sheet, QStringLiteral("noteLabel"))->text(); }
};
} // namespace

TEST_F(PrintablesSheetTest, OpeningSavesTheThreeDocumentsAndTheRowsTurnToUpToDate)
{
    GameNight* night = preparedNight();
    PrintablesSheet& sheet = open();
    EXPECT_EQ(sheet.size(), QSize(760, 480));
    // Time stands still until saveNow(), so the state in between can be checked without a race.
    EXPECT_EQ(sheet.status(), PrintablesSheet::Status::saving);
    EXPECT_TRUE(shown(sheet, "savingRow"));
    EXPECT_FALSE(continueButton(sheet)->isEnabled());
    for (const PrintableButton* row : rows(sheet)) {
        ASSERT_NE(row, nullptr);
        EXPECT_FALSE(row->isPrinted());
        EXPECT_FALSE(row->accessibleName().endsWith(QStringLiteral(", à jour")));
    }
    // The full name before the save; afterwards the same row adds ", à jour" to its end.
    EXPECT_EQ(rows(sheet)[0]->accessibleName(), QStringLiteral("Bons de lot, à donner au gagnant du lot"));
    settle();

    saveNow();
    ASSERT_EQ(sheet.status(), PrintablesSheet::Status::saved);
    const QString folder = defaultRoot() + u'/' + folderName;
    // The order counts here: vouchers, labels, programme sheet, as in the rows.
    EXPECT_EQ(sheet.saved()->files,
              (QStringList{DocumentsFolder::documentFileName(*night, ExportKind::prizeVouchers),
                           DocumentsFolder::documentFileName(*night, ExportKind::labels),
                           DocumentsFolder::documentFileName(*night, ExportKind::programSheet)}));
    // The list above is what the sheet reports; this counts what is really on disk.
    EXPECT_EQ(filesIn(folder).size(), 3);
    EXPECT_TRUE(shown(sheet, "savedBox"));
    EXPECT_FALSE(shown(sheet, "savingRow"));
    const QLabel* place = find<QLabel>(sheet, QStringLiteral("placeLabel"));
    EXPECT_EQ(place->text(), QStringLiteral("~/Documents › Lotos_Ludora › ") + folderName);
    EXPECT_TRUE(place->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
    EXPECT_EQ(note(sheet), settingsNote);
    // Nothing was printed: saving alone records the three documents and turns the rows.
    for (const PrintableButton* row : rows(sheet)) {
        EXPECT_TRUE(row->isPrinted());
        EXPECT_TRUE(row->accessibleName().endsWith(QStringLiteral(", à jour")));
    }
    EXPECT_TRUE(continueButton(sheet)->isEnabled());
    settle();
}

TEST_F(PrintablesSheetTest, OpenedAgainItSavesAgainAndSaysTheEarlierVersionsWereReplaced)
{
    preparedNight();
    open();
    saveNow();
    // The first save left its three files in the same folder, which is what makes this one a
    // replacement.
    PrintablesSheet& again = open();
    EXPECT_EQ(again.status(), PrintablesSheet::Status::saving);
    saveNow();
    ASSERT_EQ(again.status(), PrintablesSheet::Status::saved);
    EXPECT_TRUE(again.saved()->replaced);
    EXPECT_EQ(note(again), QStringLiteral("Les versions précédentes ont été remplacées. ") + settingsNote);
}

TEST_F(PrintablesSheetTest, CancelledAtOnceTheDocumentsAreSavedAllTheSame)
{
    GameNight* night = preparedNight();
    PrintablesSheet& sheet = open();
    find<AdminButton>(sheet, QStringLiteral("cancelButton"))->click();
    EXPECT_FALSE(dialog->isVisible());
    // Destroys the sheet while its save is still pending, so the save below cannot lean on the
    // sheet.
    dialog.reset();
    saveNow();
    EXPECT_EQ(filesIn(defaultRoot() + u'/' + folderName).size(), 3);
    // No printable left outdated means that the records were written too, not only the files.
    EXPECT_TRUE(PrintRecords::outdatedPrintables(*night, settings.settings()).empty());
}

TEST_F(PrintablesSheetTest, AFailedSaveIsToldTheRowsStayAsTheyWereAndContinuerIsOffered)
{
    preparedNight();
    // A file stands where the documents root should be.
    QDir().mkpath(documentsFolder());
    // Opening for writing creates the file but not its parent folders, hence the mkpath() before
    // it. No folder can then be created beneath a plain file, so the save fails at its first step.
    QFile blocker(defaultRoot());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    PrintablesSheet& sheet = open();
    saveNow();
    ASSERT_EQ(sheet.status(), PrintablesSheet::Status::failed);
    // The folder named is the night's own, the one that could not be created, and not the root
    // that blocks it.
    const QString sentence =
        QStringLiteral("Les documents n’ont pas pu être enregistrés : le dossier «\u00A0") + folderName +
        QStringLiteral(
            "\u00A0» n’a pas pu être créé. Vous pouvez les consulter et les imprimer ci-dessus, ou changer de "
            "dossier dans Réglages › Application › «\u00A0Dossier des documents\u00A0».");
    EXPECT_EQ(sheet.failure(), sentence);
    EXPECT_EQ(find<QLabel>(sheet, QStringLiteral("failureLabel"))->text(), sentence);
    EXPECT_TRUE(shown(sheet, "failureRow"));
    EXPECT_FALSE(shown(sheet, "savedBox"));
    // A failed save leaves no record, so the rows do not claim to be up to date. They stay enabled
    // because the message sends the user to them to view and print.
    for (const PrintableButton* row : rows(sheet)) {
        EXPECT_FALSE(row->isPrinted());
        EXPECT_TRUE(row->isEnabled());
    }
    // A failed save does not hold up the evening: the play step stays within reach.
    EXPECT_TRUE(continueButton(sheet)->isEnabled());
    settle();
}

TEST_F(PrintablesSheetTest, WithoutALotoThereAreNoRowsAndOnlyAnnulerLeaves)
{
    PrintablesSheet& sheet = open();
    // Moving the time on changes nothing without a night: the sheet stays in the saving state and
    // never enables the continue button.
    saveNow();
    EXPECT_EQ(find<QWidget>(sheet, QStringLiteral("printableRows")), nullptr);
    EXPECT_EQ(sheet.status(), PrintablesSheet::Status::saving);
    EXPECT_TRUE(shown(sheet, "savingRow"));
    EXPECT_FALSE(continueButton(sheet)->isEnabled());
    // Return is the key that continues, as the last test shows; with that button disabled it must
    // not close the sheet. The short wait leaves time for a delayed closing to show itself.
    QTest::keyClick(&sheet, Qt::Key_Return);
    settle(100);
    EXPECT_TRUE(dialog->isVisible());
    find<AdminButton>(sheet, QStringLiteral("cancelButton"))->click();
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(PrintablesSheetTest, ARowOpensItsPreviewOverTheSheetAndClosingItForgetsIt)
{
    preparedNight();
    PrintablesSheet& sheet = open();
    // Row 1 is the labels.
    rows(sheet)[1]->click();
    ASSERT_TRUE(sheet.preview());
    EXPECT_EQ(sheet.preview()->kind, ExportKind::labels);
    QDialog* previewSheet = sheet.previewPresenter().sheet();
    ASSERT_NE(previewSheet, nullptr);
    // The preview is a child of this sheet's dialog, so it opens over it instead of taking its
    // place.
    EXPECT_EQ(previewSheet->parentWidget(), dialog.get());
    auto* preview = previewSheet->findChild<ExportPreviewSheet*>();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(waitUntilMade(*preview));
    EXPECT_EQ(preview->state(), ExportPreviewSheet::State::shown);
    // Closing the preview clears the sheet's preview() at once, without a turn of the event loop,
    // and leaves the sheet under it open.
    previewSheet->reject();
    EXPECT_FALSE(sheet.preview());
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(PrintablesSheetTest, TheSavedFolderIsShownInTheFileManager)
{
    preparedNight();
    PrintablesSheet& sheet = open();
    saveNow();
    auto* reveal = find<AdminButton>(sheet, QStringLiteral("revealButton"));
    EXPECT_EQ(reveal->text(), QStringLiteral("Afficher dans le gestionnaire de fichiers"));
    reveal->click();
    // Comparing the whole list also shows that one click reveals once, and that it is the night's
    // folder and not the root.
    EXPECT_EQ(folders.revealed, std::vector<QString>{defaultRoot() + u'/' + folderName});
}

TEST_F(PrintablesSheetTest, ContinuerClosesOnceAndShowsThePlayStep)
{
    preparedNight();
    SheetRegistry registry;
    // The window builds the sheet from what is registered for it, so this comes before the sheet
    // is made active. A whole window is used because continuing ends in the active sheet and the
    // navigator, which a lone dialog would not show.
    registry.set(AdminSheet::printables, PrintablesSheet::content(printablesServices()));
    AdminView window(AdminViewServices{look, ui(), h.engine(), screens, defaults, registry, navigatorSteps(navigator)},
                     placeholderParts(look),
                     false);
    window.resize(1440, 900);
    window.show();
    ui().setActiveSheet(AdminSheet::printables);
    settle();
    // The window makes its own sheet, so it is looked up in the surface on top instead of coming
    // from open().
    auto* sheet = window.topmostSurface()->findChild<PrintablesSheet*>();
    ASSERT_NE(sheet, nullptr);
    saveNow();
    ASSERT_TRUE(continueButton(*sheet)->isEnabled());
    window.topmostSurface()->activateWindow();
    QTest::keyClick(window.topmostSurface(), Qt::Key_Return);
    // Disabled by the first press itself, while the sheet is still the active one.
    EXPECT_FALSE(continueButton(*sheet)->isEnabled());
    // A second press while the first is carried out does nothing more.
    QSignalSpy steps(&navigator, &StepNavigator::versionChanged);
    continueButton(*sheet)->click();
    // The closing is carried out later, from the event loop, so it is waited for rather than read
    // straight away.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !ui().activeSheet(); }));
    EXPECT_EQ(navigator.step(), GameNightStep::play);
    settle(100);
    // The spy began after the key press and still sees the change of step, so that change comes
    // later too. A second one, had the extra click counted, would have shown up during the wait
    // above.
    EXPECT_EQ(steps.count(), 1);
}
