/*
 * Draws either a symbol or a spinner of fading spokes, depending on the busy flag. setBusy flips
 * the flag and starts or stops a timer whose ticks advance the phase, and paintEvent draws from
 * flag and phase. The spinner is a free function, so other widgets can paint it with a phase of
 * their own.
 */
#include "views/look/BusyIcon.h"

#include "hall/Symbols.h"
#include "views/look/AdminThemed.h"

#include <QPainter>
#include <QTimer>

#include <cmath>

namespace
{
constexpr int spinnerSide = 16;
constexpr int spinnerTickMs = 80;
constexpr int spokes = 8;
} // namespace

void paintBusySpinner(QPainter& painter, const QRectF& box, const QColor& colour, int phase)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = box.center();
    const qreal outer = std::min(box.width(), box.height()) / 2.0;
    const qreal inner = outer * 0.45;
    for (int i = 0; i < spokes; ++i) {
        // The spoke at the phase is the brightest; those behind it fade.
        const int behind = (phase - i + spokes) % spokes;
        QColor spoke = colour;
        // The alpha falls evenly from the full value at the phase to a quarter of it on the spoke
        // seven steps behind.
        spoke.setAlphaF(static_cast<float>(colour.alphaF() * (1.0 - 0.75 * behind / (spokes - 1))));
        QPen pen(spoke, outer * 0.28, Qt::SolidLine, Qt::RoundCap);
        painter.setPen(pen);
        // The quarter turn taken off puts spoke 0 at the top; as y grows downwards, higher numbers
        // follow clockwise.
        const qreal angle = 2.0 * M_PI * i / spokes - M_PI / 2.0;
        const QPointF direction(std::cos(angle), std::sin(angle));
        // The round cap reaches half a pen width past the end of the line, so the line stops short
        // by that much. In a 16 px box outer is 8 and the pen 2.24, so the line runs from 3.6 to
        // 6.88.
        painter.drawLine(centre + direction * inner, centre + direction * (outer - pen.widthF() / 2.0));
    }
    painter.restore();
}

BusyIcon::BusyIcon(AdminThemed& look, const QString& symbolName, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_symbol(symbolName)
    , m_spinTimer(new QTimer(this))
{
    m_spinTimer->setInterval(spinnerTickMs);
    connect(m_spinTimer, &QTimer::timeout, this, [this] {
        m_phase = (m_phase + 1) % spokes;
        update();
    });
}

void BusyIcon::setBusy(bool busy)
{
    if (m_busy == busy) {
        return;
    }
    m_busy = busy;
    setAccessibleName(busy ? QStringLiteral("En cours") : QString());
    // With animations off the spinner is still shown, but stays at its current phase.
    if (busy && m_look.animated()) {
        m_spinTimer->start();
    } else {
        m_spinTimer->stop();
    }
    // The size hint differs between the two states, so the layout has to ask for it again.
    updateGeometry();
    update();
}

int BusyIcon::symbolPixelSize() const
{
    // pixelSize() is -1 for a font sized in points; 13 then stands in.
    return font().pixelSize() > 0 ? font().pixelSize() : 13;
}

QSize BusyIcon::sizeHint() const
{
    if (m_busy) {
        return {spinnerSide, spinnerSide};
    }
    const int side = symbolPixelSize() + 2;
    return {side, side};
}

void BusyIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor colour = palette().color(foregroundRole());
    if (m_busy) {
        const QRectF frame(QPointF(0, 0), QSizeF(spinnerSide, spinnerSide));
        // Centred on the widget, which may be larger than the spinner's frame.
        paintBusySpinner(painter, frame.translated(rect().center() - frame.center()), colour, m_phase);
    } else {
        drawSymbol(painter, m_symbol, QRectF(rect()), symbolPixelSize(), colour);
    }
}
