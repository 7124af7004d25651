#pragma once

#include "documents/VoucherList.h"

#include <QHash>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

class GameNight;
class PdfFrame;
class Sponsors;

// Partners' logos by name, each name looked up by its key. Strips key names as the voucher list compares them
// (VoucherList::partnerNameKey); a document that names partners by another rule gives its own key.
class PartnerLogoMap
{
public:
    // The text a name is looked up by.
    using NameKey = QString (*)(const QString& name);

    explicit PartnerLogoMap(NameKey key = VoucherList::partnerNameKey)
        : m_key(key)
    {}

    QString key(const QString& name) const { return m_key(name); }
    // Keeps the first image given for a key.
    void insert(const QString& name, const QImage& image);
    // Null when the name has no logo.
    const QImage* find(const QString& name) const;
    bool contains(const QString& name) const { return find(name) != nullptr; }
    qsizetype size() const { return m_images.size(); }

private:
    NameKey m_key;
    QHash<QString, QImage> m_images;
};

// The partner strips of vouchers and labels: a line "Offert par …" or "Acheté chez …" over a row of the
// partners' logos, in PDF points with the origin at the lower-left corner. Names with a logo are shown by it,
// the others written out, so that the strip reads as one phrase: "Offert par Cave Martin et" and a logo.
class PartnerStrips
{
public:
    PartnerStrips() = delete;

    // The logos of the loto's partners, each logo file read once, the first partner of a name whose logo loads
    // winning, names keyed by `key` (a partner whose key is empty has none). For strips only suppliers, and donors
    // whose logo is shown, count (a sponsor is thanked elsewhere); otherwise every partner. A logo is read only through
    // a bare file name in the partner folder.
    static PartnerLogoMap partnerLogos(const GameNight& night,
                                       const Sponsors& sponsors,
                                       bool forStrips,
                                       PartnerLogoMap::NameKey key = VoucherList::partnerNameKey);

    // The prefix alone when every name has a logo; else the prefix, the names without a logo joined by ", " and
    // " et" when some name has one.
    static QString stripText(const QString& prefix, const QStringList& names, const PartnerLogoMap& logos);
    // 11 when the strip text takes one line at this width, 20 for two or more.
    static double stripTextHeight(
        PdfFrame& frame, const QString& prefix, const QStringList& names, const PartnerLogoMap& logos, double width);
    // The text height of each group at the width of the same index, as many as the shorter list.
    static std::vector<double> stripTextHeights(PdfFrame& frame,
                                                const std::vector<StripGroup>& groups,
                                                const std::vector<double>& widths,
                                                const PartnerLogoMap& logos);
    // The height of a row of strips: its text (11 on a single line, else the tallest text at the left-aligned
    // column widths), plus a 26 pt band of logos and a 4 pt gap when any name has a logo.
    static double stripBlockHeight(PdfFrame& frame,
                                   const std::vector<StripGroup>& groups,
                                   const PartnerLogoMap& logos,
                                   double width,
                                   bool singleLine);
    // The widths of strips side by side, 28 pt apart: their natural widths when they fit; otherwise equal shares
    // unless left-aligned, where they shrink in proportion, none below 60 pt (or its natural width when less).
    static std::vector<double> stripColumnWidths(const std::vector<StripGroup>& groups,
                                                 const PartnerLogoMap& logos,
                                                 Qt::AlignmentFlag alignment,
                                                 double availableWidth);
    // The text at the top of the rectangle, the logos in a 26 pt band at its bottom, the row scaled down to
    // the rectangle's width when wider.
    static void drawStrip(PdfFrame& frame,
                          const QString& prefix,
                          const QStringList& names,
                          const PartnerLogoMap& logos,
                          Qt::AlignmentFlag alignment,
                          const QRectF& rect);
    // The strips of a prize side by side in the area. One strip takes the whole area with the alignment. Several
    // get their column widths for the area and stand 28 pt apart, the block of columns placed by the alignment,
    // each strip left-aligned in a left-aligned block and centred otherwise.
    static void drawStripRow(PdfFrame& frame,
                             const std::vector<StripGroup>& groups,
                             const PartnerLogoMap& logos,
                             Qt::AlignmentFlag alignment,
                             const QRectF& area);
};
