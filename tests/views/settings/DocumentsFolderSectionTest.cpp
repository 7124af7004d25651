/*
 * Checks the settings pane that shows, opens and changes the root folder of the documents. The
 * tests work on real folders, while the prompts object records the folders that would be shown and
 * answers the folder panel. What "Ouvrir" opens depends on the current loto, on whether it was
 * imported and on whether the chosen root still exists.
 */
#include "views/settings/DocumentsFolderSection.h"

#include "app/DocumentsFolder.h"
#include "model/GameNight.h"
#include "support/TestEnvironment.h"
#include "views/look/AdminButton.h"
#include "views/settings/SettingsRow.h"
#include "views/settings/ThemedLabel.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "SettingsSheetFixture.h"

namespace
{
// Follows the path in the row's text, whichever root is in use.
const QString rowEnding = QStringLiteral(" · un dossier par loto (titre et date) y est créé.");

class DocumentsFolderSectionTest : public ::testing::Test, protected SettingsSheetFixture
{
protected:
    // The pane is read from the defaults when the sheet shows, so it is stored first.
    DocumentsFolderSection& openPane()
    {
        f.defaults.setValue(QStringLiteral("settingsPane"), QStringLiteral("documents"));
        show(AdminSheet::settings);
        auto* section = sheet()->findChild<DocumentsFolderSection*>();
        EXPECT_TRUE(section);
        return *section;
    }

    // The dereference requires homeDocumentsFolder() to have a value in the test environment.
    static QString defaultRoot() { return *DocumentsFolder::homeDocumentsFolder() + QStringLiteral("/Lotos_Ludora"); }
    QString detail(DocumentsFolderSection& section) const { return section.row()->detailLabel()->text(); }
};
} // namespace

TEST_F(DocumentsFolderSectionTest, WithoutALotoOuvrirMakesAndOpensTheDefaultRoot)
{
    // Removes what an earlier run may have left, so that the folder found at the end was made
    // during this test.
    QDir(defaultRoot()).removeRecursively();
    DocumentsFolderSection& section = openPane();
    EXPECT_EQ(detail(section), QStringLiteral("~/Documents › Lotos_Ludora") + rowEnding);
    EXPECT_EQ(section.openButton()->toolTip(), QStringLiteral("Ouvrir le dossier des documents"));
    EXPECT_EQ(section.chooseButton()->text(), QStringLiteral("…"));
    EXPECT_EQ(section.chooseButton()->toolTip(), QStringLiteral("Choisir le dossier des documents"));

    section.openButton()->click();
    ASSERT_EQ(prompts.shownFolders.size(), 1U);
    EXPECT_EQ(prompts.shownFolders.back(), defaultRoot());
    EXPECT_TRUE(QFileInfo(defaultRoot()).isDir());
}

TEST_F(DocumentsFolderSectionTest, OuvrirMakesTheLotosFolderOrOpensTheRootForAnImportedLoto)
{
    GameNight* night = h.makeNight();
    DocumentsFolderSection& section = openPane();
    EXPECT_EQ(section.openButton()->toolTip(), QStringLiteral("Ouvrir le dossier de ce loto (titre et date)"));
    const QString folder = defaultRoot() + u'/' + DocumentsFolder::lotoFolderName(*night);
    // Opening the pane must not create the loto's folder; that is left to the click.
    ASSERT_FALSE(QFileInfo::exists(folder));
    section.openButton()->click();
    EXPECT_TRUE(QFileInfo(folder).isDir());
    ASSERT_EQ(prompts.shownFolders.size(), 1U);
    EXPECT_EQ(prompts.shownFolders.back(), folder);

    night->setImported(true);
    h.engine().save();
    EXPECT_EQ(section.openButton()->toolTip(), QStringLiteral("Ouvrir le dossier de ce loto (titre et date)"));
    section.openButton()->click();
    // An imported loto gets the root instead of a folder of its own, although the tooltip still
    // speaks of this loto's folder.
    EXPECT_EQ(prompts.shownFolders.back(), defaultRoot());
}

TEST_F(DocumentsFolderSectionTest, AChosenFolderShowsAtOnceAndAnUnpluggedOneCountsAsNone)
{
    GameNight* night = h.makeNight();
    DocumentsFolderSection& section = openPane();
    // Stands for a removable drive. The folder is made on it before it is picked, so that the
    // choice names an existing one.
    TempFolder key;
    const QString chosen = key.filePath(QStringLiteral("Lotos"));
    ASSERT_TRUE(QDir().mkpath(chosen));
    section.chooseButton()->click();
    ASSERT_TRUE(prompts.hasOpenPanel());
    prompts.pick(chosen);
    // The comparison covers only the end, because the start of the path depends on where the
    // temporary folder lies.
    EXPECT_TRUE(detail(section).endsWith(QStringLiteral(" › Lotos") + rowEnding));
    EXPECT_NE(detail(section), QStringLiteral("~/Documents › Lotos_Ludora") + rowEnding);

    // Cancelling the panel changes nothing.
    section.chooseButton()->click();
    prompts.pick(std::nullopt);
    EXPECT_TRUE(detail(section).endsWith(QStringLiteral(" › Lotos") + rowEnding));

    // The key is unplugged: its folder is no root any more, and "Ouvrir" does not make it again.
    ASSERT_TRUE(QDir(chosen).removeRecursively());
    h.engine().save();
    // Leaving the pane and coming back makes it show the current state of the disk. The section is
    // then looked up again in the pane's content, and the earlier reference is no longer used.
    sheet()->setPane(SettingsPane::app);
    sheet()->setPane(SettingsPane::documents);
    QCoreApplication::processEvents();
    auto* shown = sheet()->paneContent()->findChild<DocumentsFolderSection*>();
    ASSERT_TRUE(shown);
    EXPECT_EQ(detail(*shown), QStringLiteral("~/Documents › Lotos_Ludora") + rowEnding);
    shown->openButton()->click();
    EXPECT_FALSE(QFileInfo::exists(chosen));
    // With the chosen root gone, the loto's folder is opened under the default root.
    EXPECT_EQ(prompts.shownFolders.back(), defaultRoot() + u'/' + DocumentsFolder::lotoFolderName(*night));
}
