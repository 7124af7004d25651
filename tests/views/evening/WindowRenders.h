#pragma once

#include "engine/GameNightController.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/Target.h"

#include <QColor>
#include <QDateTime>
#include <QImage>

#include <cstdlib>

// A loto that may be played: the first game of its program with a prize of the given lines on every draw goal.
inline GameNight* playableLoto(GameNightController& ctl,
                               const QString& title = QStringLiteral("Loto du comité"),
                               const QString& prize = QStringLiteral("Jambon sec"))
{
    GameNight* night =
        ctl.createNight(title, QStringLiteral("Salle des fêtes"), QDateTime::currentDateTime().addDays(1), true);
    for (Game* game : night->sortedGames()) {
        for (Target* target : game->sortedTargets()) {
            ctl.addPrize(target, prize, false);
        }
    }
    ctl.save();
    return night;
}

// Whether some pixel of the image is this colour, give or take the antialiasing of a glyph's core.
inline bool showsColour(const QImage& image, const QColor& colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                    std::abs(pixel.blue() - colour.blue()) <
                24) {
                return true;
            }
        }
    }
    return false;
}
