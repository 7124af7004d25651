/*
 * Checks the 90-number grid in its two separate stages. layoutPublicGrid turns the drawn numbers,
 * the latest number and a size into plain geometry and flags, which the tests compare with worked
 * figures. paintPublicGrid then draws that layout into an in-memory image, where single pixels are
 * compared with the theme's colours. The painter has to be ended before the pixels are read, and
 * the layout has to be made for the same size as the area painted.
 */
#include "hall/PublicGrid.h"

#include "hall/HallTheme.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace
{
// Finds a cell by the number printed on it: number 1 sits at index 0 and number 90 at index 89.
// Pass 1 to 90, since 0 would wrap round to a huge index.
const PublicGridCell& cell(const PublicGridLayout& layout, int n)
{
    return layout.cells[static_cast<std::size_t>(n - 1)];
}

// Samples 15 % in from the left edge at mid height. In a cell 94.6 wide that is about 14 pixels
// in, clear of the digits in the middle.
QColor centreColour(const QImage& image, const QRectF& rect)
{
    // A corner of the cell, inside the fill and away from the number.
    return image.pixelColor(QPointF(rect.left() + rect.width() * 0.15, rect.center().y()).toPoint());
}
} // namespace

TEST(PublicGrid, SizesComeFromTheGridItself)
{
    struct Case
    {
        QSizeF size;
        double gap, cw, ch, radius, font, outline;
    };
    // The figures of the first row: nine gaps of 6 leave (1000 - 54) / 10 = 94.6 per column, and
    // eight gaps leave (450 - 48) / 9 = 44.667 per row. Radius, font and outline are then 0.18,
    // 0.66 and 0.09 of the cell height. The small sizes reach the limits: at 300 wide the gap
    // stops at 2 and the font is held to half the cell width, 14.1; at 100 × 50 the font stops at
    // 8 and the outline at 2.
    for (const Case& c : {Case{{1000, 450}, 6, 94.6, 44.667, 8.04, 29.48, 4.02},
                          Case{{800, 300}, 4.8, 75.68, 29.067, 5.232, 19.184, 2.616},
                          Case{{300, 300}, 2, 28.2, 31.556, 5.68, 14.1, 2.84},
                          Case{{100, 50}, 2, 8.2, 3.778, 0.68, 8, 2}}) {
        const PublicGridLayout layout = layoutPublicGrid({}, std::nullopt, c.size);
        SCOPED_TRACE(c.size.width());
        EXPECT_NEAR(layout.gap, c.gap, 1e-9);
        EXPECT_NEAR(layout.cellSize.width(), c.cw, 1e-3);
        EXPECT_NEAR(layout.cellSize.height(), c.ch, 1e-3);
        EXPECT_NEAR(layout.cornerRadius, c.radius, 1e-2);
        EXPECT_NEAR(layout.fontSize, c.font, 1e-2);
        EXPECT_NEAR(layout.latestOutline, c.outline, 1e-2);
        // The cells fill the size exactly.
        EXPECT_NEAR(cell(layout, 1).rect.left(), 0, 1e-9);
        EXPECT_NEAR(cell(layout, 1).rect.top(), 0, 1e-9);
        EXPECT_NEAR(cell(layout, 90).rect.right(), c.size.width(), 1e-9);
        EXPECT_NEAR(cell(layout, 90).rect.bottom(), c.size.height(), 1e-9);
    }
}

TEST(PublicGrid, NumbersRunTenARowFromTheTop)
{
    const PublicGridLayout layout = layoutPublicGrid({}, std::nullopt, {1000, 450});
    EXPECT_DOUBLE_EQ(cell(layout, 10).rect.top(), cell(layout, 1).rect.top());
    EXPECT_DOUBLE_EQ(cell(layout, 10).rect.right(), 1000);
    EXPECT_DOUBLE_EQ(cell(layout, 11).rect.left(), 0);
    EXPECT_GT(cell(layout, 11).rect.top(), cell(layout, 10).rect.bottom());
    EXPECT_DOUBLE_EQ(cell(layout, 90).rect.bottom(), 450);
    for (int n = 1; n <= 90; ++n) {
        EXPECT_EQ(cell(layout, n).number, n);
        EXPECT_FALSE(cell(layout, n).isDrawn || cell(layout, n).isLatest);
    }
    EXPECT_FALSE(layout.latest);
}

TEST(PublicGrid, TheLatestNumberIsDrawnAboveItsNeighboursEvenWhenMissingFromDrawn)
{
    const HallTheme& theme = HallTheme::dark();
    // The second set leaves out 3 although it is the latest number, so its highlight must not
    // depend on its being among the drawn ones.
    for (const std::set<qint64>& drawn : {std::set<qint64>{27, 3}, std::set<qint64>{27}}) {
        const PublicGridLayout layout = layoutPublicGrid(drawn, 3, {1000, 450});
        EXPECT_TRUE(cell(layout, 27).isDrawn);
        EXPECT_TRUE(cell(layout, 3).isLatest);
        EXPECT_EQ(layout.latest, 3);

        QImage image(1000, 450, QImage::Format_ARGB32);
        image.fill(theme.background);
        QPainter painter(&image);
        paintPublicGrid(painter, layout, theme);
        painter.end();
        EXPECT_EQ(centreColour(image, cell(layout, 27).rect), theme.drawnBackground);
        EXPECT_EQ(centreColour(image, cell(layout, 3).rect), theme.latestBackground);
        EXPECT_EQ(centreColour(image, cell(layout, 50).rect), theme.background);
        // Enlarged by 1.12, the latest cell covers the gap towards 4.
        const double gapX = cell(layout, 3).rect.right() + layout.gap / 2;
        // The cell gains 0.12 × 94.6 = 11.35 in width, about 5.7 on each side, while the middle of
        // the gap is 3 away. The gap after 4 is out of its reach and keeps the background.
        EXPECT_NE(image.pixelColor(QPointF(gapX, cell(layout, 3).rect.center().y()).toPoint()), theme.background);
        EXPECT_EQ(
            image.pixelColor(
                QPointF(cell(layout, 4).rect.right() + layout.gap / 2, cell(layout, 4).rect.center().y()).toPoint()),
            theme.background);
    }
}

TEST(PublicGrid, TheLatestNumberInACornerGrowsInwardsOnly)
{
    const HallTheme& theme = HallTheme::dark();
    const PublicGridLayout layout = layoutPublicGrid({90}, 90, {1000, 450});
    // The image leaves a magenta margin of 20 round the grid, which covers x 20 to 1019 and y 20
    // to 469. Paint spilling over the right or bottom edge would change the pixels at 1021 or 471.
    QImage image(1040, 490, QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    painter.fillRect(QRect(20, 20, 1000, 450), theme.background);
    painter.translate(20, 20);
    paintPublicGrid(painter, layout, theme);
    painter.end();
    const QRectF corner = cell(layout, 90).rect.translated(20, 20);
    // Nothing beyond the grid's frame, and the gap towards 89 covered.
    EXPECT_EQ(image.pixelColor(1021, static_cast<int>(corner.center().y())), QColor(Qt::magenta));
    EXPECT_EQ(image.pixelColor(static_cast<int>(corner.center().x()), 471), QColor(Qt::magenta));
    EXPECT_NE(image.pixelColor(static_cast<int>(corner.left() - layout.gap / 2), static_cast<int>(corner.center().y())),
              theme.background);
}

TEST(PublicGrid, AnEmptySizeLaysOutWithoutNaN)
{
    // Nine gaps of 2 in a width of 0 would give cells of -1.8, so the width is held at 0.
    const PublicGridLayout layout = layoutPublicGrid({1}, 1, {0, 0});
    EXPECT_DOUBLE_EQ(layout.gap, 2);
    EXPECT_DOUBLE_EQ(layout.cellSize.width(), 0);
    EXPECT_DOUBLE_EQ(layout.fontSize, 8);
    for (const PublicGridCell& c : layout.cells) {
        EXPECT_FALSE(std::isnan(c.rect.left()) || std::isnan(c.rect.top()));
    }
    // No pixel is compared here: painting cells without a width just has to run to its end.
    QImage image(1, 1, QImage::Format_ARGB32);
    QPainter painter(&image);
    paintPublicGrid(painter, layout, HallTheme::light());
}
