#pragma once

#include "hall/FitText.h"

#include <QImage>
#include <QRectF>
#include <QStringList>
#include <QUuid>

#include <optional>

class DataLocation;
class HallTextImages;
class QPainter;
class Prize;
struct HallTheme;

// What the hall shows of one prize, read from its record. The picture comes only through prizeImage, which
// refuses any name that is not a bare file name of the loto's prize folder.
struct PrizeInfo
{
    std::optional<qint64> number;
    QStringList contentLines;
    QString donor; // the prize's own donor text, as stored
    std::optional<QImage> image;

    bool operator==(const PrizeInfo&) const = default;
    static PrizeInfo of(const Prize& prize, const DataLocation* location, const std::optional<QUuid>& nightId);
};

// One prize: an optional picture, its name line, what it holds and who offered it, at a row size s.
// The detailed form puts each content line on its own line and adds the donor.
struct PrizeRowStyle
{
    double size = 0;
    bool detail = false;
    bool showsName = false;
};

struct PrizeRowLayout
{
    double height = 0;
    std::optional<QRectF> picture;
    std::optional<FittedText> name;
    QRectF nameRect;
    FittedText content;
    QRectF contentRect;
    std::optional<FittedText> donor;
    QRectF donorRect;
};

// "LOT 7", "LOT" without a number.
QString prizeNameLine(const std::optional<qint64>& number);
// The content as the row shows it: lines joined by line breaks (detailed) or " · ", else "Contenu à préciser".
QString prizeContentText(const PrizeInfo& prize, bool detail);

// The least height a row needs to show its name line and one line of its content at their smallest.
double minimumPrizeRowHeight(const PrizeRowStyle& style);

// Laid out at the top-left of a box `width` wide and at most `maxHeight` high; `height` is what it takes.
PrizeRowLayout layoutPrizeRow(const PrizeInfo& prize, const PrizeRowStyle& style, double width, double maxHeight);
void paintPrizeRow(QPainter& painter,
                   const PrizeInfo& prize,
                   const PrizeRowLayout& layout,
                   const HallTheme& theme,
                   HallTextImages* images = nullptr);
