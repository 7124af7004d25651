/*
 * Checks the delayed saving of the printable documents into a loto's own folder. A save is asked
 * for with a receiver object, the test scheduler is moved by hand to the end of the 60 ms wait,
 * and the outcome, the files and the print records are then compared. The receiver decides who
 * hears the result, while the loto open at the end of the wait decides whether anything is
 * written.
 */
#include "app/DocumentsFolder.h"
#include "documents/PrintRecords.h"
#include "engine/GameNightController.h"
#include "model/GameNight.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <memory>

#include "DocumentsFixture.h"

namespace
{
class InterfaceDocumentsTest : public DocumentsFixture
{
protected:
    // Built from the same naming function as the application uses, so the tests follow a change of
    // naming.
    QString folderOf(const GameNight& night) const
    {
        return defaultRoot() + u'/' + DocumentsFolder::lotoFolderName(night);
    }
    // The receiver's life bounds the callback: once it is destroyed, no outcome is added, though
    // the save goes on.
    void saveShortly(QObject& receiver)
    {
        ui().savePrintablesShortly(
            receiver, [this](const Interface::PrintablesOutcome& outcome) { outcomes.push_back(outcome); });
    }

    std::vector<Interface::PrintablesOutcome> outcomes;
};
} // namespace

TEST_F(InterfaceDocumentsTest, ThePrintablesAreSavedAfterTheWaitAndTheOutcomeReported)
{
    GameNight* night = christmasNight();
    QObject sheet;
    saveShortly(sheet);
    // One millisecond short of the wait, so nothing may be on disk yet.
    h.scheduler().advance(59);
    EXPECT_FALSE(QFileInfo::exists(folderOf(*night)));

    h.scheduler().advance(1);
    ASSERT_EQ(outcomes.size(), 1u);
    ASSERT_TRUE(outcomes.front().saved) << outcomes.front().failure.toStdString();
    EXPECT_EQ(outcomes.front().saved->files.size(), 3);
    EXPECT_FALSE(outcomes.front().saved->replaced);
    // Saving also records the documents as printed, so none is left outdated.
    EXPECT_TRUE(PrintRecords::outdatedPrintables(*night, settings.settings()).empty());
}

TEST_F(InterfaceDocumentsTest, ASheetGoneBeforeTheWaitEndsStillHasItsDocumentsSavedAndHearsNothing)
{
    GameNight* night = christmasNight();
    auto sheet = std::make_unique<QObject>();
    saveShortly(*sheet);
    // Destroys the receiver while the save is still waiting.
    sheet.reset();
    h.scheduler().advance(60);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(filesIn(folderOf(*night)).size(), 3);
}

TEST_F(InterfaceDocumentsTest, AFailedSaveIsReportedWithItsDescriptionAndRecordsNothing)
{
    GameNight* night = christmasNight();
    QDir().mkpath(documentsFolder());
    // A plain file where the root folder should be makes creating the loto's folder fail. Its
    // parent is made first, or the file itself could not be opened.
    QFile blocker(defaultRoot());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QObject sheet;
    saveShortly(sheet);
    h.scheduler().advance(60);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(outcomes.front().saved);
    EXPECT_EQ(outcomes.front().failure,
              QStringLiteral("le dossier «\u00A0Loto de Noël - 2024-12-14 - 20h30\u00A0» n’a pas pu être créé."));
    // The three documents stay outdated, so a later save still has them to do.
    EXPECT_EQ(PrintRecords::outdatedPrintables(*night, settings.settings()).size(), 3u);
}

TEST_F(InterfaceDocumentsTest, NothingIsSavedWithoutAnOpenLotoOrWhenAnotherLotoOpenedMeanwhile)
{
    QObject sheet;
    saveShortly(sheet);
    h.scheduler().advance(60);
    EXPECT_TRUE(outcomes.empty());

    GameNight* first = christmasNight();
    saveShortly(sheet);
    // Opening a second loto during the wait cancels the save for the first and does not pass it on
    // to the second.
    GameNight* second = h.makeNight();
    ASSERT_NE(first->id(), second->id());
    h.scheduler().advance(60);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_FALSE(QFileInfo::exists(defaultRoot()));
}

TEST_F(InterfaceDocumentsTest, AnEmptyJsonExportIsAFailureLikeAnyOtherDocument)
{
    GameNight* night = christmasNight();
    // A date no JSON text can hold: the JSON maker refuses it.
    night->setDate(QDateTime());
    EXPECT_ANY_THROW(ui().documentData(*night, ExportKind::json));
}
