#pragma once

#include <QWidget>

class AdminThemed;
class QColor;
class QPainter;
class QRectF;
class QTimer;

// The small spinning indicator of busy buttons: eight spokes, the brightest one at `phase` (0 to 7).
void paintBusySpinner(QPainter& painter, const QRectF& box, const QColor& colour, int phase);

// A busy button's icon: its symbol, or the spinner in a 16 × 16 px frame while busy (read "En cours").
// Drawn in the widget's foreground colour, at the pixel size of its font.
class BusyIcon final : public QWidget
{
    Q_OBJECT

public:
    BusyIcon(AdminThemed& look, const QString& symbolName, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(BusyIcon)

    bool isBusy() const { return m_busy; }
    void setBusy(bool busy);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int symbolPixelSize() const;

    AdminThemed& m_look;
    QString m_symbol;
    bool m_busy = false;
    QTimer* m_spinTimer;
    int m_phase = 0;
};
