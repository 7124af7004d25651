/*
 * Measures and draws rows of partner strips: for each group a short grey text and, beside it in
 * the same block, the logos of the partners that have one. A PartnerLogoMap built by partnerLogos
 * decides for each name whether it is written or shown as a logo, so measuring and drawing must be
 * given the same map. stripBlockHeight tells how much height to reserve, and drawStripRow then
 * shares the width among the groups and draws them one by one. Both rely on stripColumnWidths and
 * stripTextHeight, which keeps the reserved height and the drawn text in step for left-aligned
 * rows.
 */
#include "documents/PartnerStrips.h"

#include "documents/PdfFrame.h"
#include "documents/TextBox.h"
#include "documents/VoucherList.h"
#include "model/FileName.h"
#include "model/GameNight.h"
#include "model/Sponsors.h"
#include "model/Text.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <numeric>

namespace
{
constexpr double textPointSize = 8;
constexpr double oneLineHeight = 11;
constexpr double twoLinesHeight = 20;
// A measured text taller than this takes more than one line.
constexpr double oneLineLimit = 12;
// Height given to the logos. With the gap of 4 it adds 30 to a block: 41 in all with one line of
// text, 50 with two.
constexpr double logoBand = 26;
constexpr double logoGapBelowText = 4;
constexpr double widestLogo = 80;
constexpr double logoSpacing = 10;
constexpr double columnGap = 28;
// Least natural width of a column, for a group with a very short text and no wide logo.
constexpr double narrowestColumn = 40;
// Floor when columns are shrunk. A column whose natural width is already below it is not shrunk at
// all.
constexpr double narrowestShrunkColumn = 60;
// The average advance of a character of the strip text, to estimate its width without laying it out.
constexpr double characterWidthEstimate = 4.6;
const QColor textGrey = QColor::fromRgbF(0.45, 0.45, 0.45);

// A supplier is shown in any case, a donor only when showsLogo is set, and any other role not at
// all.
bool showsOnStrips(const Sponsor& partner)
{
    return partner.role == Sponsor::Role::supplier || (partner.role == Sponsor::Role::donor && partner.showsLogo);
}

bool hasAnyLogo(const QStringList& names, const PartnerLogoMap& logos)
{
    return std::any_of(names.begin(), names.end(), [&logos](const QString& name) { return logos.contains(name); });
}

// The image pointer leads into the PartnerLogoMap, so that map has to outlive the row.
struct DrawnLogo
{
    const QImage* image;
    QSizeF size;
};

// Names without a logo are skipped, so the row may be shorter than the list; those names appear in
// stripText instead.
std::vector<DrawnLogo> drawnLogos(const QStringList& names, const PartnerLogoMap& logos)
{
    std::vector<DrawnLogo> result;
    for (const QString& name : names) {
        if (const QImage* logo = logos.find(name)) {
            result.push_back({logo, PdfFrame::logoSize(*logo, logoBand, widestLogo)});
        }
    }
    return result;
}

// The logos side by side, logoSpacing apart.
double rowWidth(const std::vector<DrawnLogo>& row)
{
    // Starting below zero cancels the spacing counted after the last logo: widths 50 and 30 give
    // -10 + 60 + 40 = 90. An empty row gives -10, which naturalWidth overrides with its minimum
    // and drawStrip never uses.
    double width = -logoSpacing;
    for (const DrawnLogo& logo : row) {
        width += logo.size.width() + logoSpacing;
    }
    return width;
}

// The largest of the minimum, the estimated text and the logo row. A text of 20 characters counts
// as 92, so logos 120 wide in total would decide the width.
double naturalWidth(const StripGroup& group, const PartnerLogoMap& logos)
{
    const double text =
        double(characterCount(PartnerStrips::stripText(group.prefix, group.names, logos))) * characterWidthEstimate;
    return std::max(narrowestColumn, std::max(text, rowWidth(drawnLogos(group.names, logos))));
}

// Scales the columns to the room, then lets the widest absorb what the floors took. Natural widths
// 300, 150 and 50 in a room of 300 scale to 180, 90 and 30; the last keeps its 50, so the widest
// gets 300 - 140 = 160 and the sum is 300 again. The list must not be empty.
std::vector<double> shrunkInProportion(const std::vector<double>& natural, double room)
{
    const double total = std::accumulate(natural.begin(), natural.end(), 0.0);
    const auto widest = std::max_element(natural.begin(), natural.end()) - natural.begin();
    std::vector<double> widths;
    for (double width : natural) {
        widths.push_back(std::max(std::min(narrowestShrunkColumn, width), width * room / total));
    }
    const double others = std::accumulate(widths.begin(), widths.end(), 0.0) - widths[std::size_t(widest)];
    widths[std::size_t(widest)] =
        std::max(std::min(narrowestShrunkColumn, natural[std::size_t(widest)]), room - others);
    return widths;
}

void drawLogoRow(PdfFrame& frame, const std::vector<DrawnLogo>& row, Qt::AlignmentFlag alignment, const QRectF& rect)
{
    const double width = rowWidth(row);
    // Only ever shrinks. A row 200 wide in a column of 100 is drawn at half size, spacing
    // included, so that it just fits.
    const double scale = width > rect.width() ? rect.width() / width : 1.0;
    double x = rect.left();
    if (alignment == Qt::AlignHCenter) {
        x = rect.center().x() - width * scale / 2;
    } else if (alignment == Qt::AlignRight) {
        x = rect.right() - width * scale;
    }
    for (const DrawnLogo& logo : row) {
        const QSizeF size = logo.size * scale;
        // Each logo is centred across the band, so logos of different heights share a middle line.
        frame.drawImage(*logo.image, QRectF(QPointF(x, rect.y() + (logoBand - size.height()) / 2), size));
        x += (logo.size.width() + logoSpacing) * scale;
    }
}
} // namespace

// The first image for a key wins; a later one under an equal key is ignored.
void PartnerLogoMap::insert(const QString& name, const QImage& image)
{
    const QString nameKey = key(name);
    if (!m_images.contains(nameKey)) {
        m_images.insert(nameKey, image);
    }
}

// Returns null when the name has no logo. The pointer refers to the image held by the map, not to
// a copy.
const QImage* PartnerLogoMap::find(const QString& name) const
{
    const auto found = m_images.constFind(key(name));
    return found == m_images.constEnd() ? nullptr : &*found;
}

PartnerLogoMap PartnerStrips::partnerLogos(const GameNight& night,
                                           const Sponsors& sponsors,
                                           bool forStrips,
                                           PartnerLogoMap::NameKey key)
{
    PartnerLogoMap logos(key);
    const QString folder = sponsors.folderURL(night.id());
    for (const Sponsor& partner : sponsors.load(night.id())) {
        // The cheap tests come first, so a picture is loaded only if it can be used. The logo is
        // tested for presence before it is dereferenced, and only a bare file name is joined to
        // the folder. A partner is a duplicate only once an image is stored, so if the first logo
        // under a name fails to load, a later one can still supply it.
        if ((forStrips && !showsOnStrips(partner)) || logos.key(partner.name).isEmpty() ||
            logos.contains(partner.name) || !partner.logo || !isBareFileName(*partner.logo)) {
            continue;
        }
        if (const std::optional<QImage> image = Sponsors::logoImage(folder + u'/' + *partner.logo)) {
            logos.insert(partner.name, *image);
        }
    }
    return logos;
}

// Writes only the names that have no logo. With prefix "P" and names A, B and C, of which B has a
// logo, the result is "P A, C et", the last word leading on to the logos. If no name is left to
// write, the prefix stands alone.
QString PartnerStrips::stripText(const QString& prefix, const QStringList& names, const PartnerLogoMap& logos)
{
    QStringList written;
    for (const QString& name : names) {
        if (!logos.contains(name)) {
            written.append(name);
        }
    }
    if (written.isEmpty()) {
        return prefix;
    }
    const bool logosFollow = written.size() < names.size();
    return prefix + u' ' + written.join(QStringLiteral(", ")) + (logosFollow ? QStringLiteral(" et") : QString());
}

// Snaps the measured height to one of two fixed values, 11 or 20, so a text that would need more
// than two lines still gets the height of two.
double PartnerStrips::stripTextHeight(
    PdfFrame& frame, const QString& prefix, const QStringList& names, const PartnerLogoMap& logos, double width)
{
    const double measured =
        TextBox::height(frame, stripText(prefix, names, logos), {.pointSize = textPointSize}, width);
    return measured > oneLineLimit ? twoLinesHeight : oneLineHeight;
}

std::vector<double> PartnerStrips::stripTextHeights(PdfFrame& frame,
                                                    const std::vector<StripGroup>& groups,
                                                    const std::vector<double>& widths,
                                                    const PartnerLogoMap& logos)
{
    std::vector<double> heights;
    // Stops at the shorter list, so a missing width or group is never read.
    for (std::size_t i = 0; i < std::min(groups.size(), widths.size()); ++i) {
        heights.push_back(stripTextHeight(frame, groups[i].prefix, groups[i].names, logos, widths[i]));
    }
    return heights;
}

double PartnerStrips::stripBlockHeight(
    PdfFrame& frame, const std::vector<StripGroup>& groups, const PartnerLogoMap& logos, double width, bool singleLine)
{
    double text = oneLineHeight;
    // singleLine skips the measuring. It suits centred and right-aligned strips, which drawStrip
    // always draws in one line; otherwise the tallest text sets the height for the whole block.
    if (!singleLine) {
        const std::vector<double> heights =
            stripTextHeights(frame, groups, stripColumnWidths(groups, logos, Qt::AlignLeft, width), logos);
        // Without groups there are no heights, and the one-line default stays; max_element would
        // have nothing to point to.
        if (!heights.empty()) {
            text = *std::max_element(heights.begin(), heights.end());
        }
    }
    // One logo in any group reserves the band for all, so that the texts of the row stay level.
    const bool withLogos = std::any_of(
        groups.begin(), groups.end(), [&logos](const StripGroup& group) { return hasAnyLogo(group.names, logos); });
    return text + (withLogos ? logoBand + logoGapBelowText : 0);
}

std::vector<double> PartnerStrips::stripColumnWidths(const std::vector<StripGroup>& groups,
                                                     const PartnerLogoMap& logos,
                                                     Qt::AlignmentFlag alignment,
                                                     double availableWidth)
{
    if (groups.size() < 2) {
        return {availableWidth};
    }
    std::vector<double> natural;
    for (const StripGroup& group : groups) {
        natural.push_back(naturalWidth(group, logos));
    }
    const double gaps = double(groups.size() - 1) * columnGap;
    // Everything fits, so the columns keep their natural widths and the spare width is left to the
    // caller.
    if (std::accumulate(natural.begin(), natural.end(), 0.0) + gaps <= availableWidth) {
        return natural;
    }
    const double room = availableWidth - gaps;
    // Centred and right-aligned rows get equal columns: three groups in 500 leave 500 - 56 = 444,
    // so 148 each. Only left-aligned rows shrink in proportion.
    if (alignment != Qt::AlignLeft) {
        return std::vector<double>(groups.size(), room / double(groups.size()));
    }
    return shrunkInProportion(natural, room);
}

void PartnerStrips::drawStrip(PdfFrame& frame,
                              const QString& prefix,
                              const QStringList& names,
                              const PartnerLogoMap& logos,
                              Qt::AlignmentFlag alignment,
                              const QRectF& rect)
{
    // The same choice as in stripBlockHeight: only a left-aligned text may take a second line.
    const double textHeight =
        alignment == Qt::AlignLeft ? stripTextHeight(frame, prefix, names, logos, rect.width()) : oneLineHeight;
    // The text fills the end of the rectangle away from rect.y(), and the logo band begins at
    // rect.y(). In a block 41 high the text starts at 30, which leaves the gap of 4 after the band
    // of 26.
    TextBox::draw(frame,
                  QRectF(rect.left(), rect.y() + rect.height() - textHeight, rect.width(), textHeight),
                  stripText(prefix, names, logos),
                  {.pointSize = textPointSize, .colour = textGrey, .alignment = alignment});
    const std::vector<DrawnLogo> row = drawnLogos(names, logos);
    if (!row.empty()) {
        drawLogoRow(frame, row, alignment, rect);
    }
}

void PartnerStrips::drawStripRow(PdfFrame& frame,
                                 const std::vector<StripGroup>& groups,
                                 const PartnerLogoMap& logos,
                                 Qt::AlignmentFlag alignment,
                                 const QRectF& area)
{
    // A single group keeps the requested alignment over the whole area, whereas several groups are
    // aligned as a block.
    if (groups.size() == 1) {
        drawStrip(frame, groups[0].prefix, groups[0].names, logos, alignment, area);
        return;
    }
    const std::vector<double> widths = stripColumnWidths(groups, logos, alignment, area.width());
    // Column widths plus the gaps between them, held to the area. Widths of 100 and 120 make 248,
    // which centred in an area of 500 starts 126 from its left.
    const double blockWidth = std::min(
        area.width(), std::accumulate(widths.begin(), widths.end(), 0.0) + double(widths.size() - 1) * columnGap);
    double x = area.x();
    if (alignment == Qt::AlignHCenter) {
        x = area.center().x() - blockWidth / 2;
    } else if (alignment == Qt::AlignRight) {
        x = area.right() - blockWidth;
    }
    // The block as a whole has been placed by now, so inside its column a strip of a centred or
    // right-aligned row is centred.
    const Qt::AlignmentFlag stripAlignment = alignment == Qt::AlignLeft ? Qt::AlignLeft : Qt::AlignHCenter;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        drawStrip(frame,
                  groups[i].prefix,
                  groups[i].names,
                  logos,
                  stripAlignment,
                  QRectF(x, area.y(), widths[i], area.height()));
        x += widths[i] + columnGap;
    }
}
