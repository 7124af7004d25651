#pragma once

#include "engine/CardCheck.h"
#include "engine/GameNightController.h"
#include "hall/HallPreferences.h"
#include "hall/LargeTargetPrizes.h"
#include "hall/LastNumberPanel.h"
#include "hall/OtherTargets.h"
#include "hall/TargetBanner.h"
#include "hall/VerificationNumbers.h"

#include <QString>

#include <optional>
#include <set>
#include <vector>

class AutoDrawStatus;

// Everything the game view shows, read from the engine, the loto's display settings, the hall preferences
// and the automatic draw at one instant. Numbers the hall still holds back are in none of its fields.
struct GameViewState
{
    enum class MainPanel
    {
        none,
        verification,
        cardCheck,
        prizes
    };

    bool nightOpen = false;
    bool grid = false;   // the loto's showGridPublicly
    bool prizes = true;  // showPrizesPublicly; on without a loto
    bool recent = false; // showRecentNumbersPublicly
    bool label = false;  // showGameLabelPublicly
    bool verifying = false;
    bool showsOtherTargets = false;

    QString hallLabel = QStringLiteral("PARTIE");
    TargetBannerState banner;
    std::optional<LastNumberPanelState::Shown> last;
    std::vector<qint64> previous; // the most recent first, at most four
    std::set<qint64> drawn;       // every number the hall shows, the last one included
    std::optional<QDateTime> nextDrawAt;

    MainPanel mainPanel = MainPanel::none;
    std::optional<VerificationNumbersState> verification;
    std::optional<CardCheck> cardCheck;
    std::optional<LargeTargetPrizesState> prizesPanel;
    std::vector<TargetSummaryState> otherTargets;

    // `autoDraw` may be null (no coordinator): no countdown then.
    static GameViewState
    of(const GameNightController& engine, const HallPreferences& preferences, const AutoDrawStatus* autoDraw);

    bool twoColumns() const { return prizes || grid || verifying || showsOtherTargets; }
    LastNumberPanelState lastNumberPanel(bool titled) const;
};
