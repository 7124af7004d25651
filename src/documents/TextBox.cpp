/*
 * Measures and draws wrapped text inside a box. Both public methods turn line breaks into line
 * separators and lay the text out with the same function, so a height measured first matches what
 * is drawn later. Layouts work in device units from y 0 downwards, while callers give points with
 * the origin at the lower left; the factor u and toDevice join the two.
 */
#include "documents/TextBox.h"

#include "documents/DocumentFont.h"
#include "documents/PdfFrame.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <memory>

namespace
{
constexpr double u = PdfFrame::unitsPerPoint;
// Heights are summed in floating point; a line that ends this close below the box still fits.
constexpr double fitTolerance = 0.01 * u;

QString withLineSeparators(const QString& text)
{
    QString prepared = text;
    // The pair goes first: replaced one character at a time, "\r\n" would give two breaks and an
    // empty line between them. QTextLayout breaks a line at the separator, not at "\n".
    prepared.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    prepared.replace(QLatin1Char('\n'), QChar::LineSeparator);
    prepared.replace(QLatin1Char('\r'), QChar::LineSeparator);
    return prepared;
}

// Lays the text out on the frame's device, so that it measures what it draws. Lines are placed from y 0 down.
std::unique_ptr<QTextLayout>
layOut(PdfFrame& frame, const QString& text, const BoxTextStyle& style, double width, bool wraps = true)
{
    auto layout = std::make_unique<QTextLayout>(text, documentFont(style.pointSize, style.weight), frame.device());
    QTextOption option(style.alignment);
    option.setWrapMode(wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->beginLayout();
    double y = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(width * u);
        line.setPosition(QPointF(0, y));
        y += line.height() + style.lineSpacing * u;
    }
    layout->endLayout();
    return layout;
}

int visibleLineCount(const QTextLayout& layout, double boxHeight)
{
    int count = 1;
    while (count < layout.lineCount()) {
        const QTextLine line = layout.lineAt(count);
        if (line.y() + line.height() > boxHeight * u + fitTolerance) {
            break;
        }
        ++count;
    }
    return count;
}

// The rest of the text from the line on, as the style's cutRunsOn says, cut with "…" at the box's width.
QString elidedRest(PdfFrame& frame, const QString& text, const QTextLine& line, const BoxTextStyle& style, double width)
{
    QString rest = text.mid(line.textStart());
    if (style.cutRunsOn) {
        rest.replace(QChar::LineSeparator, u' ');
    } else if (const qsizetype paragraphEnd = rest.indexOf(QChar::LineSeparator); paragraphEnd >= 0) {
        // With "A", a break and "B", where A is the last line shown, this gives "A…" even though A
        // itself fits the width.
        rest = rest.left(paragraphEnd) + QChar(0x2026);
    }
    const QFontMetricsF metrics(documentFont(style.pointSize, style.weight), frame.device());
    return metrics.elidedText(rest, Qt::ElideRight, width * u);
}
} // namespace

double TextBox::height(PdfFrame& frame, const QString& text, const BoxTextStyle& style, double width)
{
    if (text.isEmpty()) {
        return 0;
    }
    const std::unique_ptr<QTextLayout> layout = layOut(frame, withLineSeparators(text), style, width);
    const QTextLine last = layout->lineAt(layout->lineCount() - 1);
    // Taken from the last line's own bottom, so the spacing added after it is not counted.
    return (last.y() + last.height()) / u;
}

void TextBox::draw(PdfFrame& frame, const QRectF& box, const QString& text, const BoxTextStyle& style)
{
    if (text.isEmpty()) {
        return;
    }
    const QString prepared = withLineSeparators(text);
    const std::unique_ptr<QTextLayout> layout = layOut(frame, prepared, style, box.width());
    const int visible = visibleLineCount(*layout, box.height());
    // The box's y is its lower edge, so its top edge, from which the lines hang, is y plus height.
    const QPointF topLeft = frame.toDevice(QPointF(box.left(), box.y() + box.height()));
    QPainter& painter = frame.painter();
    painter.save();
    painter.setPen(style.colour);
    for (int i = 0; i < visible - 1; ++i) {
        layout->lineAt(i).draw(&painter, topLeft);
    }
    const QTextLine last = layout->lineAt(visible - 1);
    if (visible == layout->lineCount()) {
        last.draw(&painter, topLeft);
    } else {
        const QString elided = elidedRest(frame, prepared, last, style, box.width());
        // The last line is laid out again from the elided text, without wrapping so that it stays
        // a single line, and drawn at the height of the line it replaces.
        const std::unique_ptr<QTextLayout> tail = layOut(frame, elided, style, box.width(), false);
        tail->lineAt(0).draw(&painter, topLeft + QPointF(0, last.y()));
    }
    painter.restore();
}
