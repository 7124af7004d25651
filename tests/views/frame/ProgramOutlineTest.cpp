/*
 * Checks how the outline sums up the night: one header per part, with its mark, status and
 * expansion, and one line per goal of a game. Headers come from an outline object, whereas game
 * titles and goal lines come from static functions that need the game alone. The tests change the
 * night through the controller, by draws, claims and closing, and then read the outline again.
 */
#include "views/frame/ProgramOutline.h"

#include "app/Interface.h"
#include "model/Claim.h"
#include "model/GamePart.h"

#include <QLabel>

#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "PlayHelpers.h"

namespace
{
using Mark = ProgramOutline::Mark;
using Line = ProgramOutline::TargetLine;

struct OutlineFixture : ::testing::Test, FrameRig
{
    // Builds a new outline at each call and drops the former one, so pointers to its labels do not
    // survive the next call. What the tests read reflects the state at that moment, not a live
    // update.
    ProgramOutline& outline()
    {
        view = std::make_unique<ProgramOutline>(look, ctl(), ui());
        view->resize(268, view->sizeHint().height());
        return *view;
    }

    // The index is the part's place in programme order, from 0, and must be below the number of
    // parts.
    ProgramOutline::PartHeader header(int index) { return outline().partHeader(*ctl().night()->sortedParts()[index]); }

    std::unique_ptr<ProgramOutline> view;
};
} // namespace

TEST_F(OutlineFixture, OnlyThePartInPlayExpandsAndWinnersShowByName)
{
    playing(3);
    drawRun(h, 1, 5);
    validateWinner(h, QStringLiteral("Marie"));
    Claim* second = ctl().startClaim();
    ASSERT_NE(second, nullptr);
    // A name made of spaces counts as no name, so this winner is shown by table: the line reads
    // "Marie, table 4".
    second->setName(QStringLiteral("  "));
    second->setTable(QStringLiteral("4"));
    ctl().validateWin();

    const auto first = header(0);
    EXPECT_TRUE(first.expanded);
    EXPECT_EQ(first.mark, Mark::disc);
    EXPECT_EQ(first.title, QStringLiteral("Partie 1"));
    EXPECT_EQ(first.status, QStringLiteral("en cours"));
    const auto later = header(1);
    EXPECT_FALSE(later.expanded);
    EXPECT_EQ(later.status, QStringLiteral("à venir"));
    EXPECT_EQ(later.mark, Mark::circle);

    const Game& game = *ctl().currentGame();
    EXPECT_EQ(ProgramOutline::gameTitle(game), QStringLiteral("Jeu 1 · Classique"));
    const auto lines = ProgramOutline::targetLines(game);
    ASSERT_EQ(lines.size(), 3u);
    // Both claims won the same goal and share its line; the other two goals are still to come.
    EXPECT_EQ(lines[0].text, QStringLiteral("1 ligne · gagné, Marie, table 4"));
    EXPECT_EQ(lines[1].text, QStringLiteral("2 lignes · à venir"));
    EXPECT_EQ(lines[2].text, QStringLiteral("Carton plein · à venir"));
    outline();

    // Once the night is closed no part is in play, so none stays expanded, not even the first.
    ctl().closeNight();
    for (int part = 0; part < 3; ++part) {
        EXPECT_FALSE(header(part).expanded);
    }
}

TEST_F(OutlineFixture, TheGoalInPlayIsActiveAndPrizesAreListedByNumber)
{
    playing(1);
    fillPrizes();
    drawByHand(h, {7});
    const auto lines = ProgramOutline::targetLines(*ctl().currentGame());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].active);
    EXPECT_TRUE(lines[0].text.endsWith(QStringLiteral(" · 1 ligne · en jeu"))) << lines[0].text.toStdString();
    EXPECT_TRUE(lines[0].text.startsWith(QStringLiteral("Lot ")));
    EXPECT_FALSE(lines[1].active);
    // After a prize number the goal is written in lower case, "carton plein"; without prizes it
    // opens the line and takes a capital.
    EXPECT_TRUE(lines[2].text.endsWith(QStringLiteral(" · carton plein · à venir")));
}

TEST_F(OutlineFixture, TheReadOnlyLineFollowsTheMode)
{
    playing(1);
    outline();
    EXPECT_NE(view->findChild<QWidget*>(), nullptr);
    // Rebuilds the outline before looking, so each call reads the wording for the current mode; an
    // empty text means that no such label was found.
    auto readOnly = [this] {
        for (auto* label : outline().findChildren<QLabel*>()) {
            if (label->text().contains(QStringLiteral("lecture seule"))) {
                return label->text();
            }
        }
        return QString();
    };
    EXPECT_EQ(readOnly(), QStringLiteral("Lots et programme en lecture seule"));
    ui().setPresenterMode(false);
    // Out of presenter mode the programme can be edited again, and only the prizes stay locked.
    EXPECT_EQ(readOnly(), QStringLiteral("Lots en lecture seule"));
}
