#include "documents/AttestationPage.h"

#include "documents/Attestation.h"
#include "documents/DocumentFont.h"
#include "documents/PdfFrame.h"
#include "documents/TextBox.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace
{
constexpr double u = PdfFrame::unitsPerPoint;
constexpr double margin = 60;
// The lowest the top of the signature block may come. Below it the block shrinks towards the bottom edge; here
// its box still keeps 60 points, room for a signature and the association's stamp.
constexpr double lowestSignatureTop = 144;

const QColor black = Qt::black;
const QColor grey = QColor::fromRgbF(0.4, 0.4, 0.4);
const QColor indigo = QColor::fromRgbF(0.09, 0.07, 0.33);
const QColor boxStroke = QColor::fromRgbF(0.6, 0.6, 0.6);

const BoxTextStyle bodyStyle{12.5, QFont::Normal, black};
const BoxTextStyle headingStyle{10, QFont::Bold, grey};
const BoxTextStyle textStyle{12, QFont::Normal, black};
const BoxTextStyle noteStyle{10.5, QFont::Normal, grey};
const BoxTextStyle cumulatedStyle{14, QFont::Bold, indigo};
const BoxTextStyle sourceStyle{9.5, QFont::Normal, grey};

// A box too small for its text shows the rest on its last line, line breaks read as spaces: a name in the header
// or under the signature is not cut short at a line break in it.
void drawText(PdfFrame& frame, const QString& text, BoxTextStyle style, const QRectF& rect)
{
    style.cutRunsOn = true;
    TextBox::draw(frame, rect, text, style);
}

// Lays the attestation out from the top of the page down, with a cursor in points from the bottom edge.
class PageLayout
{
public:
    PageLayout(PdfFrame& frame, const Attestation& attestation)
        : m_frame(frame)
        , m_a(attestation)
        , m_width(frame.pageBox().width())
        , m_height(frame.pageBox().height())
        , m_cursor(m_height - margin)
    {}

    void drawHeader(const QImage* logo)
    {
        if (logo) {
            drawLogo(*logo);
        }
        const double narrow = m_width - 280;
        drawFitted(QStringLiteral("ATTESTATION D’AFFICHAGE"),
                   {22, QFont::ExtraBold, indigo},
                   {margin, m_height - 86, narrow, 28});
        drawIn(QStringLiteral("Logo du partenaire pendant les entractes du loto"),
               {11, QFont::Normal, grey},
               {margin, m_height - 106, narrow, 16});
        double lineCursor = m_height - 130;
        for (int i = 0; i < m_a.identityLines.size(); ++i) {
            const bool isName = i == 0 && m_a.identityStartsWithName;
            lineCursor -= 14;
            drawIn(m_a.identityLines[i],
                   isName ? BoxTextStyle{11, QFont::DemiBold, black} : BoxTextStyle{10, QFont::Normal, grey},
                   {margin, lineCursor, narrow, 14});
        }
        m_cursor = std::min(lineCursor - 26, m_height - 170);
    }

    void drawStatement()
    {
        flow(m_a.body, bodyStyle, 22);
        flow(QStringLiteral("LE LOTO"), headingStyle, 6);
        flow(m_a.lotoText, textStyle, 22);
        flow(intermissionsHeading(), headingStyle, 6);
        if (m_a.intermissionLines.isEmpty()) {
            flow(QStringLiteral("Aucun entracte n’a eu lieu pendant ce loto : le logo n’a pas été affiché sur "
                                "l’écran de la salle."),
                 textStyle,
                 10);
        }
    }

    void drawIntermissionsAndEnd()
    {
        QStringList remaining = m_a.intermissionLines;
        bool freshPage = false;
        while (true) {
            const qsizetype count = linesOnThisPage(remaining, freshPage);
            flow(remaining.first(count).join(u'\n'), textStyle, 10);
            remaining.remove(0, count);
            if (remaining.isEmpty()) {
                break;
            }
            m_frame.newPage();
            m_cursor = m_height - margin;
            flow(intermissionsHeading(), headingStyle, 6);
            freshPage = true;
        }
        drawEnd();
    }

private:
    static QString intermissionsHeading() { return QStringLiteral("ENTRACTES (HORODATAGES DU JOURNAL DU LOTO)"); }

    double flowWidth() const { return m_width - 2 * margin; }

    // The height a flowing block takes: its text's, to the next whole point, and 2 more.
    double blockHeight(const QString& text, const BoxTextStyle& style) const
    {
        return std::ceil(TextBox::height(m_frame, text, style, flowWidth())) + 2;
    }

    void flow(const QString& text, const BoxTextStyle& style, double gap)
    {
        const double h = blockHeight(text, style);
        drawIn(text, style, {margin, m_cursor - h, flowWidth(), h});
        m_cursor -= h + gap;
    }

    // All the lines when the end of the attestation follows them with its signature block whole; otherwise as
    // many as fit above the bottom margin, at least one staying for the page that ends the attestation.
    qsizetype linesOnThisPage(const QStringList& lines, bool freshPage) const
    {
        if (lines.isEmpty() || endFitsBelow(m_cursor - blockHeight(lines.join(u'\n'), textStyle) - 10)) {
            return lines.size();
        }
        qsizetype count = lines.size() - 1;
        while (count > 0 && m_cursor - blockHeight(lines.first(count).join(u'\n'), textStyle) < margin) {
            --count;
        }
        // A page of its own cannot hold more: the lines go there all the same rather than never ending.
        return count == 0 && freshPage ? lines.size() : count;
    }

    // The blocks after the intermission lines, each with its gap, down to the place and date.
    double endHeight() const
    {
        double height = 0;
        if (m_a.rotationNote) {
            height += blockHeight(*m_a.rotationNote, noteStyle) + 10;
        }
        height += blockHeight(m_a.cumulatedTime, cumulatedStyle) + 6;
        height += m_a.minimumLine ? blockHeight(*m_a.minimumLine, textStyle) + 18 : 12;
        height += blockHeight(sourceNote(), sourceStyle) + 34;
        return height + blockHeight(m_a.placeAndDate, textStyle);
    }

    bool endFitsBelow(double cursor) const { return cursor - endHeight() - 30 >= lowestSignatureTop; }

    static QString sourceNote()
    {
        return QStringLiteral("Les horaires proviennent du journal du loto, enregistré automatiquement par "
                              "l’application Ludora au début et à la fin de chaque entracte. Pendant ces "
                              "périodes, l’écran de la salle affichait l’écran d’entracte avec les logos des "
                              "partenaires du loto.");
    }

    void drawEnd()
    {
        if (m_a.rotationNote) {
            flow(*m_a.rotationNote, noteStyle, 10);
        }
        flow(m_a.cumulatedTime, cumulatedStyle, 6);
        if (m_a.minimumLine) {
            flow(*m_a.minimumLine, textStyle, 18);
        } else {
            m_cursor -= 12;
        }
        flow(sourceNote(), sourceStyle, 34);
        const double h = blockHeight(m_a.placeAndDate, textStyle);
        drawIn(m_a.placeAndDate, textStyle, {margin, m_cursor - h, flowWidth(), h});
        drawSignature(std::min(250.0, m_cursor - h - 30));
    }

    void drawSignature(double top)
    {
        const double left = m_width - 310;
        drawFitted(QStringLiteral("Le président / La présidente de l’association"),
                   {10.5, QFont::DemiBold, black},
                   {left, top - 14, 250, 14});
        drawIn(m_a.presidentLine, {10.5, QFont::Normal, black}, {left, top - 34, 250, 14});
        const QRectF box(left, std::max(top - 164, 40.0), 250, std::min(top - 84, 120.0));
        QPainter& painter = m_frame.painter();
        painter.save();
        painter.setPen(QPen(boxStroke, 0.8 * u));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(m_frame.toDevice(box), 8 * u, 8 * u);
        painter.restore();
        drawIn(QStringLiteral("Signature et cachet"),
               {9, QFont::Normal, grey},
               {box.left() + 10, box.top() + box.height() - 20, box.width() - 20, 12});
    }

    void drawLogo(const QImage& logo)
    {
        const QSizeF size = PdfFrame::logoSize(logo, 70, 150);
        m_frame.drawImage(logo, {QPointF(m_width - margin - size.width(), m_height - margin - size.height()), size});
    }

    // A heading of this document on one line of the rectangle, made smaller when it would not hold there whole:
    // the document's typeface is wider than most.
    void drawFitted(const QString& text, BoxTextStyle style, const QRectF& rect)
    {
        const QFont font = documentFont(style.pointSize, style.weight);
        const double natural = QFontMetricsF(font, m_frame.device()).horizontalAdvance(text) / u;
        style.pointSize = std::min(style.pointSize, std::floor(style.pointSize * rect.width() / natural * 2) / 2);
        drawIn(text, style, rect);
    }

    void drawIn(const QString& text, const BoxTextStyle& style, const QRectF& rect)
    {
        drawText(m_frame, text, style, rect);
    }

    PdfFrame& m_frame;
    const Attestation& m_a;
    double m_width;
    double m_height;
    double m_cursor;
};
} // namespace

void AttestationPage::draw(PdfFrame& frame, const Attestation& attestation, const QImage* logo)
{
    PageLayout page(frame, attestation);
    page.drawHeader(logo);
    page.drawStatement();
    page.drawIntermissionsAndEnd();
}

void AttestationPage::drawNobody(PdfFrame& frame)
{
    drawText(frame,
             QStringLiteral("Aucun sponsor affiché pendant les entractes de ce loto."),
             {14, QFont::DemiBold, black},
             {margin, 760, frame.pageBox().width() - 2 * margin, 40});
}
