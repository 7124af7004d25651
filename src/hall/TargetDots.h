#pragma once

#include <QColor>
#include <QPointF>
#include <QWidget>

class QPainter;

// The marker that tells in which draw goal of the game a number came out: `count` filled circles of
// diameter `size`, spaced by 0.8 × size, in one row centred on a point. Nothing for a count of 0.
void paintTargetDots(QPainter& painter, const QPointF& centre, int count, const QColor& color, double size);
// The width of that row: count × size + (count − 1) × 0.8 × size; 0 for no dot.
double targetDotsWidth(int count, double size);

// The same marker as a widget, for the screens built of widgets (the play step's card check). It is
// decoration only: the numbers it sits beside say what it says.
class TargetDots final : public QWidget
{
    Q_OBJECT

public:
    explicit TargetDots(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(TargetDots)

    int count() const { return m_count; }
    void setCount(int count);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    double dotSize() const { return m_size; }
    void setDotSize(double size);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_count = 0;
    QColor m_color = Qt::black;
    double m_size = 6;
};
