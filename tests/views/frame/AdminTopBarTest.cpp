/*
 * Checks the admin window's top bar: when titled buttons give way to symbols, which title pair and
 * status line show, and how its buttons act on presenter mode and the stored steps column setting.
 * The tests change the loto through ctl(), the mode or the draft through ui(), or a stored value
 * through defaults, let the events run and read the bar again. The fixture builds its bar on the
 * first call of bar(), so a test must make that call before it reads view.
 */
#include "views/frame/AdminTopBar.h"

#include "app/Interface.h"
#include "app/MenuShortcuts.h"
#include "model/UserDefaults.h"
#include "views/look/AdminButton.h"

#include <QAbstractButton>
#include <QSettings>

#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "PlayHelpers.h"

namespace
{
struct TopBarFixture : ::testing::Test, FrameRig
{
    // Builds the bar on the first call and only resizes it afterwards, so a second call in a test
    // shows how the living widget follows a change, not how a fresh one starts.
    AdminTopBar& bar(int width = 1440)
    {
        if (!view) {
            view = std::make_unique<AdminTopBar>(look, ctl(), navigator, ui(), defaults);
        }
        view->resize(width, AdminTopBar::barHeight);
        view->show();
        settle();
        settle();
        return *view;
    }

    // Needs an earlier bar() call, since view is null until then; a missing titled row counts as
    // not shown.
    bool labelledRowShown() { return view->labelledRow() && view->labelledRow()->isVisible(); }

    // Destroyed before the FrameRig base, so the rig's look and navigator outlive the bar that was
    // given them.
    std::unique_ptr<AdminTopBar> view;
};

using Titles = std::optional<std::pair<QString, QString>>;
} // namespace

TEST_F(TopBarFixture, TitledButtonsFromAWidthOf1250WhenTheyFit)
{
    // The limit is inclusive and takes fractions: 1250 passes, 1249.9 does not.
    EXPECT_TRUE(AdminTopBar::offersLabels(1250));
    EXPECT_FALSE(AdminTopBar::offersLabels(1249.9));
    // A bar that was never resized reports 1400, which is above the limit, so it starts with the
    // titled row.
    auto* before = new AdminTopBar(look, ctl(), navigator, ui(), defaults);
    EXPECT_EQ(before->barWidth(), 1400);
    EXPECT_NE(before->labelledRow(), nullptr);
    delete before;

    adminNight();
    bar(1250);
    EXPECT_TRUE(labelledRowShown());
    bar(1249);
    // One pixel under the limit the titled row is null, not merely hidden, so whoever reads it
    // must check first.
    EXPECT_EQ(view->labelledRow(), nullptr);
    EXPECT_TRUE(view->symbolRow()->isVisible());

    // A long title gives way first; the titled row still shows while the fixed items leave it room.
    ctl().night()->setTitle(QString(200, u'L'));
    ctl().save();
    bar(1300);
    EXPECT_TRUE(labelledRowShown());
}

TEST_F(TopBarFixture, TheTitlePairPrefersTheDraftAndNeverStartsWithASeparator)
{
    adminNight();
    bar();
    ASSERT_TRUE(view->titlePair().has_value());
    EXPECT_EQ(view->titlePair()->first, QStringLiteral("Loto d’hiver"));
    EXPECT_TRUE(view->titlePair()->second.startsWith(QStringLiteral("Salle polyvalente · ")));

    const QDateTime date(QDate(2024, 12, 14), QTime(20, 0));
    // Spaces and tabs alone count as no title and give the fallback, while the newline below is
    // kept as typed. An empty place drops its separator, but " Salle " is not trimmed, hence the
    // two spaces before the dot.
    ui().setNightDraft(Interface::NightDraft{QStringLiteral(" \t "), QString(), date});
    EXPECT_EQ(view->titlePair(),
              (Titles{{QStringLiteral("Nouveau loto"), QStringLiteral("samedi 14 décembre 2024 · 20:00")}}));
    ui().setNightDraft(Interface::NightDraft{QStringLiteral("\n"), QStringLiteral(" Salle "), date});
    EXPECT_EQ(view->titlePair()->first, QStringLiteral("\n"));
    EXPECT_EQ(view->titlePair()->second, QStringLiteral(" Salle  · samedi 14 décembre 2024 · 20:00"));
}

TEST_F(TopBarFixture, TheJournalStaysWhileTheEngineHoldsALotoAndTheLockLineComesFirst)
{
    playing(1);
    drawByHand(h, {7});
    ctl().closeNight();
    // Closed and imported at once: the status line must be the one about the closing.
    ctl().night()->setImported(true);
    ctl().save();
    bar();
    EXPECT_EQ(view->statusText(), QStringLiteral("loto clôturé · plus aucun tirage"));

    ctl().finalizeNight();
    bar();
    EXPECT_FALSE(view->titlePair().has_value());
    EXPECT_TRUE(view->statusText().isEmpty());
    const auto buttons = view->labelledRow()->findChildren<AdminButton*>();
    ASSERT_FALSE(buttons.isEmpty());
    EXPECT_EQ(buttons.front()->accessibleName(), QStringLiteral("Journal"));
}

TEST_F(TopBarFixture, TheModeSwitchFollowsTheModeAndThePassword)
{
    adminNight();
    bar();
    // Reads the row afresh at each call, because a change of mode changes the buttons.
    auto names = [this] {
        QStringList found;
        for (auto* button : view->labelledRow()->findChildren<AdminButton*>()) {
            found << button->accessibleName();
        }
        return found;
    };
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Journal"), QStringLiteral("Réglages")}));
    EXPECT_EQ(view->labelledRow()->findChildren<AdminButton*>().at(1)->toolTip(),
              QStringLiteral("Réglages (") + shortcutText(settingsShortcut()) + QStringLiteral(")"));
    // A change that leaves the buttons as they were keeps them.
    const QWidget* row = view->labelledRow();
    ctl().night()->setTitle(QStringLiteral("Loto d’hiver"));
    ctl().save();
    bar();
    EXPECT_EQ(view->labelledRow(), row);
    EXPECT_EQ(view->titlePair()->first, QStringLiteral("Loto d’hiver"));

    ui().setPresenterMode(true);
    bar();
    // Stops the test if the third button is missing, since at(2) below would read past the end of
    // the list.
    ASSERT_EQ(names().size(), 3);
    AdminButton* admin = view->labelledRow()->findChildren<AdminButton*>().at(2);
    EXPECT_EQ(admin->toolTip(), QStringLiteral("Revenir en mode admin"));
    admin->click();
    EXPECT_FALSE(ui().presenterMode());

    // With a password set, the same click opens the unlock sheet and leaves presenter mode on.
    ASSERT_TRUE(ui().setAdminPassword(QStringLiteral("secret"), std::nullopt));
    ui().setPresenterMode(true);
    bar();
    view->labelledRow()->findChildren<AdminButton*>().at(2)->click();
    EXPECT_EQ(ui().activeSheet(), AdminSheet::adminUnlock);
    EXPECT_TRUE(ui().presenterMode());
}

TEST_F(TopBarFixture, TheStepsToggleSharesItsStoredValueWithOtherWriters)
{
    bar();
    EXPECT_EQ(view->stepsToggle()->toolTip(),
              QStringLiteral("Masquer les étapes (") + shortcutText(stepsColumnShortcut()) + QStringLiteral(")"));
    view->stepsToggle()->click();
    // Writes the pending change out before a second UserDefaults reads the same file.
    settings.settings().sync();
    QSettings reread(settings.settings().fileName(), QSettings::IniFormat);
    UserDefaults again(reread);
    EXPECT_FALSE(again.boolValue(QStringLiteral("stepsColumnVisible")));

    // The menu command writes the same key: the toggle follows.
    defaults.setValue(QStringLiteral("stepsColumnVisible"), true);
    settle();
    EXPECT_EQ(view->stepsToggle()->accessibleName(), QStringLiteral("Masquer les étapes"));
    defaults.setValue(QStringLiteral("stepsColumnVisible"), false);
    settle();
    EXPECT_EQ(view->stepsToggle()->accessibleName(), QStringLiteral("Afficher les étapes"));
}
