/*
 * Draws the prize vouchers of a loto, three to an A4 page, with dashed cut lines between them.
 * vouchersPDF lists the vouchers, builds one VoucherPainter holding what they share, and hands it
 * each voucher with its slot and, when the loto has a player code in use, its link. The painter
 * works inwards from the slot to the card and its content area, then lets the picture, QR code and
 * partner strips each take their room before the prize text is fitted into what remains.
 * Rectangles are in points with y as their lower edge.
 */
#include "documents/VoucherDocument.h"

#include "documents/DocumentFormats.h"
#include "documents/PartnerStrips.h"
#include "documents/PdfFrame.h"
#include "documents/PlayerCode.h"
#include "documents/QrCode.h"
#include "documents/TextBox.h"
#include "documents/VoucherLink.h"
#include "documents/VoucherList.h"
#include "model/Claim.h"
#include "model/DataLocation.h"
#include "model/FileName.h"
#include "model/GameNight.h"
#include "model/Prize.h"
#include "model/PrizeImages.h"
#include "model/Sponsors.h"

#include <QFileInfo>
#include <QPainterPath>

#include <cmath>
#include <optional>

namespace
{
constexpr double pageWidth = PdfFrame::a4Portrait.width();
constexpr double pageHeight = PdfFrame::a4Portrait.height();
constexpr double slotHeight = pageHeight / 3;
constexpr int vouchersPerPage = 3;
constexpr double u = PdfFrame::unitsPerPoint;
// The picture is stretched into a 90 pt square: 375 pixels print it at 300 dots per inch, so a photo from a
// camera does not swell the PDF.
constexpr int largestPictureSide = 375;

const QColor accent = QColor::fromRgbF(0.09, 0.07, 0.33);
const QColor grey = QColor::fromRgbF(0.4, 0.4, 0.4);
const QColor captionGrey = QColor::fromRgbF(0.25, 0.25, 0.25);

const QString handWrittenWinner = QStringLiteral("Gagnant : ………………………………………    Table : ………    N° carton : ………");

// The upper edge of a rectangle. QRectF calls y plus height its bottom, which reads upside down
// with the origin at the lower left.
double maxY(const QRectF& rect)
{
    return rect.y() + rect.height();
}

// The link of one voucher, in the two forms it is printed in.
struct QrLink
{
    // The first form is encoded in the QR code, the second is printed under it for people to read.
    QString url;
    QString text;
};

// Draws one voucher into its slot; the inputs shared by all vouchers of the document are read once.
class VoucherPainter
{
public:
    // Reads the logos and the partner list here, once for the whole document. The frame, night and
    // location are kept by reference and must outlive the painter.
    VoucherPainter(PdfFrame& frame, const GameNight& night, const Sponsors& sponsors, const DataLocation& location)
        : m_frame(frame)
        , m_night(night)
        , m_location(location)
        , m_dateText(frenchDayMonthYear(night.date()))
        , m_logos(PartnerStrips::partnerLogos(night, sponsors, true))
        , m_partners(sponsors.load(night.id()))
    {}

    // The order matters: textLeft, textWidth and lowerLimit are narrowed step by step by the
    // picture, the QR code and the strips, and contentText comes after them to use the room left
    // over.
    void draw(const PrizeVoucher& voucher, const QRectF& slot, const std::optional<QrLink>& link)
    {
        const QRectF card = slot.adjusted(36, 22, -36, -22);
        strokeCard(card);
        const QRectF content = card.adjusted(20, 14, -20, -14);
        header(voucher, content);
        // The header reaches down to 44 pt below the top of the content, which leaves a gap of 10
        // pt above the text.
        double textTop = maxY(content) - 54;
        double textLeft = content.x();
        if (picture(*voucher.prize, QRectF(content.x(), textTop - 90, 90, 90))) {
            // The 90 pt picture and a 14 pt gap.
            textLeft += 104;
        }
        double textWidth = content.right() - textLeft;
        if (link) {
            qrCorner(*link, content);
            // The QR caption is 140 pt wide; 12 pt more keep the text away from it.
            textWidth = content.right() - 152 - textLeft;
        }
        // The winner line's box ends 40 pt above the bottom of the content, so the text stops 8 pt
        // higher.
        double lowerLimit = content.y() + 48;
        const std::vector<StripGroup> groups = VoucherList::stripGroups(*voucher.prize, m_partners);
        if (!groups.empty()) {
            const QRectF area = stripArea(groups, link.has_value(), content, textLeft, textWidth);
            PartnerStrips::drawStripRow(m_frame, groups, m_logos, link ? Qt::AlignLeft : Qt::AlignRight, area);
            // With a link the strips lie under the text and raise its lower limit; without one
            // they stand to its right and take from its width instead.
            if (link) {
                lowerLimit = maxY(area) + 4;
            } else {
                textWidth -= area.width() + 12;
            }
        }
        contentText(*voucher.prize, textLeft, textTop, textWidth, textTop - lowerLimit, link ? 7.5 : 9);
        winnerLine(voucher, content);
        footer(content);
    }

private:
    void text(const QRectF& box,
              const QString& text,
              double size,
              QFont::Weight weight,
              const QColor& colour,
              Qt::Alignment alignment = Qt::AlignLeft)
    {
        TextBox::draw(m_frame, box, text, {size, weight, colour, alignment});
    }

    void strokeCard(const QRectF& card)
    {
        QPainter& painter = m_frame.painter();
        painter.save();
        QColor colour = accent;
        colour.setAlphaF(0.8);
        painter.setPen(QPen(colour, 1.5 * u));
        // Only the outline is drawn, so the card has no fill.
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(m_frame.toDevice(card), 14 * u, 14 * u);
        painter.restore();
    }

    void header(const PrizeVoucher& voucher, const QRectF& c)
    {
        const double top = maxY(c);
        text(QRectF(c.x(), top - 16, 260, 16),
             QStringLiteral("BON DE LOT · LOT ") + QString::number(voucher.number),
             11,
             QFont::Black,
             accent);
        text(QRectF(c.x(), top - 32, 300, 15),
             m_night.title() + QStringLiteral(" — ") + m_dateText,
             9.5,
             QFont::Normal,
             grey);
        text(QRectF(c.right() - 200, top - 26, 200, 26),
             QStringLiteral("Partie ") + QString::number(voucher.game),
             22,
             QFont::ExtraBold,
             accent,
             Qt::AlignRight);
        // A voucher for one part of a game also names that part, as in "Jeu 2 · " and the target's
        // label; otherwise the label stands alone.
        const QString targetLine = voucher.subPart
                                       ? VoucherDocument::voucherTargetLine(*voucher.subPart, voucher.target)
                                       : label(voucher.target);
        text(QRectF(c.right() - 200, top - 44, 200, 17), targetLine, 13, QFont::DemiBold, Qt::black, Qt::AlignRight);
    }

    // Whether the prize has a picture file: its place is kept even when the file cannot be decoded.
    bool picture(const Prize& prize, const QRectF& square)
    {
        const std::optional<QString>& name = prize.imageName();
        // The name is joined to the folder's path, so one that is not a bare file name counts as
        // no picture, and the text then starts at the left edge.
        if (!name || !isBareFileName(*name) ||
            !QFileInfo::exists(m_location.prizeImagesFolder(m_night.id()) + u'/' + *name)) {
            return false;
        }
        const std::optional<QImage> image = prizeImage(m_location, name, m_night.id());
        if (!image) {
            return true;
        }
        QPainter& painter = m_frame.painter();
        painter.save();
        QPainterPath clip;
        // Rounds the picture's corners; the restore below lifts the clip again for what is drawn
        // next.
        clip.addRoundedRect(m_frame.toDevice(square), 8 * u, 8 * u);
        painter.setClipPath(clip);
        const bool large = image->width() > largestPictureSide || image->height() > largestPictureSide;
        m_frame.drawImage(
            large
                ? image->scaled(largestPictureSide, largestPictureSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                : *image,
            square);
        painter.restore();
        return true;
    }

    void qrCorner(const QrLink& link, const QRectF& c)
    {
        const QRectF caption(c.right() - 140, c.y() + 44, 140, 20);
        text(caption,
             QStringLiteral("Gagnant ? Scannez-moi\n") + link.text,
             7.5,
             QFont::Medium,
             captionGrey,
             Qt::AlignHCenter);
        // A 72 pt square centred over the caption, 2 pt above it. The caption spans 44 to 64 pt
        // from the bottom of the content, so the code spans 66 to 138.
        drawQRCode(m_frame, link.url, QRectF(caption.center().x() - 36, maxY(caption) + 2, 72, 72));
    }

    // Under the content text beside the QR code; without one, in the lower right corner.
    QRectF stripArea(const std::vector<StripGroup>& groups, bool withLink, const QRectF& c, double left, double width)
    {
        if (withLink) {
            return {left, c.y() + 44, width, PartnerStrips::stripBlockHeight(m_frame, groups, m_logos, width, false)};
        }
        const double areaWidth = groups.size() >= 2 ? 260 : 200;
        return {c.right() - areaWidth,
                c.y() + 44,
                areaWidth,
                PartnerStrips::stripBlockHeight(m_frame, groups, m_logos, 0, true)};
    }

    // Hangs from the top in the largest size that fits, by half points from 15 pt down to the smallest size.
    void contentText(const Prize& prize, double left, double top, double width, double room, double smallestSize)
    {
        const QString content = prize.contentLines().join(QLatin1Char('\n'));
        BoxTextStyle style{.weight = QFont::DemiBold};
        style.pointSize = 15;
        while (style.pointSize > smallestSize && TextBox::height(m_frame, content, style, width) > room) {
            style.pointSize -= 0.5;
        }
        // If even the smallest size is too tall, the height is held to the room and TextBox ends
        // the last line shown with "…".
        const double height = std::min(std::ceil(TextBox::height(m_frame, content, style, width)), room);
        TextBox::draw(m_frame, QRectF(left, top - height, width, height), content, style);
    }

    void winnerLine(const PrizeVoucher& voucher, const QRectF& c)
    {
        const QRectF box(c.x(), c.y() + 22, c.width(), 18);
        // Without a winner the voucher gets a dotted line to fill in by hand; several winners
        // share one line, separated by semicolons.
        if (voucher.winners.empty()) {
            text(box, handWrittenWinner, 12, QFont::Normal, Qt::black);
            return;
        }
        QStringList labels;
        for (const Claim* winner : voucher.winners) {
            labels.append(winner->winnerLabel());
        }
        text(box, QStringLiteral("Gagnant : ") + labels.join(QStringLiteral(" ; ")), 12, QFont::DemiBold, Qt::black);
    }

    void footer(const QRectF& c)
    {
        // Both texts share one box, one aligned to the left and the other to the right.
        const QRectF box(c.x(), c.y(), c.width(), 14);
        text(box, QStringLiteral("À présenter à la table des lots à la fin du loto."), 9, QFont::Normal, grey);
        text(box, PdfFrame::creditText(), 8, QFont::Normal, grey, Qt::AlignRight);
    }

    PdfFrame& m_frame;
    const GameNight& m_night;
    const DataLocation& m_location;
    QString m_dateText;
    PartnerLogoMap m_logos;
    std::vector<Sponsor> m_partners;
};

// Position 0 is the top third of the page and position 2 the bottom one, whose y is 0 because the
// origin is at the lower left.
QRectF slot(int position)
{
    return {0, pageHeight - (position + 1) * slotHeight, pageWidth, slotHeight};
}
} // namespace

QByteArray VoucherDocument::vouchersPDF(const GameNight& night,
                                        const Sponsors& sponsors,
                                        const DataLocation& location,
                                        const QUrl& serviceAddress)
{
    PdfFrame frame(PdfFrame::a4Portrait, QStringLiteral("Bons de lot — ") + night.title());
    if (!frame.isValid()) {
        return {};
    }
    const std::vector<PrizeVoucher> vouchers = VoucherList::prizeVouchers(night);
    // Stays empty when QR codes are turned off for the loto or it has no player code; the vouchers
    // are then drawn without a link.
    const std::optional<QString> playerCode = voucherQRCodeEnabled(night) ? night.playerCode() : std::nullopt;
    VoucherPainter painter(frame, night, sponsors, location);
    // Without vouchers the loop below does nothing, and the PDF is one page with this text.
    if (vouchers.empty()) {
        TextBox::draw(
            frame, QRectF(50, 700, 495, 40), VoucherList::noPrizeText(), {.pointSize = 16, .weight = QFont::DemiBold});
    }
    for (std::size_t i = 0; i < vouchers.size(); ++i) {
        const int position = int(i % vouchersPerPage);
        // The first page is already open. With four vouchers, only i = 3 comes back to position 0
        // and starts a second page.
        if (i > 0 && position == 0) {
            frame.newPage();
        }
        std::optional<QrLink> link;
        if (playerCode) {
            // The number of vouchers in the whole document, not on the page; it goes into every
            // link.
            const qint64 count = qint64(vouchers.size());
            link = QrLink{voucherURL(serviceAddress, *playerCode, vouchers[i].number, count),
                          voucherLinkText(serviceAddress, *playerCode, vouchers[i].number, count)};
        }
        painter.draw(vouchers[i], slot(position), link);
        // The third slot ends at the page's edge and needs no cut. The line is drawn even when the
        // slot below stays empty, so a lone voucher can still be cut off.
        if (position < vouchersPerPage - 1) {
            drawCutLine(frame, slot(position).y());
        }
    }
    return frame.finish();
}

QString VoucherDocument::voucherTargetLine(qint64 position, TargetKind kind)
{
    return QStringLiteral("Jeu ") + QString::number(position) + QStringLiteral(" · ") + label(kind);
}

void VoucherDocument::drawCutLine(PdfFrame& frame, double y)
{
    QPainter& painter = frame.painter();
    painter.save();
    constexpr double width = 0.7;
    QPen pen(QColor::fromRgbF(0.55, 0.55, 0.55), width * u);
    // Qt counts dashes in line widths: 5 pt drawn, 4 pt left blank.
    pen.setDashPattern({5 / width, 4 / width});
    // QPen's default square cap would lengthen each dash at both ends and eat into the blanks.
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(frame.toDevice(QPointF(20, y)), frame.toDevice(QPointF(575, y)));
    painter.restore();
    // The 14 pt box is centred on the line's height. U+FE0E asks for the text form of the scissors
    // rather than an emoji, so that they take the grey given here.
    TextBox::draw(frame,
                  QRectF(22, y - 7, 14, 14),
                  QStringLiteral("\u2702\uFE0E"),
                  {.pointSize = 11, .colour = QColor::fromRgbF(0.45, 0.45, 0.45)});
}
