/*
 * Pins down the geometry, texts and painting of the hall's verification displays: drawn numbers,
 * card check, target banner, label banner and goal dots. Most tests call a layout function with a
 * fixed panel size and compare rectangles, font sizes and lines, with no widget or screen
 * involved. Where the result only exists as pixels, they paint into a QImage and sample chosen
 * points.
 */
#include "hall/Banner.h"
#include "hall/CardCheckDisplay.h"
#include "hall/HallTheme.h"
#include "hall/TargetBanner.h"
#include "hall/TargetDots.h"
#include "hall/VerificationNumbers.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace
{
// Gives 1 to count in ascending order; a count of 0 gives an empty list.
std::vector<qint64> run(qint64 count)
{
    std::vector<qint64> values;
    for (qint64 n = 1; n <= count; ++n) {
        values.push_back(n);
    }
    return values;
}

// Both lists start at 1, so the declared numbers are all drawn as long as declaredCount does not
// exceed drawnCount. The card is complete at 15 declared numbers.
CardCheck fullCardCheck(qint64 drawnCount, qint64 declaredCount)
{
    CardCheck check;
    check.expected = 15;
    check.target = TargetKind::fullCard;
    for (qint64 n = 1; n <= drawnCount; ++n) {
        check.drawn.insert(n);
    }
    for (qint64 n = 1; n <= declaredCount; ++n) {
        check.numbers.append(n);
    }
    return check;
}
} // namespace

TEST(VerificationNumbers, TheColumnCountGivesTheLargestCells)
{
    struct Case
    {
        qint64 numbers;
        int columns;
        double cell;
        const char* header;
    };
    // Twelve numbers in 4 columns make 3 rows, and 90 in 12 columns make 8 rows with the last one
    // half full. Three numbers and none at all share the same 3 columns of 180, so an empty list
    // still gets a usable layout and a header with its count.
    for (const Case& c : {Case{12, 4, 161.2, "Numéros sortis pour «\u00A01 ligne\u00A0» (12)"},
                          Case{3, 3, 180, "Numéros sortis pour «\u00A01 ligne\u00A0» (3)"},
                          Case{90, 12, 53.7, "Numéros sortis pour «\u00A01 ligne\u00A0» (90)"},
                          Case{0, 3, 180, "Numéros sortis pour «\u00A01 ligne\u00A0» (0)"}}) {
        SCOPED_TRACE(c.numbers);
        // The latest number is 2, so exactly one cell is marked in the cases that have numbers,
        // and it is neither the first nor, with three or more numbers, the last.
        const VerificationNumbersState state{TargetKind::oneLine, run(c.numbers), 2};
        const VerificationNumbersLayout layout = layoutVerificationNumbers(state, {900, 600});
        EXPECT_EQ(layout.columns, c.columns);
        EXPECT_NEAR(layout.cellSize, c.cell, 1e-9);
        EXPECT_EQ(layout.header.lines, QStringList{QString::fromUtf8(c.header)});
        // Stops here on a wrong count, since the loop below would pass without checking anything
        // if the cells were missing.
        ASSERT_EQ(layout.cells.size(), static_cast<std::size_t>(c.numbers));
        for (const VerificationCell& cell : layout.cells) {
            EXPECT_EQ(cell.isLatest, cell.value == 2);
            EXPECT_LE(cell.rect.bottom(), 600 + 1e-9);
            EXPECT_LE(cell.rect.right(), 900 + 1e-9);
        }
    }
    const VerificationNumbersState twoLines{TargetKind::twoLines, {}, std::nullopt};
    EXPECT_EQ(verificationHeader(twoLines), QStringLiteral("Numéros sortis pour «\u00A02 lignes\u00A0» (0)"));
    // A tiny panel keeps cells of 10 and lays out without NaN.
    const VerificationNumbersLayout tiny =
        layoutVerificationNumbers({TargetKind::oneLine, run(5), std::nullopt}, {0, 0});
    EXPECT_DOUBLE_EQ(tiny.cellSize, 10);
}

TEST(CardCheckDisplay, TheVerdictRowTakesItsShareOfTheHeight)
{
    // Only 3 of 15 numbers are declared, so there is no verdict yet and the 20 drawn numbers fill
    // the panel in 4 rows of 5.
    const CardCheckLayout open = layoutCardCheck(fullCardCheck(20, 3), {900, 600});
    EXPECT_EQ(open.columns, 5);
    EXPECT_NEAR(open.cellSize, 116.038, 1e-3);
    EXPECT_FALSE(open.verdict);
    EXPECT_EQ(open.count.lines, QStringList{QStringLiteral("3/15")});

    // With all 15 declared the verdict appears and takes 90 of the 600 in height, or 15 percent,
    // at the bottom. The same 20 cells must now fit above 510, which moves them to 3 rows of up to
    // 7 and makes them slightly smaller.
    const CardCheckLayout complete = layoutCardCheck(fullCardCheck(20, 15), {900, 600});
    EXPECT_EQ(complete.columns, 7);
    EXPECT_NEAR(complete.cellSize, 114.016, 1e-3);
    ASSERT_TRUE(complete.verdict);
    // The verdict is good because the declared numbers 1 to 15 all lie within the drawn 1 to 20.
    EXPECT_TRUE(complete.verdictOk);
    EXPECT_NEAR(complete.verdictRect.height(), 90, 1e-9);
    EXPECT_NEAR(complete.verdictRect.bottom(), 600, 1e-9);
    EXPECT_LE(complete.cells.back().rect.bottom(), complete.verdictRect.top());
}

TEST(CardCheckDisplay, DeclaredNeighboursGrowWithoutTouching)
{
    // Five large cells a row, all declared: each grows, and the column of pixels between two stays empty.
    const CardCheck check = fullCardCheck(5, 5);
    const CardCheckLayout layout = layoutCardCheck(check, {900, 600});
    ASSERT_EQ(layout.columns, 5);
    QImage image(900, 600, QImage::Format_ARGB32_Premultiplied);
    // Magenta serves as a marker: a pixel that still has it after painting was touched by nothing,
    // not even by a blended edge.
    image.fill(Qt::magenta);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paintCardCheck(painter, layout, HallTheme::dark(), 1, {});
    painter.end();
    // Written as i + 1 < size because size() - 1 would wrap round to a huge value on an empty
    // list.
    for (std::size_t i = 0; i + 1 < layout.cells.size(); ++i) {
        // The middle of the gap between the laid out rectangles. Declared cells are painted larger
        // than those rectangles, so this is where two grown neighbours would meet first.
        const double between = (layout.cells[i].rect.right() + layout.cells[i + 1].rect.left()) / 2;
        const int y = static_cast<int>(layout.cells[i].rect.center().y());
        EXPECT_EQ(image.pixelColor(static_cast<int>(between), y), QColor(Qt::magenta)) << i;
    }
}

TEST(CardCheckDisplay, DeclaredNumbersNotDrawnComeLastInMissColours)
{
    CardCheck check;
    check.expected = 5;
    check.target = TargetKind::oneLine;
    // 12 is drawn but not declared, and 77 is declared but not drawn. Both must get a cell, so the
    // grid has six cells for five declared numbers.
    check.drawn = {40, 3, 27, 41, 12};
    check.numbers = {77, 3, 27, 40, 41};
    // Maps a number to its draw, counted from 0. A cell shows one dot more than that index: 27 in
    // draw 0 has one dot, 40 in draw 1 has two. 77 has no entry and shows none.
    check.tirageOf = {{3, 0}, {27, 0}, {40, 1}, {41, 1}, {12, 1}};
    check.tirageCount = 3;
    EXPECT_EQ(cardCheckOrder(check), (std::vector<qint64>{3, 12, 27, 40, 41, 77}));
    // The count reaches 5/5 although 77 was never drawn: it counts what was declared, and only the
    // verdict tells whether the numbers are right.
    EXPECT_EQ(cardCheckAccessibleText(check), QStringLiteral("Contrôle du carton, 5/5, Erreur"));

    const CardCheckLayout layout = layoutCardCheck(check, {900, 600});
    ASSERT_TRUE(layout.verdict);
    EXPECT_FALSE(layout.verdictOk);
    EXPECT_EQ(layout.verdict->lines, QStringList{QStringLiteral("Erreur")});
    struct Expected
    {
        qint64 value;
        bool declared;
        bool drawn;
        int dots;
    };
    const std::vector<Expected> cells{{3, true, true, 1},
                                      {12, false, true, 2},
                                      {27, true, true, 1},
                                      {40, true, true, 2},
                                      {41, true, true, 2},
                                      {77, true, false, 0}};
    ASSERT_EQ(layout.cells.size(), cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(layout.cells[i].value, cells[i].value);
        EXPECT_EQ(layout.cells[i].declared, cells[i].declared);
        EXPECT_EQ(layout.cells[i].drawn, cells[i].drawn);
        EXPECT_EQ(layout.cells[i].dots, cells[i].dots);
    }

    // A game of one draw goal shows no dots.
    check.tirageCount = 1;
    for (const CardCheckCell& cell : layoutCardCheck(check, {900, 600}).cells) {
        EXPECT_EQ(cell.dots, 0);
    }
}

TEST(TargetBanner, StateTextsAndToneFollowTheGoal)
{
    struct Case
    {
        std::optional<TargetKind> kind;
        TargetStatus status;
        const char* label;
        const char* state;
        bool pause;
    };
    // A banner without a goal shows a dash and stays at "EN COURS" even when its status is
    // verifying. The pause symbol belongs to a goal under verification alone, and a skipped goal
    // reads like one in progress.
    for (const Case& c : {Case{std::nullopt, TargetStatus::verifying, "—", "EN COURS", false},
                          Case{TargetKind::oneLine, TargetStatus::inProgress, "1 LIGNE", "EN COURS", false},
                          Case{TargetKind::twoLines, TargetStatus::verifying, "2 LIGNES", "VÉRIFICATION", true},
                          Case{TargetKind::fullCard, TargetStatus::wonOpen, "CARTON PLEIN", "GAGNÉ", false},
                          Case{TargetKind::unlucky, TargetStatus::skipped, "MALCHANCEUX", "EN COURS", false}}) {
        const TargetBannerLayout layout = layoutTargetBanner({c.kind, c.status}, 1, {1000, 96});
        EXPECT_EQ(layout.kind.lines, QStringList{QString::fromUtf8(c.label)});
        EXPECT_EQ(layout.state.lines, QStringList{QString::fromUtf8(c.state)});
        EXPECT_EQ(layout.symbolRect.has_value(), c.pause);
        // The chip keeps 28 from the right edge, so it ends at 972 whatever its text, and the kind
        // must stop before it.
        EXPECT_NEAR(layout.chipRect.right(), 1000 - 28, 1e-9);
        EXPECT_LE(layout.kindRect.right(), layout.chipRect.left());
    }
    // A narrow banner shrinks the kind, never the state chip.
    const TargetBannerLayout narrow = layoutTargetBanner({TargetKind::fullCard, TargetStatus::verifying}, 1, {520, 96});
    EXPECT_LT(narrow.kind.size, 56);
    EXPECT_DOUBLE_EQ(narrow.state.size, 26);
}

TEST(Banner, TheHallLabelBreaksAtItsMiddleDots)
{
    // The dot goes together with the spaces around it, so neither line starts or ends with a
    // blank.
    EXPECT_EQ(bannerLabel(QStringLiteral("PARTIE 2 · JEU 3")), QStringLiteral("PARTIE 2\nJEU 3"));
    EXPECT_EQ(bannerLabel(QStringLiteral("PARTIE 4")), QStringLiteral("PARTIE 4"));
    const BannerLayout two = layoutBanner(bannerLabel(QStringLiteral("PARTIE 2 · JEU 3")), 44, 96);
    EXPECT_EQ(two.text.lines, (QStringList{QStringLiteral("PARTIE 2"), QStringLiteral("JEU 3")}));
    EXPECT_LE(two.text.height(), 96);
    // The padding follows the font size: 1.2 times 44 adds 52.8 to the width of the text.
    EXPECT_NEAR(two.rect.width(), two.text.width + 1.2 * 44, 1e-9);
    EXPECT_EQ(layoutBanner(QStringLiteral("PARTIE 4"), 44, 96).text.lines.size(), 1);
}

TEST(TargetDots, CirclesSpacedByEightTenthsOfTheirSizeAndNothingForNone)
{
    EXPECT_DOUBLE_EQ(targetDotsWidth(0, 10), 0);
    EXPECT_DOUBLE_EQ(targetDotsWidth(1, 10), 10);
    // Three dots have two gaps between them, each 0.8 of the dot size: 30 + 16 = 46.
    EXPECT_DOUBLE_EQ(targetDotsWidth(3, 10), 3 * 10 + 2 * 8);

    const auto paintedColumns = [](int count) {
        QImage image(100, 20, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paintTargetDots(painter, QPointF(50, 10), count, Qt::red, 10);
        painter.end();
        int columns = 0;
        for (int x = 0; x < 100; ++x) {
            // Scans the row through the centres of the dots, where each is at its full width. Two
            // dots of 10 cover about 20 columns; the tolerance of 2 allows for half covered edge
            // pixels.
            columns += image.pixelColor(x, 10).alpha() > 128 ? 1 : 0;
        }
        return columns;
    };
    EXPECT_EQ(paintedColumns(0), 0);
    EXPECT_NEAR(paintedColumns(2), 20, 2);

    TargetDots dots;
    dots.setCount(2);
    dots.setDotSize(6);
    // Two dots of 6 and a gap of 4.8 make 16.8, which the whole-number hint gives as 17.
    EXPECT_EQ(dots.sizeHint(), QSize(17, 6));
}

TEST(CardCheckDisplay, ANewlyDeclaredNumberMovesTheGridToItsNewLayout)
{
    CardCheck before;
    before.expected = 5;
    for (qint64 n = 1; n <= 20; ++n) {
        before.drawn.insert(n);
    }
    before.numbers = {3, 7, 10, 14};
    CardCheck after = before;
    // The fifth number completes the card, so the verdict row appears, and being undrawn it also
    // adds a 21st cell. One change therefore moves, shrinks and adds cells at once.
    after.numbers.append(77);
    const CardCheckLayout from = layoutCardCheck(before, {900, 600});
    const CardCheckLayout to = layoutCardCheck(after, {900, 600});
    ASSERT_LT(to.cellSize, from.cellSize); // the verdict row takes its share

    // The change points to the old layout without owning it, so that layout has to outlive the
    // painting. An empty change paints the new layout at rest.
    const auto paint = [&](const CardCheckChange& change) {
        QImage image(900, 600, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        paintCardCheck(painter, to, HallTheme::dark(), 1, change);
        painter.end();
        return image;
    };
    const QImage still = paint({});
    // Progress 1 must match the picture at rest to the pixel, or the grid would jump when the
    // animation ends.
    EXPECT_EQ(paint({&from, 1}), still);
    const QImage moving = paint({&from, 0.5});
    EXPECT_NE(moving, still);
    // The number that was not in the grid before is still fading in.
    const QRectF newcomer = to.cells.back().rect;
    EXPECT_EQ(to.cells.back().value, 77);
    // Sampled at 15 percent of the cell's width and half its height, where the cell at rest shows
    // its plain fill and not the digits. Halfway through, that fill is not yet at its full colour.
    EXPECT_NE(moving.pixelColor(QPointF(newcomer.left() + 0.15 * newcomer.width(), newcomer.center().y()).toPoint()),
              HallTheme::dark().missBackground);
    EXPECT_EQ(still.pixelColor(QPointF(newcomer.left() + 0.15 * newcomer.width(), newcomer.center().y()).toPoint()),
              HallTheme::dark().missBackground);
}
