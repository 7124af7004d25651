#pragma once

#include <QLayout>
#include <QList>
#include <QRectF>

#include <functional>
#include <optional>
#include <vector>

// One child as the adaptive layouts see it: its natural size, and its size when held to a narrower width
// (a long text wraps and grows in height).
struct LayoutChild
{
    QSizeF natural;
    std::function<QSizeF(qreal width)> sizeForWidth;
};

struct RowOrColumnSpacing
{
    qreal spacing = 8;       // between neighbours in a row
    qreal lineSpacing = 8;   // between neighbours in a column
    bool spread = false;     // take the whole width; in a row, the last child goes against the right edge
    bool evenColumn = false; // stacked, every child takes the widest one's width (within the column's)
};

// A width fits a limit up to half a pixel over it.
constexpr qreal layoutFitTolerance = 0.5;

// The size for a proposed width (none: as wide as the children like, always a row).
QSizeF rowOrColumnSize(const std::vector<LayoutChild>& children,
                       std::optional<qreal> width,
                       const RowOrColumnSpacing& spacing);
std::vector<QRectF>
rowOrColumnPlacement(const std::vector<LayoutChild>& children, const QRectF& bounds, const RowOrColumnSpacing& spacing);

// Lays its children in one row when their natural widths fit, else stacks them in a column, left-aligned,
// where a child too wide for the column is held to its width. Measures its children afresh at every pass.
class RowOrColumn final : public QLayout
{
    Q_OBJECT

public:
    explicit RowOrColumn(const RowOrColumnSpacing& spacing, QWidget* parent = nullptr);
    ~RowOrColumn() override;
    Q_DISABLE_COPY_MOVE(RowOrColumn)

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(m_items.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

private:
    std::vector<QLayoutItem*> shownItems() const;
    std::vector<LayoutChild> children() const;

    RowOrColumnSpacing m_spacing;
    QList<QLayoutItem*> m_items;
};

// The natural size and narrowed size of a layout item, as the adaptive layouts measure them.
LayoutChild layoutChild(const QLayoutItem& item);
