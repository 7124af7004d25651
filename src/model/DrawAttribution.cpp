// Which draw goal each drawn number counted for, as the card check and the play grid colour it.
#include "model/Draw.h"
#include "model/Game.h"
#include "model/Target.h"

namespace
{
// A draw counts for a goal still open, or closed at or after the draw. A goal closed or skipped without a
// closing time cannot be placed in time, so the numbers still count for it.
bool countsFor(const Target& target, const Draw& draw)
{
    return !isClosed(target.status()) || !target.closedAt() || draw.timestamp() <= *target.closedAt();
}

int targetIndexOf(const std::vector<Target*>& targets, const Draw& draw)
{
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (countsFor(*targets[i], draw)) {
            return static_cast<int>(i);
        }
    }
    // Drawn after every goal was closed: the last one.
    return targets.empty() ? 0 : static_cast<int>(targets.size()) - 1;
}
} // namespace

std::map<qint64, int> Game::tirageByNumber() const
{
    const std::vector<Target*> targets = sortedTargets();
    std::map<qint64, int> result;
    // In draw order, so that a number drawn again after the bowl was refilled for a later goal takes the
    // goal of its latest draw.
    for (const Draw* draw : activeDraws()) {
        result[draw->value()] = targetIndexOf(targets, *draw);
    }
    return result;
}
