#pragma once

#include "hall/FitText.h"
#include "hall/PrizeRow.h"

#include <QRectF>
#include <QStringList>

#include <optional>
#include <vector>

class DataLocation;
class HallTextImages;
class QPainter;
class Target;
struct HallTheme;

// The card of the prizes of the draw goal in play, with its winners once it has been won.
struct LargeTargetPrizesState
{
    std::vector<PrizeInfo> prizes; // in prize order
    QStringList winners;           // short labels of the validated claims, earlier first

    bool operator==(const LargeTargetPrizesState&) const = default;

    // From the goal's records; no goal gives no prize and no winner. Pictures come from the loto's folder.
    static LargeTargetPrizesState
    of(const Target* target, const DataLocation* location, const std::optional<QUuid>& nightId);
};

struct LargeTargetPrizesLayout
{
    QRectF card;
    double cornerRadius = 0;
    FittedText header;
    QRectF headerRect;
    std::optional<FittedText> winners;
    QRectF winnersRect;
    std::vector<PrizeRowLayout> rows; // the first four prizes, fewer when the card is short of room
    std::vector<QPointF> rowOrigins;
    std::optional<FittedText> more; // "+ 8 autres lots"
    QRectF moreRect;
    std::optional<FittedText> unknown; // "Lot à préciser"
    QRectF unknownRect;
};

// "LOT À GAGNER", "LOT 7 À GAGNER", "LOTS À GAGNER".
QString prizesHeader(const std::vector<PrizeInfo>& prizes);

// The card is as wide as `size` and as high as its content (at most `size`), at the top-left corner. All
// lengths are multiples of u.
LargeTargetPrizesLayout layoutLargeTargetPrizes(const LargeTargetPrizesState& state, double u, const QSizeF& size);
// The card's layout made again only when what it shows, its unit or its size changed: fitting its texts
// costs milliseconds, more than painting it.
class LargeTargetPrizesLayouts final
{
public:
    const LargeTargetPrizesLayout& of(const LargeTargetPrizesState& state, double u, const QSizeF& size);

private:
    std::optional<LargeTargetPrizesState> m_state;
    double m_u = 0;
    QSizeF m_size;
    LargeTargetPrizesLayout m_layout;
};

void paintLargeTargetPrizes(QPainter& painter,
                            const LargeTargetPrizesState& state,
                            const LargeTargetPrizesLayout& layout,
                            const HallTheme& theme,
                            HallTextImages* images = nullptr);
