/*
 * Checks two panels of the game view: the large list of prizes for the goal being played and the
 * small cards of the other goals. Each works in two steps, first a state read from the loto and
 * then a layout computed from that state, a unit and a size. Some tests feed hand-made states to
 * the layout, others play a short loto and follow it through both steps.
 */
#include "hall/HallTheme.h"
#include "hall/LargeTargetPrizes.h"
#include "hall/OtherTargets.h"
#include "model/Claim.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/Target.h"
#include "support/TestImages.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "PlayHelpers.h"

namespace
{
// Numbers start at 7, so a text that showed the position in the list instead of the prize's own
// number would be noticed.
std::vector<PrizeInfo> numberedPrizes(int count, const QString& donor = {})
{
    std::vector<PrizeInfo> prizes;
    for (int i = 0; i < count; ++i) {
        prizes.push_back(
            {i + 7, {QStringLiteral("1 Panier garni"), QStringLiteral("2 Bouteille de cidre")}, donor, {}});
    }
    return prizes;
}

// A failed assertion leaves only this helper, and the calling test goes on. The file is closed
// when it goes out of scope, so the bytes are written before anyone reads them.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
} // namespace

TEST(LargeTargetPrizes, HeaderRowsAndTheLineOfTheOthersFollowTheNumberOfPrizes)
{
    struct Case
    {
        int prizes;
        const char* header;
        std::size_t rows;
        double contentSize; // 0.8 × the row size at u = 1
        bool names;
        const char* more;
    };
    // Rows are 58 high in type for one or two prizes and 40 from three on, so the content is 0.8 ×
    // 58 = 46.4 or 0.8 × 40 = 32. At most four rows are laid out and the rest are counted: 12
    // prizes leave 12 - 4 = 8. Only a single prize puts its number in the header.
    for (const Case& c : {Case{0, "LOT À GAGNER", 0, 0, false, nullptr},
                          Case{1, "LOT 7 À GAGNER", 1, 46.4, false, nullptr},
                          Case{2, "LOTS À GAGNER", 2, 46.4, true, nullptr},
                          Case{3, "LOTS À GAGNER", 3, 32, true, nullptr},
                          Case{5, "LOTS À GAGNER", 4, 32, true, "+ 1 autres lots"},
                          Case{12, "LOTS À GAGNER", 4, 32, true, "+ 8 autres lots"}}) {
        SCOPED_TRACE(c.prizes);
        const LargeTargetPrizesState state{numberedPrizes(c.prizes, QStringLiteral("Boulangerie Martin")), {}};
        // The card is 2000 high, so the number of rows is bound by the limit of four and not by
        // the space.
        const LargeTargetPrizesLayout layout = layoutLargeTargetPrizes(state, 1, {1000, 2000});
        EXPECT_EQ(layout.header.lines.join(QString()), QString::fromUtf8(c.header));
        ASSERT_EQ(layout.rows.size(), c.rows);
        EXPECT_EQ(layout.unknown.has_value(), c.prizes == 0);
        if (layout.unknown) {
            EXPECT_EQ(layout.unknown->lines, QStringList{QStringLiteral("Lot à préciser")});
        }
        for (const PrizeRowLayout& row : layout.rows) {
            EXPECT_DOUBLE_EQ(row.content.size, c.contentSize);
            EXPECT_EQ(row.name.has_value(), c.names);
            // Only the detailed rows of one or two prizes name the donor.
            EXPECT_EQ(row.donor.has_value(), c.prizes < 3);
        }
        if (c.names) {
            EXPECT_EQ(layout.rows.front().name->lines, QStringList{QStringLiteral("LOT 7")});
        }
        // Checked before the pointer is used, so the text is compared only when both sides have
        // one.
        ASSERT_EQ(layout.more.has_value(), c.more != nullptr);
        if (c.more) {
            EXPECT_EQ(layout.more->lines, QStringList{QString::fromUtf8(c.more)});
        }
        // Rows and lines stack downwards inside the card.
        double bottom = layout.headerRect.bottom();
        for (std::size_t i = 0; i < layout.rows.size(); ++i) {
            EXPECT_GE(layout.rowOrigins[i].y(), bottom);
            bottom = layout.rowOrigins[i].y() + layout.rows[i].height;
        }
        EXPECT_LE(bottom, layout.card.bottom());
    }
}

TEST(LargeTargetPrizes, RowTextsInDetailAndInShortForm)
{
    // With no content a placeholder takes its place. The donor's spaces are kept as typed, which
    // is why the expected line has three spaces before the name and one after it.
    PrizeInfo prize{3, {}, QStringLiteral("  Mairie "), {}};
    const PrizeRowLayout empty = layoutPrizeRow(prize, {58, true, false}, 900, 900);
    EXPECT_EQ(empty.content.lines, QStringList{QStringLiteral("Contenu à préciser")});
    ASSERT_TRUE(empty.donor);
    EXPECT_EQ(empty.donor->lines, QStringList{QStringLiteral("Offert par   Mairie ")});

    prize.contentLines = {QStringLiteral("1 Panier garni"), QStringLiteral("2 Bouteille de cidre")};
    EXPECT_EQ(layoutPrizeRow(prize, {58, true, false}, 900, 900).content.lines, prize.contentLines);
    // The short form joins the content lines with a middle dot into one line and leaves the donor
    // out, although the prize still has one.
    EXPECT_EQ(layoutPrizeRow(prize, {40, false, true}, 900, 900).content.lines,
              QStringList{QStringLiteral("1 Panier garni · 2 Bouteille de cidre")});
    EXPECT_FALSE(layoutPrizeRow(prize, {40, false, true}, 900, 900).donor);

    // The number is optional: without it the name is the bare word, and a single prize gets the
    // header without a number.
    prize.number.reset();
    EXPECT_EQ(prizeNameLine(prize.number), QStringLiteral("LOT"));
    EXPECT_EQ(prizesHeader({prize}), QStringLiteral("LOT À GAGNER"));
}

TEST(LargeTargetPrizes, ReadsTheGoalsPrizesWinnersAndPicturesFromTheLoto)
{
    EngineHarness h;
    GameNight* night = startNight(h, 2);
    const std::vector<Game*> games = night->sortedGames();
    for (Target* target : games[0]->sortedTargets()) {
        h.engine().addPrize(target, QStringLiteral("Bouteille de cidre"), false);
        h.engine().addPrize(target, QStringLiteral("Panier garni"), false);
    }
    // Taken before the win, so that the prizes and winners read further down belong to this same
    // goal.
    Target* goal = games[0]->activeTarget();
    Prize* first = goal->sortedPrizes().front();
    first->setDonor(QStringLiteral("Cave Dubois"));

    const QDir prizes(h.location().prizeImagesFolder(night->id()));
    writeFile(prizes.filePath(QStringLiteral("cidre.png")), pngBytes({40, 30}));
    // The file really exists beside the prize folder. The missing picture expected below therefore
    // comes from the stored name and not from a file that cannot be found.
    writeFile(prizes.filePath(QStringLiteral("../outside.png")), pngBytes({40, 30}));
    first->setImageName(QStringLiteral("cidre.png"));
    goal->sortedPrizes()[1]->setImageName(QStringLiteral("../outside.png"));

    drawRun(h, 1, 5);
    // A rejected claim comes first, so the list of winners must pick the validated one and leave
    // Paul out.
    Claim* rejected = h.engine().startClaim();
    rejected->setName(QStringLiteral("Paul"));
    h.engine().rejectClaim(QStringLiteral("Faux"));
    Claim* winner = h.engine().startClaim();
    // Markup in a name must come through as plain characters, both in the state and in the laid
    // out line.
    winner->setName(QStringLiteral("<b>Léa</b>"));
    winner->setTable(QStringLiteral("4"));
    h.engine().validateWin();

    const LargeTargetPrizesState state = LargeTargetPrizesState::of(goal, &h.location(), night->id());
    ASSERT_EQ(state.prizes.size(), 2u);
    EXPECT_EQ(state.prizes[0].number, 1);
    EXPECT_EQ(state.prizes[0].contentLines, QStringList{QStringLiteral("Bouteille de cidre")});
    EXPECT_EQ(state.prizes[0].donor, QStringLiteral("Cave Dubois"));
    EXPECT_TRUE(state.prizes[0].image);
    // A stored name that leaves the prize folder names no picture.
    EXPECT_FALSE(state.prizes[1].image);
    EXPECT_EQ(state.winners, QStringList{QStringLiteral("<b>Léa</b> (table 4)")});

    const LargeTargetPrizesLayout layout = layoutLargeTargetPrizes(state, 1, {900, 900});
    ASSERT_TRUE(layout.winners);
    EXPECT_EQ(layout.winners->lines, QStringList{QStringLiteral("Gagné par <b>Léa</b> (table 4)")});
    EXPECT_TRUE(layout.rows[0].picture);
    EXPECT_FALSE(layout.rows[1].picture);
    // The picture takes room at the left of its row, which pushes the content further right than
    // in the row without one.
    EXPECT_GT(layout.rows[0].contentRect.left(), layout.rows[1].contentRect.left());

    const LargeTargetPrizesState second =
        LargeTargetPrizesState::of(games[1]->activeTarget(), &h.location(), night->id());
    // The second game's goal was given no prizes, and a null goal is accepted as well; both give
    // an empty list.
    EXPECT_TRUE(second.prizes.empty());
    EXPECT_TRUE(LargeTargetPrizesState::of(nullptr, &h.location(), night->id()).prizes.empty());
}

TEST(OtherTargets, CardsOfTheOtherGoalsWithTheirStates)
{
    EngineHarness h;
    GameNight* night = startNight(h);
    Game* game = night->sortedGames().front();
    const std::vector<Target*> targets = game->sortedTargets();
    // A prize without any content differs from no prize at all: its goal shows a numbered line
    // with a placeholder.
    targets[2]->appendPrize(h.context().make<Prize>());

    std::vector<TargetSummaryState> others = otherTargetsState(game, targets[0]);
    ASSERT_EQ(others.size(), 2u);
    EXPECT_EQ(others[0].kindLabel, QStringLiteral("2 lignes"));
    EXPECT_EQ(others[0].stateWord, QStringLiteral("à venir"));
    EXPECT_TRUE(others[0].prizeLines.isEmpty());
    EXPECT_EQ(others[1].prizeLines, QStringList{QStringLiteral("Lot 1 : contenu à préciser")});
    // Of the three goals the one passed is left out, which gives 2 cards; with none passed all 3
    // remain, and without a game there are none.
    EXPECT_EQ(otherTargetsState(game, nullptr).size(), 3u);
    EXPECT_TRUE(otherTargetsState(nullptr, nullptr).empty());

    struct Case
    {
        TargetStatus status;
        const char* badge;
        double opacity;
    };
    // An open and a closed win carry the same badge, and only the opacity tells them apart. Goals
    // that are over, closed or skipped, fade to 0.75.
    for (const Case& c : {Case{TargetStatus::toPlay, "À VENIR", 1},
                          Case{TargetStatus::inProgress, "EN COURS", 1},
                          Case{TargetStatus::verifying, "VÉRIFICATION", 1},
                          Case{TargetStatus::wonOpen, "GAGNÉE", 1},
                          Case{TargetStatus::closed, "GAGNÉE", 0.75},
                          Case{TargetStatus::skipped, "PASSÉE", 0.75}}) {
        // The first goal is left out of the cards, so this second goal becomes card 0, the one
        // whose badge is checked.
        targets[1]->setStatus(c.status);
        const std::vector<TargetSummaryLayout> cards =
            layoutOtherTargets(otherTargetsState(game, targets[0]), 1, {1000, 92});
        ASSERT_EQ(cards.size(), 2u);
        EXPECT_EQ(cards[0].badge.lines, QStringList{QString::fromUtf8(c.badge)});
        EXPECT_DOUBLE_EQ(cards[0].opacity, c.opacity);
        EXPECT_EQ(cards[0].kind.lines, QStringList{QStringLiteral("2 LIGNES")});
        EXPECT_EQ(cards[0].second.lines, QStringList{QStringLiteral("Lot à préciser")});
        // The last card ends at the full width with a gap of 16 before it. The tolerance allows
        // for rounding when the width is divided.
        EXPECT_NEAR(cards[1].card.right(), 1000, 1e-9);
        EXPECT_NEAR(cards[1].card.left() - cards[0].card.right(), 16, 1e-9);
    }
    EXPECT_TRUE(layoutOtherTargets({}, 1, {1000, 92}).empty());
}
