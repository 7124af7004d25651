#include "views/prepare/ClampedLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

ClampedLabel::ClampedLabel(int maxLines, QWidget* parent)
    : QWidget(parent)
    , m_maxLines(std::max(1, maxLines))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ClampedLabel::setText(const QString& text)
{
    if (text == m_text) {
        return;
    }
    m_text = text;
    setAccessibleName(text);
    forget();
}

void ClampedLabel::setHint(const QString& hint)
{
    m_hint = hint;
    refreshTooltip();
}

ClampedLines clampLines(const QString& text, const QFont& font, int width, int maxLines)
{
    ClampedLines clamped;
    const QFontMetrics metrics(font);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (clamped.lines.size() == maxLines - 1) {
            // The last line takes the rest, cut to the width with an ellipsis.
            const QString rest = text.mid(line.textStart()).simplified();
            const QString shown = metrics.elidedText(rest, Qt::ElideRight, width);
            clamped.elided = shown != rest;
            clamped.lines << shown;
            break;
        }
        clamped.lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return clamped;
}

const ClampedLabel::Laid& ClampedLabel::laidOut(int width) const
{
    if (width != m_laid.width) {
        m_laid = Laid{width, clampLines(m_text, font(), width, m_maxLines)};
    }
    return m_laid;
}

int ClampedLabel::innerWidth(int width) const
{
    const QMargins margins = contentsMargins();
    return width - margins.left() - margins.right();
}

QStringList ClampedLabel::shownLines() const
{
    return laidOut(innerWidth(width())).shown.lines;
}

bool ClampedLabel::elided() const
{
    return laidOut(innerWidth(width())).shown.elided;
}

int ClampedLabel::heightForWidth(int width) const
{
    const qsizetype lines = std::max<qsizetype>(1, laidOut(innerWidth(width)).shown.lines.size());
    const QMargins margins = contentsMargins();
    return QFontMetrics(font()).lineSpacing() * static_cast<int>(lines) + margins.top() + margins.bottom();
}

QSize ClampedLabel::sizeHint() const
{
    const QMargins margins = contentsMargins();
    const int oneLine = QFontMetrics(font()).horizontalAdvance(m_text) + 1 + margins.left() + margins.right();
    return {oneLine, heightForWidth(oneLine)};
}

QSize ClampedLabel::minimumSizeHint() const
{
    const QMargins margins = contentsMargins();
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(QStringLiteral("M…")) + margins.left() + margins.right(),
            metrics.lineSpacing() + margins.top() + margins.bottom()};
}

void ClampedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    const QFontMetrics metrics(font());
    const QRect inner = contentsRect();
    int top = inner.top();
    for (const QString& line : shownLines()) {
        painter.drawText(
            QRect(inner.left(), top, inner.width(), metrics.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter, line);
        top += metrics.lineSpacing();
    }
}

void ClampedLabel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    refreshTooltip();
}

void ClampedLabel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::ContentsRectChange) {
        forget();
    }
}

void ClampedLabel::forget()
{
    m_laid = Laid{};
    updateGeometry();
    refreshTooltip();
    update();
}

void ClampedLabel::refreshTooltip()
{
    const bool cut = width() > 0 && elided();
    if (!cut) {
        setToolTip(m_hint);
    } else {
        setToolTip(m_hint.isEmpty() ? m_text : m_text + QLatin1Char('\n') + m_hint);
    }
}
