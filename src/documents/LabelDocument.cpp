#include "documents/LabelDocument.h"

#include "documents/PartnerStrips.h"
#include "documents/PdfFrame.h"
#include "documents/TextBox.h"
#include "documents/VoucherList.h"
#include "model/GameNight.h"
#include "model/Prize.h"
#include "model/Sponsors.h"

#include <cmath>

namespace
{
constexpr double pageHeight = PdfFrame::a4Landscape.height();
constexpr double cellWidth = PdfFrame::a4Landscape.width() / 2;
constexpr double cellHeight = pageHeight / 2;
constexpr int labelsPerPage = 4;
// Every text and strip starts 18 pt right of the cell's left edge.
constexpr double inset = 18;
constexpr double innerWidth = cellWidth - 2 * inset;
constexpr double largestContentSize = 14;
constexpr double smallestContentSize = 8;
constexpr double u = PdfFrame::unitsPerPoint;

const QColor labelGrey = QColor::fromRgbF(0.45, 0.45, 0.45);
const QColor borderGrey = QColor::fromRgbF(0.7, 0.7, 0.7);

double maxY(const QRectF& rect)
{
    return rect.y() + rect.height();
}

// Top left, top right, bottom left, bottom right.
QRectF cell(int position)
{
    const int column = position % 2;
    const int row = position / 2;
    return {column * cellWidth, pageHeight - (row + 1) * cellHeight, cellWidth, cellHeight};
}

BoxTextStyle contentStyle(double pointSize)
{
    return {.pointSize = pointSize, .alignment = Qt::AlignHCenter, .lineSpacing = pointSize * 0.25};
}

QString bottomLine(const PrizeVoucher& voucher)
{
    QString line = QStringLiteral("Partie ") + QString::number(voucher.game);
    if (voucher.subPart) {
        line += QStringLiteral(" · jeu ") + QString::number(*voucher.subPart);
    }
    return line + QStringLiteral(" · ") + label(voucher.target);
}

// Draws one label into its cell; the inputs shared by all labels of the document are read once.
class LabelPainter
{
public:
    LabelPainter(PdfFrame& frame, const GameNight& night, const Sponsors& sponsors)
        : m_frame(frame)
        , m_logos(PartnerStrips::partnerLogos(night, sponsors, true))
        , m_partners(sponsors.load(night.id()))
    {}

    void draw(const PrizeVoucher& voucher, const QRectF& k)
    {
        border(k);
        const double left = k.x() + inset;
        TextBox::draw(m_frame,
                      QRectF(left, maxY(k) - 30, innerWidth, 14),
                      QStringLiteral("LOTO"),
                      {.pointSize = 8, .colour = labelGrey, .alignment = Qt::AlignHCenter});
        TextBox::draw(m_frame,
                      QRectF(left, maxY(k) - 118, innerWidth, 80),
                      QStringLiteral("Lot ") + QString::number(voucher.number),
                      {.pointSize = 58, .weight = QFont::Bold, .alignment = Qt::AlignHCenter});
        const double contentBottom = strips(*voucher.prize, k);
        content(*voucher.prize, QRectF(left, contentBottom, innerWidth, maxY(k) - 148 - contentBottom));
        TextBox::draw(m_frame,
                      QRectF(left, k.y() + 16, innerWidth, 12),
                      bottomLine(voucher),
                      {.pointSize = 8, .colour = labelGrey, .alignment = Qt::AlignHCenter});
    }

private:
    // Each label has its own border, half a point inside its cell: neighbours' borders stand 1 pt apart.
    void border(const QRectF& k)
    {
        QPainter& painter = m_frame.painter();
        painter.save();
        constexpr double width = 0.6;
        QPen pen(borderGrey, width * u);
        // Qt counts dashes in line widths: 3 pt drawn, 3 pt left blank.
        pen.setDashPattern({3 / width, 3 / width});
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(m_frame.toDevice(k.adjusted(0.5, 0.5, -0.5, -0.5)));
        painter.restore();
    }

    // Draws the prize's strips, centred on one line, 34 pt above the cell's bottom; gives the lower edge of the
    // content box.
    double strips(const Prize& prize, const QRectF& k)
    {
        const std::vector<StripGroup> groups = VoucherList::stripGroups(prize, m_partners);
        if (groups.empty()) {
            return k.y() + 40;
        }
        const QRectF area(k.x() + inset,
                          k.y() + 34,
                          innerWidth,
                          PartnerStrips::stripBlockHeight(m_frame, groups, m_logos, innerWidth, true));
        PartnerStrips::drawStripRow(m_frame, groups, m_logos, Qt::AlignHCenter, area);
        return maxY(area) + 8;
    }

    // The largest size from 14 pt down that fits the box, point by point, never below 8 pt; hangs from the top.
    void content(const Prize& prize, const QRectF& box)
    {
        const QString text = prize.contentLines().join(QLatin1Char('\n'));
        double size = largestContentSize;
        while (size > smallestContentSize &&
               TextBox::height(m_frame, text, contentStyle(size), box.width()) > box.height()) {
            size -= 1;
        }
        const double height =
            std::min(std::ceil(TextBox::height(m_frame, text, contentStyle(size), box.width())), box.height());
        TextBox::draw(m_frame, QRectF(box.x(), maxY(box) - height, box.width(), height), text, contentStyle(size));
    }

    PdfFrame& m_frame;
    PartnerLogoMap m_logos;
    std::vector<Sponsor> m_partners;
};
} // namespace

QByteArray LabelDocument::labelsPDF(const GameNight& night, const Sponsors& sponsors)
{
    PdfFrame frame(PdfFrame::a4Landscape, QStringLiteral("Étiquettes des lots — ") + night.title());
    if (!frame.isValid()) {
        return {};
    }
    const std::vector<PrizeVoucher> vouchers = VoucherList::prizeVouchers(night);
    LabelPainter painter(frame, night, sponsors);
    if (vouchers.empty()) {
        TextBox::draw(
            frame, QRectF(50, 500, 700, 40), VoucherList::noPrizeText(), {.pointSize = 16, .weight = QFont::DemiBold});
    }
    for (std::size_t i = 0; i < vouchers.size(); ++i) {
        const int position = int(i % labelsPerPage);
        if (i > 0 && position == 0) {
            frame.newPage();
        }
        painter.draw(vouchers[i], cell(position));
    }
    return frame.finish();
}
