/*
 * Turns the program into rows of text, then draws them as a three-column table on landscape pages.
 * programSheetParts() flattens parts, games, draw goals and prizes into plain rows;
 * programSheetPDF() hands these to a writer that keeps a cursor moving down the page and opens
 * another page when a row does not fit. Positions are in points from the lower-left corner, so the
 * cursor falls as rows are added, and the frame converts them when drawing.
 */
#include "documents/ProgramSheetDocument.h"

#include "documents/DocumentFont.h"
#include "documents/PdfFrame.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/GamePart.h"
#include "model/Prize.h"
#include "model/Target.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace
{
constexpr double pageWidth = PdfFrame::a4Landscape.width();
constexpr double pageHeight = PdfFrame::a4Landscape.height();
constexpr double u = PdfFrame::unitsPerPoint;
// The rows run from the bottom of the title row down to the bottom margin.
constexpr double rowsTop = pageHeight - 58 - 62;
// Rows have from 475 down to 56, which is 419 points: ten rows of the smallest height, with 19
// points left over.
constexpr double bottomMargin = 56;
constexpr double titleRowHeight = 62;
// The content column's 566 points less 8 on either side; the text therefore starts at 248 in
// row(). Heights are measured at this width, so it must match the box drawn.
constexpr double contentWidth = 550;
constexpr double smallestRowHeight = 40;
// Above and below the content of a row.
constexpr double rowPadding = 18;

// The three columns: lot number, draw goal, content.
struct Column
{
    double x;
    double width;
};
// The columns touch, each starting where the one before ends (36 + 44 = 80, 80 + 160 = 240), and
// the last ends at 806, 36 points from the right edge.
constexpr Column lotColumn{36, 44};
constexpr Column targetColumn{80, 160};
constexpr Column contentColumn{240, 566};

QString targetText(const QString& kindRaw)
{
    if (kindRaw == rawText(TargetKind::oneLine)) {
        return QStringLiteral("1");
    }
    if (kindRaw == rawText(TargetKind::twoLines)) {
        return QStringLiteral("2");
    }
    if (kindRaw == rawText(TargetKind::unlucky)) {
        return QStringLiteral("MALCHANCEUX");
    }
    // Any kind not matched above, an unknown raw value included, reads as a full card.
    return QStringLiteral("CARTON PLEIN");
}

void appendRows(const Target& target, std::vector<ProgramSheetRow>& rows)
{
    const QString kind = targetText(target.kindRaw());
    const std::vector<Prize*> prizes = target.sortedPrizes();
    if (prizes.empty()) {
        // A draw goal without prizes still takes a row, so that the host sees it has to be played.
        rows.push_back({QString(), kind, QStringLiteral("—")});
        return;
    }
    for (const Prize* prize : prizes) {
        const std::optional<qint64> number = prize->number();
        rows.push_back(
            {number ? QString::number(*number) : QString(), kind, prize->contentLines().join(QStringLiteral(" + "))});
    }
}

QString ordinalSuffix(qint64 number, bool capitals)
{
    if (number == 1) {
        return capitals ? QStringLiteral("ERE") : QStringLiteral("ère");
    }
    return capitals ? QStringLiteral("EME") : QStringLiteral("ème");
}

// Writes the pages one after the other, numbering them through the whole document.
class SheetWriter
{
public:
    explicit SheetWriter(PdfFrame& frame)
        : m_frame(frame)
    {}

    void part(const ProgramSheetPart& part)
    {
        // The page opens before the loop, so a part without rows still gets its title row. In the
        // loop the variable hides the method of the same name, hence `this->`.
        startPage(part.number);
        for (const ProgramSheetRow& row : part.rows) {
            this->row(part.number, row);
        }
    }

    void emptyProgram()
    {
        startPage(QStringLiteral("LOTO"));
        text(QRectF(36, 480, 770, 30),
             QStringLiteral("Aucune partie dans le programme."),
             ProgramSheetDocument::sheetAttributes(Qt::AlignLeft, 16, QFont::DemiBold));
    }

private:
    void text(const QRectF& box, const QString& text, const BoxTextStyle& style)
    {
        TextBox::draw(m_frame, box, text, style);
    }

    void startPage(const QString& header)
    {
        // The frame already opens its first page, so asking for one here at page 0 would leave a
        // blank sheet in front.
        if (m_page > 0) {
            m_frame.newPage();
        }
        ++m_page;
        const BoxTextStyle small = ProgramSheetDocument::sheetAttributes(Qt::AlignHCenter, 9, QFont::Normal);
        text(QRectF(0, pageHeight - 34, pageWidth, 14), header, small);
        text(QRectF(0, 22, pageWidth, 14), QStringLiteral("Page ") + QString::number(m_page), small);
        m_cursor = rowsTop;
    }

    void startPage(qint64 partNumber)
    {
        // Continuation pages come through here too, so each repeats the part's header and title
        // row.
        startPage(QString::number(partNumber) + ordinalSuffix(partNumber, true) + QStringLiteral(" PARTIE LOTO"));
        strokeBoxes(rowsTop, titleRowHeight);
        partTitle(partNumber);
    }

    // `bottom` is the lower edge in points, and neighbouring boxes share their edges.
    void strokeBoxes(double bottom, double height)
    {
        QPainter& painter = m_frame.painter();
        painter.save();
        painter.setPen(QPen(Qt::black, 1 * u));
        painter.setBrush(Qt::NoBrush);
        for (const Column& column : {lotColumn, targetColumn, contentColumn}) {
            painter.drawRect(m_frame.toDevice(QRectF(column.x, bottom, column.width, height)));
        }
        painter.restore();
    }

    // "1ère PARTIE", the ordinal raised as an exponent, centred in the content column of the title row.
    void partTitle(qint64 number)
    {
        const QFont large = documentFont(26, QFont::Bold);
        const QFont small = documentFont(15, QFont::Bold);
        constexpr double raise = 11;
        const QFontMetricsF largeMetrics(large, m_frame.device());
        const QFontMetricsF smallMetrics(small, m_frame.device());
        const struct
        {
            QString text;
            const QFont& font;
            const QFontMetricsF& metrics;
            double baselineOffset;
        } runs[] = {{QString::number(number), large, largeMetrics, 0},
                    {ordinalSuffix(number, false), small, smallMetrics, raise},
                    {QStringLiteral(" PARTIE"), large, largeMetrics, 0}};
        double width = 0;
        double ascent = 0;
        double descent = 0;
        // Metrics come in device units, so they are divided by `u` to give points. A raised run
        // reaches higher above the common baseline and less far below it, which is why its offset
        // is added to the ascent and taken from the descent.
        for (const auto& run : runs) {
            width += run.metrics.horizontalAdvance(run.text) / u;
            ascent = std::max(ascent, run.metrics.ascent() / u + run.baselineOffset);
            descent = std::max(descent, run.metrics.descent() / u - run.baselineOffset);
        }
        double x = contentColumn.x + contentColumn.width / 2 - width / 2;
        // Centres the text's full height in the title row. With ascent 24 and descent 6 the middle
        // is 475 + 31 = 506 and the baseline 506 - 15 + 6 = 497, so the text spans 491 to 521.
        const double baseline = rowsTop + titleRowHeight / 2 - (ascent + descent) / 2 + descent;
        QPainter& painter = m_frame.painter();
        painter.save();
        painter.setPen(Qt::black);
        for (const auto& run : runs) {
            painter.setFont(run.font);
            painter.drawText(m_frame.toDevice(QPointF(x, baseline + run.baselineOffset)), run.text);
            x += run.metrics.horizontalAdvance(run.text) / u;
        }
        painter.restore();
    }

    void row(qint64 partNumber, const ProgramSheetRow& row)
    {
        const BoxTextStyle contentStyle = ProgramSheetDocument::sheetAttributes(Qt::AlignHCenter, 11, QFont::Normal);
        // The height is rounded up before the padding is added: 30.2 points of text become 31, and
        // the row 49. Text of 14 points would need 32 and gets the minimum of 40.
        double contentHeight = std::ceil(TextBox::height(m_frame, row.content, contentStyle, contentWidth));
        double height = std::max(contentHeight + rowPadding, smallestRowHeight);
        // Only a page that already holds a row gives way to a new one: a row taller than a whole page would
        // find no more room on the next.
        if (m_cursor - height < bottomMargin && m_cursor < rowsTop) {
            startPage(partNumber);
        }
        // Tested again because startPage() has put the cursor back to the top. A row still too
        // tall takes what is left, 419 points on a fresh page, and its text at most 401.
        if (m_cursor - height < bottomMargin) {
            height = m_cursor - bottomMargin;
            contentHeight = std::min(contentHeight, height - rowPadding);
        }
        const double bottom = m_cursor - height;
        strokeBoxes(bottom, height);
        text(QRectF(44, bottom + (height - 16) / 2, 32, 18),
             row.lot,
             ProgramSheetDocument::sheetAttributes(Qt::AlignLeft, 13, QFont::Normal));
        // The size test tells the digits "1" and "2", set at 16 points, from the worded goals, set
        // at 15.
        text(QRectF(targetColumn.x, bottom + (height - 18) / 2, targetColumn.width, 20),
             row.target,
             ProgramSheetDocument::sheetAttributes(Qt::AlignHCenter, row.target.size() <= 2 ? 16 : 15, QFont::Normal));
        text(QRectF(248, bottom + (height - contentHeight) / 2, contentWidth, contentHeight + 2),
             row.content,
             contentStyle);
        // The next row starts at this row's lower edge, so the boxes join without a gap.
        m_cursor = bottom;
    }

    PdfFrame& m_frame;
    int m_page = 0;
    double m_cursor = rowsTop;
};
} // namespace

std::vector<ProgramSheetPart> ProgramSheetDocument::programSheetParts(const GameNight& night)
{
    std::vector<ProgramSheetPart> parts;
    for (const GamePart* part : night.sortedParts()) {
        ProgramSheetPart sheetPart{part->number(), {}};
        for (const Game* game : part->sortedGames()) {
            if (game->statusRaw() == rawText(GameStatus::notPlayed)) {
                // Skipping the game here leaves its part in the list, even when no other game
                // gives it rows.
                continue;
            }
            for (const Target* target : game->sortedTargets()) {
                appendRows(*target, sheetPart.rows);
            }
        }
        parts.push_back(std::move(sheetPart));
    }
    return parts;
}

QByteArray ProgramSheetDocument::programSheetPDF(const GameNight& night)
{
    PdfFrame frame(PdfFrame::a4Landscape, QStringLiteral("Feuille de l’animateur — ") + night.title());
    if (!frame.isValid()) {
        return {};
    }
    SheetWriter writer(frame);
    const std::vector<ProgramSheetPart> parts = programSheetParts(night);
    // This covers a program with no parts at all; without it the document would be one blank page.
    if (parts.empty()) {
        writer.emptyProgram();
    }
    for (const ProgramSheetPart& part : parts) {
        writer.part(part);
    }
    return frame.finish();
}

BoxTextStyle ProgramSheetDocument::sheetAttributes(Qt::AlignmentFlag alignment, double pointSize, QFont::Weight weight)
{
    return {.pointSize = pointSize, .weight = weight, .colour = Qt::black, .alignment = alignment};
}
