/*
 * Drives the "app" settings pane through a shown settings sheet and checks its rows, texts and
 * buttons. The tests store defaults first, open the pane, then click its widgets and compare the
 * result with the defaults, the active sheet or the telemetry queue on disk. Defaults are shared
 * between the pane, the telemetry and the tests, so a value that has to be there on opening is
 * written before openPane(). A telemetry object takes part in the pane only after a test hands it
 * to the coordinator.
 */
#include "views/settings/AppSettingsSection.h"

#include "app/Telemetry.h"
#include "services/WebService.h"
#include "support/TestEnvironment.h"
#include "views/look/AdminButton.h"
#include "views/settings/FeedbackSheet.h"
#include "views/settings/SettingsRow.h"
#include "views/settings/SwitchToggle.h"
#include "views/settings/ThemeSwatches.h"
#include "views/settings/ThemedLabel.h"

#include <QFile>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "SettingsSheetFixture.h"

namespace
{
// The tests use this key both to see that nothing has been stored yet and to read the choice after
// a click.
const QString statisticsKey = QStringLiteral("sendAnonymousStats");

// A file that can't be opened gives the same empty bytes as an empty file. A cleared queue still
// stands out, because it is written as "[]".
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class AppSettingsSectionTest : public ::testing::Test, protected SettingsSheetFixture
{
protected:
    AppSettingsSectionTest()
    {
        // Nothing of the queue may leave this computer.
        f.defaults.setValue(QStringLiteral("webServiceAddress"), QStringLiteral("ftp://nowhere"));
    }

    // The sheet takes its pane from the stored "settingsPane" value, so that value is written
    // before show(). The section belongs to the sheet, and callers only borrow it.
    AppSettingsSection& openPane()
    {
        f.defaults.setValue(QStringLiteral("settingsPane"), QStringLiteral("app"));
        show(AdminSheet::settings);
        auto* section = sheet()->findChild<AppSettingsSection*>();
        EXPECT_TRUE(section);
        return *section;
    }

    // isVisibleTo() asks whether a row would show if the section did, so the answer doesn't depend
    // on the window itself being on screen. The rows keep the order of findChildren(), and the
    // presenter test relies on it when it reads them by index.
    std::vector<SettingsRow*> shownRows(AppSettingsSection& section) const
    {
        std::vector<SettingsRow*> rows;
        for (SettingsRow* row : section.findChildren<SettingsRow*>()) {
            if (row->isVisibleTo(&section)) {
                rows.push_back(row);
            }
        }
        return rows;
    }

    // The order of these four members matters. They are built from top to bottom: queueFile needs
    // the folder, and telemetry needs both queueFile and web. They are destroyed in reverse, so
    // telemetry goes before the service and the folder it was built with.
    TempFolder folder;
    QString queueFile = folder.filePath(QStringLiteral("telemetry-queue.json"));
    WebService web{f.defaults};
    Telemetry telemetry{queueFile, f.defaults, web};
};
} // namespace

TEST_F(AppSettingsSectionTest, ThePasswordRowFollowsTheModeAndOpensTheRightSheet)
{
    AppSettingsSection& section = openPane();
    ASSERT_EQ(shownRows(section).size(), 4U);
    EXPECT_EQ(section.passwordRow()->detailLabel()->text(),
              QStringLiteral("Aucun : le mode admin est accessible sans mot de passe."));
    EXPECT_EQ(section.passwordButton()->text(), QStringLiteral("Créer…"));
    // Only the start of the text is compared; what follows "fenêtre admin" is left open.
    EXPECT_TRUE(section.themeRow()->detailLabel()->text().startsWith(QStringLiteral("Vert sauge · fenêtre admin")));
    section.passwordButton()->click();
    EXPECT_EQ(ui->activeSheet(), AdminSheet::createPassword);

    // The same section is read again although another sheet has become active since openPane().
    // Its row and button must follow the new password without the pane being opened again.
    ASSERT_TRUE(ui->setAdminPassword(QStringLiteral("loto"), std::nullopt));
    EXPECT_EQ(section.passwordRow()->detailLabel()->text(),
              QStringLiteral("Demandé pour revenir en mode admin depuis le mode présentateur."));
    EXPECT_EQ(section.passwordButton()->text(), QStringLiteral("Modifier…"));
    section.passwordButton()->click();
    EXPECT_EQ(ui->activeSheet(), AdminSheet::changePassword);
}

TEST_F(AppSettingsSectionTest, PresenterModeLeavesThreeRows)
{
    // Stored before the pane opens, so the section is built in presenter mode. Of the four rows of
    // the admin mode the password row is the one that goes; the theme, statistics and feedback
    // rows stay, in that order.
    f.defaults.setValue(QStringLiteral("presenterMode"), true);
    AppSettingsSection& section = openPane();
    const std::vector<SettingsRow*> rows = shownRows(section);
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[0], section.themeRow());
    EXPECT_EQ(rows[1]->titleLabel()->text(), QStringLiteral("Envoyer des statistiques anonymes"));
    EXPECT_EQ(rows[2]->titleLabel()->text(), QStringLiteral("Vos commentaires et idées"));
}

TEST_F(AppSettingsSectionTest, TheThemeDetailFollowsTheSwatches)
{
    AppSettingsSection& section = openPane();
    ThemeSwatches* swatches = section.themeRow()->findChild<ThemeSwatches*>();
    ASSERT_TRUE(swatches);
    // The last swatch must be the apricot one: the defaults hold its identifier "apricot", while
    // the row shows the French name "Abricot".
    swatches->swatches().back()->click();
    EXPECT_EQ(f.defaults.textValue(QStringLiteral("adminTheme")), QStringLiteral("apricot"));
    EXPECT_TRUE(section.themeRow()->detailLabel()->text().startsWith(QStringLiteral("Abricot · ")));
}

TEST_F(AppSettingsSectionTest, TurningStatisticsOffForgetsTheQueueForGood)
{
    for (int i = 0; i < 10; ++i) {
        telemetry.enqueue(makeTelemetryEvent(QStringLiteral("loto_demarre"), QDateTime::currentDateTimeUtc()));
    }
    // The bytes are kept before the section exists, so that a mere opening of the pane which
    // rewrote the file would be noticed.
    const QByteArray queued = readFile(queueFile);
    // This has to come before openPane(), so that the section finds a telemetry object for its
    // switch to act on.
    coordinator().setTelemetry(&telemetry);
    AppSettingsSection& section = openPane();
    // Showing the switch changes nothing.
    EXPECT_TRUE(section.statistics()->isChecked());
    EXPECT_EQ(telemetry.queue().size(), 10U);
    EXPECT_EQ(readFile(queueFile), queued);
    // The switch shows as checked although no choice is stored: statistics count as on until the
    // user decides, and showing that default doesn't save it.
    EXPECT_FALSE(f.defaults.contains(statisticsKey));

    section.statistics()->click();
    EXPECT_FALSE(telemetry.isEnabled());
    EXPECT_TRUE(telemetry.queue().empty());
    // Turning the switch off empties the queue in memory and on disk. The file stays, holding an
    // empty JSON array.
    EXPECT_EQ(readFile(queueFile), QByteArray("[]"));

    // Switching back on must not bring the ten events back.
    section.statistics()->click();
    EXPECT_TRUE(telemetry.isEnabled());
    EXPECT_TRUE(telemetry.queue().empty());
    // A second object on the same file stands for a restart of the application. Its queue is
    // filled from the disk by loadQueue(), so an empty result shows that no old event survived
    // there.
    Telemetry restarted(queueFile, f.defaults, web);
    restarted.loadQueue();
    EXPECT_TRUE(restarted.queue().empty());
}

TEST_F(AppSettingsSectionTest, WithoutTelemetryTheSwitchOnlyStoresTheChoice)
{
    // No telemetry has been given to the coordinator here, so the click must work without one and
    // still store false.
    AppSettingsSection& section = openPane();
    section.statistics()->click();
    EXPECT_FALSE(f.defaults.boolValue(statisticsKey));
    EXPECT_FALSE(section.statistics()->isChecked());
}

TEST_F(AppSettingsSectionTest, EcrireShowsAFreshFeedbackFormOverTheSettings)
{
    AppSettingsSection& section = openPane();
    EXPECT_EQ(section.feedbackButton()->toolTip(), QStringLiteral("Écrire un message aux Ludora"));
    EXPECT_EQ(section.feedbackButton()->accessibleName(), QStringLiteral("Envoyer un commentaire ou une idée"));
    // The second round matters most: the address typed in the first must be gone when the form
    // opens again.
    for (int opening = 0; opening < 2; ++opening) {
        section.feedbackButton()->click();
        // Lets events queued by the click run before the sheet is looked up; the same is done
        // after cancelling.
        QCoreApplication::processEvents();
        QDialog* feedback = section.feedbackSheet();
        ASSERT_TRUE(feedback);
        // Being a child of the settings sheet keeps the form above it, and the settings stay
        // visible while the form is open and after it closes.
        EXPECT_EQ(feedback->parentWidget(), presenter.sheet());
        EXPECT_TRUE(feedback->isVisible());
        EXPECT_TRUE(presenter.sheet()->isVisible());
        auto* form = feedback->findChild<FeedbackSheet*>();
        ASSERT_TRUE(form);
        EXPECT_EQ(form->emailEdit()->text(), QString());
        form->emailEdit()->setText(QStringLiteral("anne@asso.fr"));
        form->cancelButton()->click();
        QCoreApplication::processEvents();
        // Once the form is cancelled the section must answer null and not keep a pointer to the
        // closed dialog.
        EXPECT_EQ(section.feedbackSheet(), nullptr);
        EXPECT_TRUE(presenter.sheet()->isVisible());
    }
}
