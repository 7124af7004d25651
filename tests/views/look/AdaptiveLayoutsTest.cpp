/*
 * Checks layouts that adapt to the width they get: a row that turns into a column, a choice of the
 * first alternative that fits, and a box that remembers its heights. The first two are tested as
 * plain calculations, then as layouts placing real widgets. The children come from box(),
 * caption() and Dummy, whose sizes are simple enough to work out each expected rectangle by hand.
 * The third is compared with an ordinary QVBoxLayout going through the same changes.
 */
#include "views/look/FirstThatFits.h"
#include "views/look/HeightKeepingBox.h"
#include "views/look/RowOrColumn.h"

#include <QLabel>
#include <QWidget>

#include <functional>
#include <gtest/gtest.h>

namespace
{
// Pairs the natural size with a function that answers for a held width. A box gives way in width
// but never in height: 150 by 30 held at 140 becomes 140 by 30.
LayoutChild box(qreal width, qreal height)
{
    return {QSizeF(width, height), [width, height](qreal held) {
                return QSizeF(std::min(held, width), height);
            }};
}

// A caption of one 20 px line at its natural width, that wraps onto more lines when held narrower.
LayoutChild caption(qreal naturalWidth)
{
    // The caption takes the whole held width, and part of a line counts as a line: 500 held at 200
    // is 2.5 lines, so 3 lines and 60 px. The held width must be above zero.
    return {QSizeF(naturalWidth, 20), [naturalWidth](qreal held) {
                return QSizeF(held, 20 * std::ceil(naturalWidth / held));
            }};
}

// A stand-in for a button or a label: a fixed natural size, optionally wrapping like a text.
class Dummy final : public QWidget
{
public:
    Dummy(QSize natural, bool wraps = false)
        : m_natural(natural)
        , m_wraps(wraps)
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // The size policy and hasHeightForWidth() are given the same answer, so a layout gets it
        // whichever one it consults.
        policy.setHeightForWidth(wraps);
        setSizePolicy(policy);
    }
    QSize sizeHint() const override { return m_natural; }
    // Far below the natural sizes used here, so the minimum does not stop a layout from holding
    // the widget narrower.
    QSize minimumSizeHint() const override { return {10, 10}; }
    bool hasHeightForWidth() const override { return m_wraps; }
    int heightForWidth(int width) const override
    {
        // Integer division rounded up: a natural width of 400 held at 300 gives (400 + 299) / 300
        // = 2 lines, so 40 px for a height of 20. A width of zero would divide by zero.
        return m_natural.height() * ((m_natural.width() + width - 1) / width);
    }

private:
    QSize m_natural;
    bool m_wraps;
};

// 8 px between the children of a row, 6 px between those of a column, and no spreading.
const RowOrColumnSpacing packed{8, 6, false};
} // namespace

TEST(RowOrColumnTest, ARowWhenTheNaturalWidthsFitWithinHalfAPixel)
{
    const std::vector<LayoutChild> three = {box(100, 30), box(100, 24), box(100, 30)};
    struct Case
    {
        std::optional<qreal> width;
        QSizeF size;
    };
    // The row needs 3 × 100 + 2 × 8 = 316. At 316.4 it still reports 316, at 315 it becomes a
    // column 96 high, and with no width given it stays a row.
    const std::vector<Case> cases = {
        {316, {316, 30}},
        {316.4, {316, 30}},
        {315, {100, 30 * 2 + 24 + 2 * 6}},
        {std::nullopt, {316, 30}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rowOrColumnSize(three, c.width, packed), c.size) << c.width.value_or(-1);
    }
    // Placement: packed from the left, centred vertically in the row.
    const std::vector<QRectF> row = rowOrColumnPlacement(three, QRectF(10, 20, 316.4, 40), packed);
    // Centring is within the row's own height of 30, not the 40 offered: the 24 px child sits at
    // 20 + (30 - 24) / 2 = 23.
    EXPECT_EQ(row[0], QRectF(10, 20, 100, 30));
    EXPECT_EQ(row[1], QRectF(118, 23, 100, 24));
    EXPECT_EQ(row[2], QRectF(226, 20, 100, 30));
    const std::vector<QRectF> column = rowOrColumnPlacement(three, QRectF(10, 20, 315, 200), packed);
    // Each child starts 6 px below the one before: 20, then 20 + 30 + 6 = 56, then 56 + 24 + 6 =
    // 86.
    EXPECT_EQ(column[0], QRectF(10, 20, 100, 30));
    EXPECT_EQ(column[1], QRectF(10, 56, 100, 24));
    EXPECT_EQ(column[2], QRectF(10, 86, 100, 30));
}

TEST(RowOrColumnTest, SpreadTakesTheWholeWidthAndPutsTheLastChildOnTheRightEdge)
{
    const RowOrColumnSpacing spread{8, 6, true};
    const std::vector<LayoutChild> chips = {box(80, 20), box(60, 20)};
    // Packed, these chips would take 80 + 8 + 60 = 148. Spread, they report the full 400 and the
    // spare width goes between them.
    EXPECT_EQ(rowOrColumnSize(chips, 400, spread), QSizeF(400, 20));
    const std::vector<QRectF> placed = rowOrColumnPlacement(chips, QRectF(0, 0, 400, 20), spread);
    EXPECT_EQ(placed[0].left(), 0);
    EXPECT_EQ(placed[1].right(), 400);

    const std::vector<LayoutChild> one = {box(80, 20)};
    EXPECT_EQ(rowOrColumnSize(one, 400, spread), QSizeF(400, 20));
    // A lone child is both first and last; it stays on the left edge.
    EXPECT_EQ(rowOrColumnPlacement(one, QRectF(0, 0, 400, 20), spread)[0].left(), 0);
    // In a column, spread still reports the whole width.
    EXPECT_EQ(rowOrColumnSize({box(150, 20), box(150, 20)}, 200, spread).width(), 200);
}

TEST(RowOrColumnTest, NoChildrenTakeNoHeight)
{
    // With no children there is no gap to count either, so the width must not fall below zero.
    // Spread still claims the width it was given, and no height.
    EXPECT_EQ(rowOrColumnSize({}, 300, packed), QSizeF(0, 0));
    EXPECT_EQ(rowOrColumnSize({}, std::nullopt, packed), QSizeF(0, 0));
    EXPECT_EQ(rowOrColumnSize({}, 300, RowOrColumnSpacing{8, 6, true}), QSizeF(300, 0));
}

TEST(RowOrColumnTest, InAColumnALongCaptionWrapsAndTheOthersKeepTheirWidth)
{
    const std::vector<LayoutChild> children = {box(120, 30), caption(500)};
    // Side by side they would need 120 + 8 + 500 = 628, so at 200 they stack. The caption wraps
    // onto three lines of 20.
    const QSizeF size = rowOrColumnSize(children, 200, packed);
    EXPECT_EQ(size, QSizeF(200, 30 + 6 + 60));
    const std::vector<QRectF> placed = rowOrColumnPlacement(children, QRectF(0, 0, 200, 200), packed);
    EXPECT_EQ(placed[0].size(), QSizeF(120, 30));
    EXPECT_EQ(placed[1], QRectF(0, 36, 200, 60));

    // An even column gives every child the widest one's width, held to the column's.
    const RowOrColumnSpacing even{8, 6, false, true};
    // In a row these would need 278, more than 200. In the even column the 120 px box is widened
    // to 150, or to 140 when that is all there is.
    const std::vector<LayoutChild> choices = {box(120, 30), box(150, 30)};
    EXPECT_EQ(rowOrColumnSize(choices, 200, even), QSizeF(150, 66));
    EXPECT_EQ(rowOrColumnPlacement(choices, QRectF(0, 0, 200, 100), even)[0], QRectF(0, 0, 150, 30));
    EXPECT_EQ(rowOrColumnPlacement(choices, QRectF(0, 0, 140, 100), even)[0], QRectF(0, 0, 140, 30));
}

TEST(RowOrColumnTest, TheLayoutPlacesRealWidgets)
{
    QWidget host;
    auto* layout = new RowOrColumn(packed, &host);
    auto* a = new Dummy({100, 30});
    auto* b = new Dummy({100, 30});
    auto* note = new Dummy({400, 20}, true);
    layout->addWidget(a);
    layout->addWidget(b);
    EXPECT_EQ(layout->sizeHint(), QSize(208, 30));
    layout->setGeometry(QRect(0, 0, 208, 30));
    EXPECT_EQ(b->geometry(), QRect(108, 0, 100, 30));
    layout->addWidget(note);
    // At 616 the three just fit in a row: 100 + 8 + 100 + 8 + 400. At 300 they stack, and the note
    // takes two lines.
    EXPECT_EQ(layout->heightForWidth(616), 30);
    EXPECT_EQ(layout->heightForWidth(300), 30 + 6 + 30 + 6 + 40);
    layout->setGeometry(QRect(0, 0, 300, 200));
    EXPECT_EQ(b->geometry(), QRect(0, 36, 100, 30));
    EXPECT_EQ(note->geometry(), QRect(0, 72, 300, 40));
}

TEST(FirstThatFitsTest, ShowsTheFirstAlternativeThatFitsOrNothing)
{
    const std::vector<qreal> labels = {240, 90};
    EXPECT_EQ(firstThatFits(labels, 300), 0u);
    EXPECT_EQ(firstThatFits(labels, 240.5), 0u);
    // One pixel short rules out the first label and the second is taken. With no width given
    // nothing is ruled out, so the first wins; an empty list has no answer.
    EXPECT_EQ(firstThatFits(labels, 239), 1u);
    EXPECT_EQ(firstThatFits(labels, 80), std::nullopt);
    EXPECT_EQ(firstThatFits(labels, std::nullopt), 0u);
    EXPECT_EQ(firstThatFits({}, 300), std::nullopt);
    EXPECT_EQ(firstThatFits({}, std::nullopt), std::nullopt);

    QWidget host;
    auto* layout = new FirstThatFits(&host);
    auto* longLabel = new Dummy({240, 20});
    auto* shortLabel = new Dummy({90, 16});
    layout->addWidget(longLabel);
    layout->addWidget(shortLabel);
    EXPECT_EQ(layout->sizeHint(), QSize(240, 20));
    layout->setGeometry(QRect(0, 0, 150, 30));
    // The chosen label keeps its natural size and is centred in the height: (30 - 16) / 2 = 7. The
    // other gets an empty rectangle, and so do both when neither fits.
    EXPECT_EQ(shortLabel->geometry(), QRect(0, 7, 90, 16));
    EXPECT_TRUE(longLabel->geometry().isEmpty());
    // The height is that of the alternative shown at this width, not of the tallest one.
    EXPECT_EQ(layout->heightForWidth(150), 16);
    layout->setGeometry(QRect(0, 0, 60, 30));
    EXPECT_TRUE(shortLabel->geometry().isEmpty());
    EXPECT_TRUE(longLabel->geometry().isEmpty());
    EXPECT_EQ(layout->heightForWidth(60), 0);
}

// A box that keeps its heights per width gives, after each change inside it, the heights a plain box of the
// same children gives.
TEST(HeightKeepingBoxTest, KeptHeightsFollowEveryChangeOfItsChildren)
{
    struct Column
    {
        QWidget host;
        QLabel* first;
        QLabel* second;
    };
    // Fills both columns with the same labels, so the layout is their one difference. Word wrap
    // makes the heights depend on the width. The layout already belongs to the host, which
    // therefore takes ownership of the labels.
    const auto fill = [](Column& column, QBoxLayout* layout) {
        layout->setContentsMargins(0, 0, 0, 0);
        column.first = new QLabel(QStringLiteral("Deux paniers garnis et une bouteille de vin"));
        column.second = new QLabel(QStringLiteral("don · Boulangerie Martin"));
        for (QLabel* label : {column.first, column.second}) {
            label->setWordWrap(true);
            layout->addWidget(label);
        }
    };
    Column kept;
    fill(kept, new KeptVBoxLayout(&kept.host));
    Column plain;
    fill(plain, new QVBoxLayout(&plain.host));
    const auto expectSameHeights = [&](const char* step) {
        // The width 60 comes back at the end, after others, so a height kept from the first
        // request is compared again.
        for (int width : {60, 200, 500, 60}) {
            EXPECT_EQ(kept.host.layout()->heightForWidth(width), plain.host.layout()->heightForWidth(width))
                << step << " at " << width;
            EXPECT_EQ(kept.host.layout()->minimumHeightForWidth(width),
                      plain.host.layout()->minimumHeightForWidth(width))
                << step << " at " << width;
        }
    };
    expectSameHeights("first");
    // The changes add up: the text stays tripled while the later steps run, so each step is
    // checked on top of the ones before it.
    const std::vector<std::pair<const char*, std::function<void(Column&)>>> changes{
        {"longer text",
         [](Column& c) {
             c.first->setText(c.first->text().repeated(3));
         }},
        {"hidden child",
         [](Column& c) {
             c.second->hide();
         }},
        {"shown again",
         [](Column& c) {
             c.second->show();
         }},
        {"added child",
         [](Column& c) {
             c.host.layout()->addWidget(new QLabel(QStringLiteral("1 produit")));
         }},
        {"spacing",
         [](Column& c) {
             static_cast<QBoxLayout*>(c.host.layout())->setSpacing(20);
         }},
        {"margins",
         [](Column& c) {
             c.host.layout()->setContentsMargins(8, 8, 8, 8);
         }},
    };
    // No events are processed between a change and the comparison, so the kept heights must be
    // dropped by the change itself, not by a later layout pass.
    for (const auto& [step, change] : changes) {
        change(kept);
        change(plain);
        expectSameHeights(step);
    }
}
