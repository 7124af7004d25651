#include "views/prepare/ClampedLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <QTransform>

ClampedLabel::ClampedLabel(int maxLines, QWidget* parent)
    : QWidget(parent)
    , m_maxLines(std::max(1, maxLines))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Its margins are asked at every measure: only its own, without a walk up to the window for a screen's
    // safe area, which a desktop window has none of.
    setAttribute(Qt::WA_ContentsMarginsRespectsSafeArea, false);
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
    // Layouts ask at several widths in turn; the widths the text fits need no layout of its lines.
    if (width >= advance()) {
        m_fits = Laid{width, {{m_text}, false}};
        return m_fits;
    }
    for (const Laid& laid : m_laid) {
        if (laid.width == width) {
            return laid;
        }
    }
    Laid& laid = m_laid[m_nextLaid];
    m_nextLaid = (m_nextLaid + 1) % m_laid.size();
    laid = Laid{width, clampLines(m_text, font(), width, m_maxLines)};
    return laid;
}

int ClampedLabel::advance() const
{
    if (m_advance < 0) {
        m_advance = QFontMetrics(font()).horizontalAdvance(m_text);
    }
    return m_advance;
}

int ClampedLabel::lineSpacing() const
{
    if (m_lineSpacing < 0) {
        m_lineSpacing = QFontMetrics(font()).lineSpacing();
    }
    return m_lineSpacing;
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
    const int inner = innerWidth(width());
    if (lineCount(inner) == 1 && inner >= advance()) {
        return false;
    }
    // One line too short is cut for sure; two or more may hold the text.
    return m_maxLines == 1 || laidOut(inner).shown.elided;
}

int ClampedLabel::lineCount(int width) const
{
    // A text wider than one line takes two at least: with two lines at most, no need to lay it out.
    if (width >= advance() || m_text.isEmpty()) {
        return 1;
    }
    if (m_maxLines <= 2) {
        return m_maxLines;
    }
    return static_cast<int>(std::max<qsizetype>(1, laidOut(width).shown.lines.size()));
}

int ClampedLabel::heightForWidth(int width) const
{
    const int lines = lineCount(innerWidth(width));
    const QMargins margins = contentsMargins();
    return lineSpacing() * lines + margins.top() + margins.bottom();
}

QSize ClampedLabel::sizeHint() const
{
    const QMargins margins = contentsMargins();
    return {advance() + 1 + margins.left() + margins.right(), lineSpacing() + margins.top() + margins.bottom()};
}

QSize ClampedLabel::minimumSizeHint() const
{
    const QMargins margins = contentsMargins();
    if (m_shortest < 0) {
        m_shortest = QFontMetrics(font()).horizontalAdvance(QStringLiteral("M…"));
    }
    return {m_shortest + margins.left() + margins.right(), lineSpacing() + margins.top() + margins.bottom()};
}

void ClampedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    const QFontMetrics metrics(font());
    const QRect inner = contentsRect();
    // Each line centred in its line's height, as a one-line text box would place it.
    int top = inner.top() + (metrics.lineSpacing() - metrics.height()) / 2;
    for (const QStaticText& line : paintedLines()) {
        painter.drawStaticText(inner.left(), top, line);
        top += metrics.lineSpacing();
    }
}

const std::vector<QStaticText>& ClampedLabel::paintedLines() const
{
    // A board repaints hundreds of these labels at each change: each line is shaped once, not at every paint.
    const QStringList lines = shownLines();
    if (lines != m_paintedFor) {
        m_paintedFor = lines;
        m_painted.clear();
        for (const QString& line : lines) {
            QStaticText& text = m_painted.emplace_back(line);
            text.setTextFormat(Qt::PlainText);
            text.prepare(QTransform(), font());
        }
    }
    return m_painted;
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
    m_laid.fill(Laid{});
    m_paintedFor.clear();
    m_painted.clear();
    m_advance = -1;
    m_lineSpacing = -1;
    m_shortest = -1;
    updateGeometry();
    update();
}

QString ClampedLabel::tooltipText() const
{
    // Not laid out yet: its width is none of the layout's.
    const bool cut = testAttribute(Qt::WA_Resized) && width() > 0 && elided();
    if (!cut) {
        return m_hint;
    }
    return m_hint.isEmpty() ? m_text : m_text + QLatin1Char('\n') + m_hint;
}

bool ClampedLabel::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        setToolTip(tooltipText());
    }
    return QWidget::event(event);
}
