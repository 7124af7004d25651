#pragma once

#include "hall/FitText.h"
#include "model/Vocabularies.h"

#include <QRectF>

#include <optional>

class HallTextImages;
class QPainter;
class Target;
struct HallTheme;

// The banner of the draw goal in play: its kind in large letters and its state, "EN COURS",
// "VÉRIFICATION" (with the pause symbol) or "GAGNÉ".
struct TargetBannerState
{
    std::optional<TargetKind> kind; // none without a goal
    TargetStatus status = TargetStatus::inProgress;

    bool operator==(const TargetBannerState&) const = default;

    static TargetBannerState of(const Target* target);
};

enum class BannerTone
{
    running,
    verifying,
    won
};

struct TargetBannerLayout
{
    QRectF rect;
    double cornerRadius = 0;
    BannerTone tone = BannerTone::running;
    FittedText kind;
    QRectF kindRect;
    QRectF chipRect;
    double chipLine = 0;
    std::optional<QRectF> symbolRect; // the pause symbol while verifying
    double symbolSize = 0;
    FittedText state;
    QRectF stateRect;
};

BannerTone bannerTone(const TargetBannerState& state);

// Fills `size`; the kind label takes the room the state chip leaves, the chip keeps its natural size.
TargetBannerLayout layoutTargetBanner(const TargetBannerState& state, double u, const QSizeF& size);
void paintTargetBanner(QPainter& painter,
                       const TargetBannerLayout& layout,
                       const HallTheme& theme,
                       HallTextImages* images = nullptr);
