#pragma once

#include "views/play/PaintedElements.h"
#include "views/play/PlayTexts.h"

#include <QWidget>

#include <functional>

class AdminThemed;

// The ninety numbers of the game: drawn ones filled by their draw goal, the latest as a ball marked
// "dernier", the others in the bowl. While the page hands it a pick action (manual drawing with nothing in
// the way), the numbers still in the bowl are buttons that draw themselves once. Each cell is an accessible
// element of its own.
class PlayGrid final : public QWidget, public PaintedElements
{
    Q_OBJECT

public:
    using PickAction = std::function<void(qint64 number)>;

    explicit PlayGrid(AdminThemed& look, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(PlayGrid)

    void setData(GridData data, PickAction onPick);
    const GridData& data() const { return m_data; }
    bool isPickable(qint64 number) const;

    // The side of one cell in a grid of this size: ten columns and nine rows with 8 px gaps.
    static double cellSide(const QSizeF& size);
    // The grid's own size: 10 wide to 9 high, fitted into the space offered.
    static QSizeF gridSize(const QSizeF& offered);
    QRectF cellRect(qint64 number) const;

    int paintedElementCount() const override { return 90; }
    PaintedElement paintedElement(int index) const override;

    QSize sizeHint() const override { return {820, 738}; }
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    // What new data changes of the grid drawn now: the cells whose state changed, or all of it.
    QRegion changedCells(const GridData& next, bool pickable) const;
    std::optional<qint64> numberAt(const QPointF& point) const;
    void paintCell(QPainter& painter, qint64 number) const;
    void pick(qint64 number) const;

    AdminThemed& m_look;
    GridData m_data;
    PickAction m_onPick;
    // The pickable cell the button went down on: a number is drawn only when it is also released there.
    std::optional<qint64> m_pressed;
};
