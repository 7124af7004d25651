#pragma once

#include "app/GameNightStep.h"
#include "app/NightPhase.h"

#include <QObject>

#include <optional>
#include <unordered_map>
#include <vector>

class GameNight;
class GameNightController;
class UserDefaults;

// Decides which of the four steps the admin window shows, which steps may be opened, how far along each is
// and which is shown locked. A step chosen by hand is remembered per loto in the user defaults, with the
// loto's phase at the time: once the loto moves on to another phase the choice is inert and the window
// follows the loto. Views re-read `step()` on versionChanged and on the engine's revisionChanged.
class StepNavigator final : public QObject
{
    Q_OBJECT

public:
    StepNavigator(GameNightController& engine, UserDefaults& defaults, QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(StepNavigator)

    GameNightStep step() const;
    // Ignored when the step is not allowed now; always ends a consultation first.
    void show(GameNightStep step);

    // Raised by one at every store or removal of a stored choice.
    qint64 version() const { return m_version; }
    // A loto the step views show read-only instead of the open one.
    GameNight* consulted() const { return m_consulted; }
    void setConsulted(GameNight* night);

    // computeNightPhase, walked once per loto and revision of the engine (and again after a loto changed).
    NightPhase nightPhase(const GameNight* night) const;
    // The phase of the engine's open loto, a finalized one counting as none.
    NightPhase activePhase() const;

    static std::vector<GameNightStep> allowedSteps(const NightPhase& phase);
    static bool isStepAllowed(GameNightStep step, const NightPhase& phase);
    static GameNightStep naturalStep(const NightPhase& phase);
    static StepProgress stepProgress(GameNightStep step, const NightPhase& phase);
    static bool isStepLocked(GameNightStep step, const NightPhase& phase);

    // "displayedStep." and the loto's identifier in its upper-case text form.
    static QString choiceKey(const GameNight& night);

signals:
    void versionChanged(qint64 version);
    void consultedChanged(GameNight* night);

private:
    GameNightStep readStep() const;
    void setVersion(qint64 version);
    void forgetCachedValues() const;
    void forgetCacheOfOldRevision() const;
    void nightsChanged();

    GameNightController& m_engine;
    UserDefaults& m_defaults;
    qint64 m_version = 0;
    GameNight* m_consulted = nullptr;
    // The views read the step and the phases on every redraw; both hold until the engine saves, a loto
    // record changes or a stored choice changes.
    mutable std::unordered_map<const GameNight*, NightPhase> m_phases;
    mutable std::optional<GameNightStep> m_step;
    mutable qint64 m_cacheRevision = -1;
};
