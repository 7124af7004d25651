#pragma once

#include <QString>

#include <optional>

class GameNight;

// The phase of the open loto as the step navigator sees it. The words are those of the stored step choice.
enum class LotoPhase
{
    none,
    preparation,
    playing,
    closed,
};

// "none", "preparation", "playing", "closed".
QString lotoPhaseWord(LotoPhase phase);
// The phase whose word the text is exactly, letter case included.
std::optional<LotoPhase> lotoPhaseFromWord(const QString& word);

struct NightPhase
{
    LotoPhase phase = LotoPhase::none;
    bool imported = false;    // the loto may only be looked at
    bool readyToPlay = false; // the program is complete enough to open the play step during preparation

    friend bool operator==(const NightPhase&, const NightPhase&) = default;
};

// Walks every game, draw goal, prize and item of the loto; no loto gives phase none, ready to play.
// StepNavigator::nightPhase gives the same result once per revision of the engine.
NightPhase computeNightPhase(const GameNight* night);
