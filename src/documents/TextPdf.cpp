#include "documents/TextPdf.h"

#include "documents/DocumentFont.h"
#include "documents/PdfFrame.h"
#include "documents/StyledText.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>
#include <memory>

namespace
{
// The text frame and the footer baseline, in PDF points (origin lower-left).
constexpr double frameLeft = 50;
constexpr double frameWidth = 495;
constexpr double frameTop = 792;
constexpr double frameBottom = 60;
constexpr double footerBaseline = 30;
constexpr double u = PdfFrame::unitsPerPoint;
// Qt reads tab positions in pixels of 96 per inch and scales them to the device itself.
constexpr double tabUnitsPerPoint = 96.0 / 72.0;

std::unique_ptr<QTextLayout> layOut(const StyledParagraph& paragraph, QPaintDevice* device)
{
    const ParagraphStyle& style = paragraph.style.paragraph;
    // A line separator (U+2028) in the text breaks the line within the paragraph.
    auto layout = std::make_unique<QTextLayout>(
        paragraph.text, documentFont(paragraph.style.pointSize, paragraph.style.weight), device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QList<QTextOption::Tab> tabs;
    for (double stop : style.tabStops) {
        tabs.append(QTextOption::Tab(stop * tabUnitsPerPoint, QTextOption::LeftTab));
    }
    option.setTabs(tabs);
    layout->setTextOption(option);
    layout->beginLayout();
    bool first = true;
    // An empty paragraph still makes one line, of its font's height. Lines are placed on their page when drawn.
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        const double indent = (first ? style.firstLineHeadIndent : style.headIndent) * u;
        line.setLeadingIncluded(true);
        line.setLineWidth(std::max(1.0, frameWidth * u - indent));
        line.setPosition(QPointF(indent, 0));
        first = false;
    }
    layout->endLayout();
    return layout;
}

// Draws the pages one after the other; a line that does not fit below the previous ones goes to the next page.
class PageWriter
{
public:
    PageWriter(PdfFrame& frame, const QString& title, bool showsCredit, const QImage& logo)
        : m_frame(frame)
        , m_title(title)
        , m_showsCredit(showsCredit)
        , m_logo(logo)
    {}

    void write(const QTextLayout& layout, const ParagraphStyle& style)
    {
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            const double height = line.height() * style.lineHeightMultiple;
            // A line taller than the whole frame still goes on a page of its own, so the loop always ends.
            if (m_y + height > bottom() && m_pageHasText) {
                nextPage();
            }
            // The extra height of a line height multiple goes above the text.
            line.draw(&m_frame.painter(), QPointF(frameLeft * u, m_y + height - line.height()));
            m_y += height;
            m_pageHasText = true;
        }
        m_y += style.paragraphSpacing * u;
    }

    void finishPage() { drawFooter(); }

private:
    static double top() { return (PdfFrame::a4Portrait.height() - frameTop) * u; }
    static double bottom() { return (PdfFrame::a4Portrait.height() - frameBottom) * u; }

    void nextPage()
    {
        drawFooter();
        m_frame.newPage();
        ++m_page;
        m_y = top();
        m_pageHasText = false;
    }

    void drawFooter()
    {
        QPainter& painter = m_frame.painter();
        painter.save();
        drawFooterLines(painter);
        painter.restore();
    }

    void drawFooterLines(QPainter& painter)
    {
        const QFont font = documentFont(9);
        painter.setFont(font);
        painter.setPen(QColor::fromRgbF(0.5, 0.5, 0.5));
        painter.drawText(m_frame.toDevice(QPointF(frameLeft, footerBaseline)),
                         m_title + QStringLiteral(" — page ") + QString::number(m_page));
        if (!m_showsCredit) {
            return;
        }
        const QString credit = PdfFrame::creditText();
        const double width = QFontMetricsF(font, m_frame.device()).horizontalAdvance(credit) / u;
        const double creditLeft = frameLeft + frameWidth - width;
        painter.drawText(m_frame.toDevice(QPointF(creditLeft, footerBaseline)), credit);
        if (!m_logo.isNull()) {
            // Lossless: a logo keeps its edges, and no JPEG encoder is loaded for it.
            painter.setRenderHint(QPainter::LosslessImageRendering);
            painter.drawImage(m_frame.toDevice(QRectF(creditLeft - 20, 25, 16, 16)), m_logo);
        }
    }

    PdfFrame& m_frame;
    QString m_title;
    bool m_showsCredit;
    QImage m_logo;
    int m_page = 1;
    double m_y = top();
    bool m_pageHasText = false;
};
} // namespace

QByteArray textPDF(const StyledText& text, const QString& title, bool showsCredit)
{
    return textPDF(text, title, showsCredit, showsCredit ? PdfFrame::appLogo() : QImage());
}

QByteArray textPDF(const StyledText& text, const QString& title, bool showsCredit, const QImage& logo)
{
    PdfFrame frame(PdfFrame::a4Portrait, title);
    if (!frame.isValid()) {
        return {};
    }
    frame.painter().setRenderHint(QPainter::SmoothPixmapTransform);
    PageWriter pages(frame, title, showsCredit, logo);
    for (const StyledParagraph& paragraph : text.paragraphs()) {
        const std::unique_ptr<QTextLayout> layout = layOut(paragraph, frame.device());
        frame.painter().setPen(paragraph.style.colour);
        pages.write(*layout, paragraph.style.paragraph);
    }
    pages.finishPage();
    return frame.finish();
}
