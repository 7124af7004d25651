/*
 * Paints a capsule button whose symbol and title are centred as one group. Colours come from the
 * style function, called with the current theme at each paint, so a theme change needs only a
 * repaint. The size hint and the painting use the same font, padding and gap; change them
 * together, or titles will be cut short or sit in too much space.
 */
#include "views/claim/ClaimButton.h"

#include "hall/Symbols.h"
#include "views/look/AdminThemed.h"

#include <QPainter>
#include <QPainterPath>

ClaimButton::ClaimButton(
    AdminThemed& look, const QString& symbol, const QString& title, Shape shape, Style style, QWidget* parent)
    : QAbstractButton(parent)
    , m_look(look)
    , m_symbol(symbol)
    , m_shape(std::move(shape))
    , m_style(std::move(style))
{
    setText(title);
    setAccessibleName(title);
    // The shape and style parameters have been moved from by now, so only the members may be read.
    setFont(m_shape.font);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
}

ClaimButton::Look ClaimButton::currentLook() const
{
    return m_style(m_look.theme());
}

double ClaimButton::opacity() const
{
    if (!isEnabled()) {
        return disabledOpacity;
    }
    return isDown() ? 0.8 : 1.0;
}

double ClaimButton::symbolSize() const
{
    // The symbol is as large as the title's font, whose size must be set in pixels: pixelSize()
    // returns -1 for one set in points.
    return m_symbol.isEmpty() ? 0 : m_shape.font.pixelSize();
}

QSize ClaimButton::sizeHint() const
{
    const double symbol = m_symbol.isEmpty() ? 0 : symbolSize() + m_shape.symbolGap;
    const double title = QFontMetricsF(m_shape.font).horizontalAdvance(text());
    // Rounding up keeps a fraction of a pixel from eliding the title. With padding 24, symbol 15,
    // gap 8 and a title of 100.2, the sum 171.2 becomes 172.
    return {qCeil(2 * m_shape.padding + symbol + title), m_shape.height};
}

void ClaimButton::paintEvent(QPaintEvent*)
{
    const Look look = currentLook();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity());
    const double inset = look.borderWidth / 2;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    const double radius = box.height() / 2;
    painter.setBrush(look.fill);
    painter.setPen(look.borderWidth > 0 ? QPen(look.border, look.borderWidth) : QPen(Qt::NoPen));
    painter.drawRoundedRect(box, radius, radius);

    const QFontMetricsF metrics(m_shape.font);
    const double symbol = symbolSize();
    const double gap = m_symbol.isEmpty() ? 0 : m_shape.symbolGap;
    // What is left for the title once padding, symbol and gap are taken; a longer title ends in an
    // ellipsis.
    const double room = width() - 2 * m_shape.padding - symbol - gap;
    const QString title = metrics.elidedText(text(), Qt::ElideRight, room);
    const double titleWidth = metrics.horizontalAdvance(title);
    double x = (width() - titleWidth - symbol - gap) / 2;
    const QRectF symbolBox(0, (height() - symbol) / 2, symbol, symbol);
    if (!m_symbol.isEmpty() && !m_shape.symbolAfter) {
        drawSymbol(painter, m_symbol, symbolBox.translated(x, 0), symbol, look.text);
        x += symbol + gap;
    }
    painter.setPen(look.text);
    painter.setFont(m_shape.font);
    // The spare pixel leaves room for rounding in the measured width.
    painter.drawText(QRectF(x, 0, titleWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, title);
    x += titleWidth + gap;
    if (!m_symbol.isEmpty() && m_shape.symbolAfter) {
        drawSymbol(painter, m_symbol, symbolBox.translated(x, 0), symbol, look.text);
    }
}
