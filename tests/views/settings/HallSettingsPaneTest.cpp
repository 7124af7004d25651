/*
 * Checks the hall pane of the settings sheet, and which rows an imported night locks there and on
 * the draw and documents panes. Rows are found by their visible titles; the tests work their
 * controls and then read back the night, the application defaults, the engine's revision or an
 * open hall window. A setting of the night raises the revision when it is saved, while one of the
 * application leaves it alone. The screen picker is covered twice, first as a plain function that
 * lists the choices, then as the widget that stores one.
 */
#include "views/settings/HallSettingsPane.h"

#include "hall/HallWindow.h"
#include "hall/PublicView.h"
#include "model/GameNight.h"
#include "views/settings/DrawSettingsPane.h"
#include "views/settings/HallSampleView.h"
#include "views/settings/NumberStepper.h"
#include "views/settings/ScreenDestinationPicker.h"
#include "views/settings/Segmented.h"
#include "views/settings/SettingsRow.h"
#include "views/settings/SettingsSection.h"
#include "views/settings/SwitchToggle.h"
#include "views/settings/ThemedLabel.h"
#include "views/settings/VoucherSettingsSection.h"

#include <gtest/gtest.h>

#include "SettingsSheetFixture.h"

namespace
{
// Records a failure with the title besides returning null, so a reworded row is named in the
// report even when the caller carries on.
SettingsRow* rowTitled(QWidget& root, const QString& title)
{
    for (SettingsRow* row : root.findChildren<SettingsRow*>()) {
        if (row->titleLabel()->text() == title) {
            return row;
        }
    }
    ADD_FAILURE() << title.toStdString();
    return nullptr;
}

// Whether a row's control takes input: enabled on its own and in every parent.
bool editable(QWidget& root, const QString& title)
{
    SettingsRow* row = rowTitled(root, title);
    // isEnabledTo() stops below the ancestor it is given, so the root's own state has to be asked
    // for separately.
    return row && row->control()->isEnabledTo(&root) && root.isEnabled();
}

class HallSettingsPaneTest : public ::testing::Test, protected SettingsSheetFixture
{
protected:
    // The first call chooses the pane through the stored default, before the sheet exists. Later
    // calls switch the sheet that is already open, which lets one test walk through several panes.
    void openPane(const QString& pane)
    {
        if (sheet()) {
            sheet()->setPane(settingsPaneFromText(pane));
            // processEvents() leaves deleteLater() requests pending. They are delivered here so
            // that rows of the pane just left cannot be found by title in place of the new ones.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            return;
        }
        f.defaults.setValue(QStringLiteral("settingsPane"), pane);
        show(AdminSheet::settings);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(sheet());
    }

    SwitchToggle* toggle(const QString& title)
    {
        SettingsRow* row = rowTitled(*sheet(), title);
        return row ? qobject_cast<SwitchToggle*>(row->control()) : nullptr;
    }

    GameNight* night = nullptr;
};
} // namespace

TEST_F(HallSettingsPaneTest, TheSectionListsItsTenRowsBesideTheSample)
{
    night = h.makeNight();
    openPane(QStringLiteral("hall"));
    auto* pane = sheet()->findChild<HallSettingsPane*>();
    ASSERT_TRUE(pane);
    const QStringList titles{QStringLiteral("Écran de destination"),
                             QStringLiteral("Thème"),
                             QStringLiteral("Afficher les lots à gagner"),
                             QStringLiteral("Afficher les numéros de partie et de jeu"),
                             QStringLiteral("Afficher les 4 numéros précédents"),
                             QStringLiteral("Compte à rebours du tirage automatique"),
                             QStringLiteral("Afficher la grille 1–90"),
                             QStringLiteral("Afficher le numéro après l’annonce vocale"),
                             QStringLiteral("Afficher les jeux suivants"),
                             QStringLiteral("Afficher les sponsors pendant l’entracte")};
    // findChildren() follows the order of the children, so the comparison fixes the order of the
    // rows as well as their titles.
    const QList<SettingsRow*> rows = pane->section()->findChildren<SettingsRow*>();
    ASSERT_EQ(rows.size(), titles.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->titleLabel()->text(), titles[i]);
        EXPECT_EQ(rows[i]->isLast(), i + 1 == rows.size());
    }
    EXPECT_EQ(pane->sample()->width(), 320);
    EXPECT_EQ(pane->sample()->frame()->size(), QSize(320, 180));
    EXPECT_EQ(pane->section()->width(), 402);

    // Segmented is a class template, and templates cannot carry Q_OBJECT, so dynamic_cast is used
    // where qobject_cast would need it.
    auto* theme = dynamic_cast<Segmented<PublicTheme>*>(rowTitled(*pane, QStringLiteral("Thème"))->control());
    ASSERT_TRUE(theme);
    theme->options()[1]->click();
    EXPECT_EQ(night->publicThemeRaw(), QStringLiteral("light"));
    QCoreApplication::processEvents();
}

TEST_F(HallSettingsPaneTest, SwitchesWriteTheLotoOrTheApplicationAndSaveTheSignedOnes)
{
    night = h.makeNight();
    openPane(QStringLiteral("hall"));
    // Starting from revision 5, the sponsors switch saves the night and gives 6. The next switch
    // writes an application default, so the revision must still be 6 after it.
    const qint64 opened = h.engine().revision();
    toggle(QStringLiteral("Afficher les sponsors pendant l’entracte"))->click();
    EXPECT_FALSE(night->showSponsorsPublicly());
    EXPECT_EQ(h.engine().revision(), opened + 1);
    toggle(QStringLiteral("Afficher les jeux suivants"))->click();
    EXPECT_TRUE(f.defaults.boolValue(QStringLiteral("hallShowsOtherTargets")));
    EXPECT_EQ(h.engine().revision(), opened + 1);

    // A change made elsewhere shows at once.
    night->setShowRecentNumbersPublicly(true);
    h.engine().save();
    EXPECT_TRUE(toggle(QStringLiteral("Afficher les 4 numéros précédents"))->isChecked());
    // A change in the defaults reaches the switch without a save, unlike the change to the night
    // above.
    f.defaults.setValue(QStringLiteral("hallShowsAutoDrawCountdown"), true);
    EXPECT_TRUE(toggle(QStringLiteral("Compte à rebours du tirage automatique"))->isChecked());
}

TEST_F(HallSettingsPaneTest, TheGridSwitchChangesTheOpenHallWindowAtOnce)
{
    night = h.makeNight();
    // The welcome is ended and a number drawn before the first image, so the hall already shows
    // the game when the grid is switched on.
    h.engine().endWelcome();
    h.engine().drawNumber(27);
    HallWindow hall(h.engine(), f.defaults, nullptr, screens);
    hall.resize(960, 540);
    hall.show();
    QCoreApplication::processEvents();
    const QImage before = hall.publicView().grab().toImage();
    openPane(QStringLiteral("hall"));
    toggle(QStringLiteral("Afficher la grille 1–90"))->click();
    EXPECT_TRUE(night->showGridPublicly());
    QCoreApplication::processEvents();
    EXPECT_NE(hall.publicView().grab().toImage(), before);
    // Updating the hall window must not close the settings sheet.
    EXPECT_TRUE(presenter.sheet()->isVisible());
}

TEST_F(HallSettingsPaneTest, AnImportedLotoDisablesItsOwnRowsOnly)
{
    night = h.makeNight();
    night->setImported(true);
    h.engine().save();
    struct Case
    {
        QString pane;
        QString row;
        bool editable;
    };
    // "Afficher les jeux suivants" is locked although it writes an application default, so where a
    // value is stored does not decide the lock. The card check and the documents folder stay
    // editable with an imported night.
    const Case cases[] = {
        {QStringLiteral("hall"), QStringLiteral("Écran de destination"), false},
        {QStringLiteral("hall"), QStringLiteral("Afficher la grille 1–90"), false},
        {QStringLiteral("hall"), QStringLiteral("Afficher les jeux suivants"), false},
        {QStringLiteral("draw"), QStringLiteral("Tirage automatique"), false},
        {QStringLiteral("draw"), QStringLiteral("Contrôle du carton du gagnant"), true},
        {QStringLiteral("draw"), QStringLiteral("Annonce vocale («\u00A0vingt-sept\u00A0»)"), false},
        {QStringLiteral("draw"), QStringLiteral("Tester l’annonce"), false},
        {QStringLiteral("documents"), QStringLiteral("QR code pour les gagnants sur les bons de lot"), false},
        {QStringLiteral("documents"), QStringLiteral("Dossier des documents"), true},
    };
    for (const Case& c : cases) {
        openPane(c.pane);
        EXPECT_EQ(editable(*sheet(), c.row), c.editable) << c.row.toStdString();
    }
    openPane(QStringLiteral("hall"));
    auto* sample = sheet()->findChild<HallSampleView*>();
    ASSERT_TRUE(sample);
    // The sample stays visible and built although the rows beside it are locked.
    EXPECT_TRUE(sample->isVisible());
    EXPECT_TRUE(sample->preview());
}

TEST(DestinationOptionsTest, TheChoicesFollowTheScreensAndTheStoredName)
{
    using Options = std::vector<DestinationOption>;
    // The last field marks the main screen. It adds "(principal)" to the label, but the stored
    // name stays bare.
    const ScreenInfo builtIn{1, QStringLiteral("Écran intégré"), true};
    const ScreenInfo projector{2, QStringLiteral("Projecteur"), false};
    const DestinationOption automatic{QStringLiteral("Automatique"), std::nullopt};
    struct Case
    {
        std::vector<ScreenInfo> screens;
        std::optional<QString> stored;
        Options expected;
    };
    // A stored name that matches no connected screen gets an entry of its own at the end, marked
    // "(débranché)". The match is case-sensitive: "projecteur" beside the connected "Projecteur"
    // gives three entries, the automatic one, the screen and the unplugged name. A stored name
    // that does match adds nothing.
    const Case cases[] = {
        {{builtIn, projector},
         std::nullopt,
         {automatic,
          {QStringLiteral("Écran intégré (principal)"), QStringLiteral("Écran intégré")},
          {QStringLiteral("Projecteur"), QStringLiteral("Projecteur")}}},
        {{}, QStringLiteral("Salle"), {automatic, {QStringLiteral("Salle (débranché)"), QStringLiteral("Salle")}}},
        {{builtIn},
         QStringLiteral("Écran intégré"),
         {automatic, {QStringLiteral("Écran intégré (principal)"), QStringLiteral("Écran intégré")}}},
        {{projector},
         QStringLiteral("projecteur"),
         {automatic,
          {QStringLiteral("Projecteur"), QStringLiteral("Projecteur")},
          {QStringLiteral("projecteur (débranché)"), QStringLiteral("projecteur")}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(destinationOptions(c.screens, c.stored), c.expected) << c.stored.value_or("-").toStdString();
    }
}

TEST_F(HallSettingsPaneTest, ThePickerShowsTheStoredChoiceAndStoresTheBareName)
{
    night = h.makeNight();
    night->setPublicScreenName(QStringLiteral("Salle"));
    h.engine().save();
    openPane(QStringLiteral("hall"));
    ScreenDestinationPicker* picker = sheet()->findChild<HallSettingsPane*>()->destination();
    ASSERT_FALSE(screens.screens().empty());
    const ScreenInfo primary = screens.screens().front();
    // Two more than the screens: the automatic entry at the front and the unplugged "Salle" at the
    // end. With one screen that makes three.
    ASSERT_EQ(picker->count(), static_cast<int>(screens.screens().size()) + 2);
    EXPECT_EQ(picker->currentText(), QStringLiteral("Salle (débranché)"));

    // Entry 1 is the first real screen. Once its name is stored, nothing refers to "Salle" any
    // more and that entry goes: with one screen, three entries become two.
    picker->choose(1);
    EXPECT_EQ(picker->itemText(1), primary.name + QStringLiteral(" (principal)"));
    EXPECT_EQ(night->publicScreenName(), primary.name);
    EXPECT_EQ(screens.preference(), primary.name);
    EXPECT_EQ(picker->count(), static_cast<int>(screens.screens().size()) + 1);
    EXPECT_EQ(picker->currentIndex(), 1);

    // The automatic entry clears the stored name; its label is not stored as if it were a screen.
    picker->choose(0);
    EXPECT_EQ(night->publicScreenName(), std::nullopt);
    EXPECT_EQ(picker->currentText(), QStringLiteral("Automatique"));
}
