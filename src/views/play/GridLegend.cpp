/*
 * Paints the legend as a row of swatches with texts, built from the labels on each paint. Fewer
 * than two labels collapse into one fixed item. itemTexts repeats the texts and order that
 * paintEvent uses, so both need the same change; it does not look at the width and also returns
 * items that were left out for lack of room.
 */
#include "views/play/GridLegend.h"

#include "hall/TargetDots.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/play/PlayTexts.h"

#include <QPainter>

namespace
{
constexpr int itemGap = 14;
constexpr int swatchGap = 6;
constexpr int lineHeight = 18;

QFont legendFont()
{
    return adminFont(12);
}
} // namespace

GridLegend::GridLegend(AdminThemed& look, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
{
    setObjectName(QStringLiteral("gridLegend"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(lineHeight);
    connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
}

void GridLegend::setTargetLabels(const QStringList& labels)
{
    m_labels = labels;
    update();
}

QStringList GridLegend::itemTexts() const
{
    // One label, like none, gives the fixed text: the label itself is not shown.
    QStringList texts = m_labels.size() < 2 ? QStringList{QStringLiteral("sorti (fond plein)")} : m_labels;
    texts << QStringLiteral("dans le bol") << QStringLiteral("dernier");
    return texts;
}

QSize GridLegend::sizeHint() const
{
    // 400 is only a wish: the Expanding policy lets a layout give more or less.
    return {400, lineHeight};
}

void GridLegend::paintEvent(QPaintEvent*)
{
    const AdminTheme& theme = m_look.theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(legendFont());
    const QFontMetricsF metrics(legendFont());
    const double middle = height() / 2.0;
    double x = 0;
    // One item: its swatch, then its text; what does not fit on the line is left out.
    auto item = [&](const QSizeF& swatch,
                    const QColor& fill,
                    const std::optional<QColor>& border,
                    int dots,
                    const QColor& dotColour,
                    const QString& text) {
        // A 50 px text beside a 12 px swatch takes 12 + 6 + 50 = 68, and the next item starts 14
        // further, at 82.
        const double width = swatch.width() + swatchGap + metrics.horizontalAdvance(text);
        // A skipped item leaves x as it was, so a shorter one after it may still be drawn.
        if (x + width > this->width()) {
            return;
        }
        const QRectF box(x, middle - swatch.height() / 2, swatch.width(), swatch.height());
        painter.setPen(border ? QPen(*border, 1) : Qt::NoPen);
        painter.setBrush(fill);
        // A 1 px border is centred on its path, so the box shrinks by half a pixel to keep its
        // outer size.
        painter.drawRoundedRect(border ? box.adjusted(0.5, 0.5, -0.5, -0.5) : box, 3, 3);
        if (dots > 0) {
            paintTargetDots(painter, box.center(), dots, dotColour, 2.5);
        }
        painter.setPen(theme.inkSecondary);
        const QRectF textBox(box.right() + swatchGap, 0, metrics.horizontalAdvance(text) + 1, height());
        painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, text);
        x += width + itemGap;
    };
    if (m_labels.size() < 2) {
        // With 0 dots the dot colour is not used.
        item({12, 12}, theme.primary, std::nullopt, 0, theme.onAccent, QStringLiteral("sorti (fond plein)"));
    } else {
        for (int position = 0; position < m_labels.size(); ++position) {
            const TargetStyle style = targetStyle(position, static_cast<int>(m_labels.size()), theme);
            item({18, 12}, style.fill, std::nullopt, style.dots, style.ink, m_labels.at(position));
        }
    }
    item({12, 12}, theme.surface, theme.borderStrong, 0, theme.ink, QStringLiteral("dans le bol"));
    item({12, 12}, theme.ball, theme.ink, 0, theme.ink, QStringLiteral("dernier"));
}
