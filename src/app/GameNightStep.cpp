/*
 * Turns step numbers back into steps and gives each step its title.
 */
#include "app/GameNightStep.h"

std::optional<GameNightStep> gameNightStepFromRawValue(qint64 raw)
{
    // Checked before the cast, which would accept any number and yield a step without a title.
    if (raw < 1 || raw > 4) {
        return std::nullopt;
    }
    return static_cast<GameNightStep>(raw);
}

QString stepTitle(GameNightStep step)
{
    switch (step) {
    case GameNightStep::night:
        return QStringLiteral("Loto");
    case GameNightStep::prepare:
        return QStringLiteral("Préparer");
    case GameNightStep::play:
        return QStringLiteral("Jouer");
    case GameNightStep::end:
        return QStringLiteral("Fin");
    }
    return {};
}
