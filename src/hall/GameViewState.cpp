/*
 * Reads the engine, the loto's settings, the preferences and the automatic draw once and gathers
 * them into a plain value that layout and painting use without going back to the engine for its
 * numbers or phase. The steps build on each other: the display settings, the verifying flag and
 * the last number must be in place before the main panel is chosen.
 */
#include "hall/GameViewState.h"

#include "hall/AutoDrawStatus.h"
#include "hall/PreviousNumbers.h"
#include "model/Draw.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/Target.h"

namespace
{
void readDisplaySettings(const GameNight* night, GameViewState& state)
{
    state.nightOpen = night != nullptr;
    // Without a loto the defaults of the state stand: prizes on, grid, recent numbers and label
    // off.
    if (night) {
        state.grid = night->showGridPublicly();
        state.prizes = night->showPrizesPublicly();
        state.recent = night->showRecentNumbersPublicly();
        state.label = night->showGameLabelPublicly();
    }
}

void readNumbers(const GameNightController& engine, GameViewState& state)
{
    std::vector<qint64> shown;
    for (const Draw* draw : engine.hallVisibleDraws()) {
        shown.push_back(draw->value());
        state.drawn.insert(draw->value());
    }
    // Both reads go through the engine's hall versions, which keep back a number the hall may not
    // show yet.
    if (const Draw* last = engine.hallLastDraw()) {
        state.last = LastNumberPanelState::Shown{last->id(), last->value()};
    }
    state.previous = previousValues(shown, state.last.has_value());
}

void chooseMainPanel(const GameNightController& engine,
                     const HallPreferences& preferences,
                     const Target* target,
                     GameViewState& state)
{
    // A verification goes before the prizes and shows even when the loto hides them. `verifying`
    // is true only with a target, so `target` can be used here. The card check needs its
    // preference, a claim in progress and at least one number; failing any of these, the
    // verification numbers are shown. With neither a verification nor prizes, the panel stays
    // `none`.
    if (state.verifying) {
        const Claim* claim = target->claimInProgress();
        std::optional<CardCheck> check = preferences.cardCheckOn && claim ? engine.cardCheck(claim) : std::nullopt;
        if (check && !check->numbers.isEmpty()) {
            state.mainPanel = GameViewState::MainPanel::cardCheck;
            state.cardCheck = std::move(check);
        } else {
            state.mainPanel = GameViewState::MainPanel::verification;
            const std::optional<qint64> latest = state.last ? std::optional(state.last->value) : std::nullopt;
            state.verification = VerificationNumbersState::of(engine, *target, latest);
        }
    } else if (state.prizes) {
        state.mainPanel = GameViewState::MainPanel::prizes;
        const GameNight* night = engine.night();
        state.prizesPanel = LargeTargetPrizesState::of(
            target, &engine.dataLocation(), night ? std::optional(night->id()) : std::nullopt);
    }
}
} // namespace

GameViewState
GameViewState::of(const GameNightController& engine, const HallPreferences& preferences, const AutoDrawStatus* autoDraw)
{
    GameViewState state;
    readDisplaySettings(engine.night(), state);
    const Game* game = engine.currentGame();
    const Target* target = game ? game->activeTarget() : nullptr;
    const PlayPhase phase = engine.playPhase();
    state.verifying = target && phase == PlayPhase::verifying;
    state.showsOtherTargets = preferences.showsOtherTargets;
    if (game) {
        state.hallLabel = game->hallLabel();
    }
    state.banner = TargetBannerState::of(target);
    readNumbers(engine, state);
    // The time is left empty outside the playing phase, so no countdown runs during a
    // verification.
    if (preferences.showsAutoDrawCountdown && autoDraw && autoDraw->autoDrawOn() && phase == PlayPhase::playing) {
        state.nextDrawAt = autoDraw->nextAutoDrawAt();
    }
    chooseMainPanel(engine, preferences, target, state);
    if (state.showsOtherTargets) {
        state.otherTargets = otherTargetsState(game, target);
    }
    return state;
}

LastNumberPanelState GameViewState::lastNumberPanel(bool titled) const
{
    return {last, verifying, titled, nextDrawAt};
}
