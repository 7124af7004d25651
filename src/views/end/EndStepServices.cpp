/*
 * Finds a loto by its identifier, asking the controller for its open one before searching the
 * store, and answers null when neither holds it.
 */
#include "views/end/EndStepServices.h"

#include "engine/GameNightController.h"
#include "model/GameNight.h"
#include "model/ObjectContext.h"

GameNight* storedNight(const GameNightController& ctl, const QUuid& id)
{
    if (GameNight* open = ctl.night(); open && open->id() == id) {
        return open;
    }
    const std::vector<GameNight*> found =
        ctl.context().fetch<GameNight>([&id](const GameNight& night) { return night.id() == id; });
    return found.empty() ? nullptr : found.front();
}
