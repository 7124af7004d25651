/*
 * Ties the step navigator to the admin view in two directions: the view reads the current values
 * through three callbacks, and the navigator's signals schedule the refresh after a change.
 */
#include "views/frame/NavigatorSteps.h"

#include "app/StepNavigator.h"
#include "model/GameNight.h"

namespace
{
StepSource::Step shownStep(GameNightStep step)
{
    switch (step) {
    case GameNightStep::night:
        return StepSource::Step::night;
    case GameNightStep::prepare:
        return StepSource::Step::prepare;
    case GameNightStep::play:
        return StepSource::Step::play;
    case GameNightStep::end:
        return StepSource::Step::end;
    }
    return StepSource::Step::night;
}
} // namespace

StepSource navigatorSteps(const StepNavigator& navigator)
{
    // The callbacks keep a reference and ask the navigator at each call, so it must outlive every
    // StepSource made here.
    return {[&navigator] { return shownStep(navigator.step()); },
            [&navigator] { return navigator.consulted(); },
            [&navigator] {
                return navigator.activePhase().phase == LotoPhase::playing;
            }};
}

void followNavigator(AdminView& view, StepNavigator& navigator)
{
    QObject::connect(&navigator, &StepNavigator::versionChanged, &view, &AdminView::scheduleRefresh);
    QObject::connect(&navigator, &StepNavigator::consultedChanged, &view, &AdminView::scheduleRefresh);
}
