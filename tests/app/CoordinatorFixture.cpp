/*
 * Gives coordinator tests an engine with an interface built on first use and rebuilt after
 * dropCoordinator(), plus readings that give 0 or an empty journal when no game or night is open.
 */
#include "CoordinatorFixture.h"

#include "model/Game.h"
#include "model/GameNight.h"

#include "PlayHelpers.h"

CoordinatorRig::CoordinatorRig(EngineHarness::StoreKind kind, Announcer* announcer)
    : h(kind, announcer)
{}

CoordinatorRig::~CoordinatorRig() = default;

Interface& CoordinatorRig::ui()
{
    if (!m_interface) {
        m_interface = std::make_unique<Interface>(h.engine(), screens, defaults, h.scheduler(), prompts);
    }
    return *m_interface;
}

void CoordinatorRig::dropCoordinator()
{
    m_interface.reset();
}

GameNight* CoordinatorRig::playing(int games)
{
    defaults.setValue(QStringLiteral("presenterMode"), true);
    GameNight* night = h.makeNight(games);
    // Built before the welcome ends, so that the interface is there when the engine moves on to
    // play.
    ui();
    ctl().endWelcome();
    return night;
}

qint64 CoordinatorRig::drawCount()
{
    const Game* game = ctl().currentGame();
    return game ? static_cast<qint64>(game->activeDraws().size()) : 0;
}

std::vector<QString> CoordinatorRig::journal()
{
    return ctl().night() ? journalLabels(ctl().night()) : std::vector<QString>{};
}
