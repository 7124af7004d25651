#pragma once

#include <QString>

#include <array>
#include <optional>

// The four steps of the admin window, in their order. The raw value is the step's position from 1; it is
// also the number written into the stored step choice.
enum class GameNightStep
{
    night = 1,
    prepare = 2,
    play = 3,
    end = 4,
};

inline constexpr std::array<GameNightStep, 4> allGameNightSteps{
    GameNightStep::night, GameNightStep::prepare, GameNightStep::play, GameNightStep::end};

// How far along a step is.
enum class StepProgress
{
    upcoming,
    inProgress,
    done,
};

inline int stepRawValue(GameNightStep step)
{
    return static_cast<int>(step);
}

// 1 to 4 give a step; any other integer none.
std::optional<GameNightStep> gameNightStepFromRawValue(qint64 raw);
// "Loto", "Préparer", "Jouer", "Fin".
QString stepTitle(GameNightStep step);
