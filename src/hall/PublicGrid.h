#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QRectF>
#include <QSizeF>

#include <array>
#include <optional>
#include <set>
#include <vector>

class QPainter;
struct HallTheme;

// The board of the 90 numbers: 9 rows of 10, 1 to 10 on top. It marks exactly the numbers it is given;
// the caller leaves out a number the hall still holds back.
struct PublicGridCell
{
    int number = 0;
    QRectF rect; // before the latest cell's enlargement
    bool isLatest = false;
    bool isDrawn = false;
};

struct PublicGridLayout
{
    QSizeF size;
    double gap = 0;
    QSizeF cellSize;
    double cornerRadius = 0;
    double fontSize = 0;
    double latestOutline = 0;
    std::array<PublicGridCell, 90> cells{}; // cells[n − 1] shows n
    std::optional<int> latest;              // the number drawn enlarged above its neighbours

    static constexpr double latestScale = 1.12;
};

// Lengths come from the size itself: gap max(2, 0.006 w), cells (w − 9 gap) / 10 × (h − 8 gap) / 9 that fill
// it exactly. A latest number missing from `drawn` is still the latest.
PublicGridLayout layoutPublicGrid(const std::set<qint64>& drawn, std::optional<qint64> latest, const QSizeF& size);

// The places, in the grid, of the cells `after` shows otherwise than `before` (the latest one as enlarged); the
// whole grid when their sizes differ.
std::vector<QRectF> changedPublicGridCells(const PublicGridLayout& before, const PublicGridLayout& after);

// Paints the grid with its top-left corner at the painter's origin; with `only`, just the cells that reach into
// those places, over the background they lie on.
void paintPublicGrid(QPainter& painter,
                     const PublicGridLayout& layout,
                     const HallTheme& theme,
                     const std::vector<QRectF>* only = nullptr);

// The grid painted once into an image and drawn from it until its size, colours or place within a pixel change:
// ninety antialiased cells cost a 4K paint more than all the rest of the view. A number drawn or undone paints
// again only the cells it changed. The image is
// opaque, on the theme's background: its frame and a margin around it (for the latest cell) are painted over,
// so the grid must lie on that background with room around it, as in the game view.
class PublicGridImage final
{
public:
    PublicGridImage() = default;
    Q_DISABLE_COPY_MOVE(PublicGridImage)

    // As paintPublicGrid; a painter turned or scaled paints directly.
    void paint(QPainter& painter, const PublicGridLayout& layout, const HallTheme& theme);

private:
    void repaintChangedCells(const QPainter& painter,
                             const PublicGridLayout& layout,
                             const HallTheme& theme,
                             const QPointF& fraction);

    QByteArray m_key; // of the frame, the colours and the place within a pixel; the cells are in m_layout
    PublicGridLayout m_layout;
    QImage m_image;
    QPoint m_offset; // of the image's corner from the pixel that holds the grid's corner
};
