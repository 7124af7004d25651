#pragma once

#include "hall/FitText.h"

#include <QRectF>
#include <QStringList>

#include <optional>
#include <vector>

class Game;
class HallTextImages;
class QPainter;
class Target;
struct HallTheme;

// One other draw goal of the game: its kind, its state and its prizes or winners.
struct TargetSummaryState
{
    QString kindLabel;   // "Carton plein"
    QString stateWord;   // "à venir", "en cours", "vérification", "gagnée", "passée"
    bool closed = false; // closed or skipped: drawn faded
    QStringList winners;
    QStringList prizeLines; // "Lot 3 : contenu à préciser"

    static TargetSummaryState of(const Target& target);
    bool operator==(const TargetSummaryState&) const = default;
};

// The game's goals in order without the one in play (all of them without one; none without a game).
std::vector<TargetSummaryState> otherTargetsState(const Game* game, const Target* active);

struct TargetSummaryLayout
{
    QRectF card;
    double cornerRadius = 0;
    double opacity = 1;
    FittedText kind;
    QRectF kindRect;
    FittedText badge;
    QRectF badgeRect; // the capsule
    double badgeLine = 0;
    FittedText second;
    QRectF secondRect;
    bool secondIsWinners = false;
};

// A row of cards sharing the width, spacing 16u, each as high as the row.
std::vector<TargetSummaryLayout>
layoutOtherTargets(const std::vector<TargetSummaryState>& targets, double u, const QSizeF& size);
// The cards as last laid out, given again while the goals and the room stay the same: fitting their texts costs
// the view's paint more than any other layout.
class OtherTargetsLayouts final
{
public:
    const std::vector<TargetSummaryLayout>&
    of(const std::vector<TargetSummaryState>& targets, double u, const QSizeF& size);

private:
    std::optional<std::vector<TargetSummaryState>> m_targets;
    double m_u = 0;
    QSizeF m_size;
    std::vector<TargetSummaryLayout> m_cards;
};

void paintOtherTargets(QPainter& painter,
                       const std::vector<TargetSummaryLayout>& cards,
                       const HallTheme& theme,
                       HallTextImages* images = nullptr);
