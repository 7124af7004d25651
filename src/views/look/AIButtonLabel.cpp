/*
 * Paints symbol, title, tag and optional badge in one centred row. sizeHint() adds up the same
 * widths and gaps that paintEvent() steps through with x, so a change to one has to be made in the
 * other. Font and text colour are the widget's own and so are set by its host, while the tag and
 * badge take theirs from the theme.
 */
#include "views/look/AIButtonLabel.h"

#include "hall/Symbols.h"
#include "views/look/AdminThemed.h"
#include "views/look/BetaBadge.h"

#include <QPainter>

namespace
{
constexpr int gap = 8;
const QString aiTag = QStringLiteral("IA");
} // namespace

AIButtonLabel::AIButtonLabel(
    AdminThemed& look, const QString& title, const QString& symbolName, bool beta, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_title(title)
    , m_symbol(symbolName)
    , m_beta(beta)
{
    setAccessibleName(accessibleText(title, beta));
    connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
}

QString AIButtonLabel::accessibleText(const QString& title, bool beta)
{
    return title + QStringLiteral(", fonction IA") + (beta ? QStringLiteral(", version bêta") : QString());
}

int AIButtonLabel::symbolSide() const
{
    // Qt reports a pixel size of -1 for a font set in points; 13 then takes its place, giving a
    // side of 15.
    return (font().pixelSize() > 0 ? font().pixelSize() : 13) + 2;
}

QSize AIButtonLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    // With a 13 px font, a title of 100 and a tag of 20, this is 15 + 8 + 100 + 8 + 20 = 151; a
    // badge of 34 makes it 193.
    int width = symbolSide() + gap + metrics.horizontalAdvance(m_title) + gap + tagSize(aiTag).width();
    if (m_beta) {
        width += gap + tagSize(BetaBadge::text()).width();
    }
    return {width, std::max({metrics.height(), symbolSide(), tagSize(aiTag).height()})};
}

void AIButtonLabel::paintEvent(QPaintEvent*)
{
    const AdminTheme& theme = m_look.theme();
    const QColor ink = palette().color(QPalette::ButtonText);
    QPainter painter(this);
    const QFontMetrics metrics(font());
    // Centred as a group in the space the button gives.
    int x = (width() - sizeHint().width()) / 2;
    drawSymbol(painter, m_symbol, QRectF(x, 0, symbolSide(), height()), font().pixelSize(), ink);
    x += symbolSide() + gap;
    painter.setFont(font());
    painter.setPen(ink);
    const int titleWidth = metrics.horizontalAdvance(m_title);
    painter.drawText(QRect(x, 0, titleWidth, height()), Qt::AlignLeft | Qt::AlignVCenter, m_title);
    x += titleWidth + gap;
    const QSize tag = tagSize(aiTag);
    paintTag(painter, QPoint(x, (height() - tag.height()) / 2), aiTag, theme.onAccent, theme.aiInk);
    if (m_beta) {
        x += tag.width() + gap;
        BetaBadge::paint(painter, QPoint(x, (height() - tagSize(BetaBadge::text()).height()) / 2), theme);
    }
}
