#pragma once

#include "hall/FitText.h"

#include <QDateTime>
#include <QRectF>
#include <QUuid>

#include <optional>

class HallTextImages;
class QPainter;
struct HallTheme;

// The large card of the last number shown in the hall, with its title, the wait before the first number
// and the countdown to the next automatic draw.
struct LastNumberPanelState
{
    struct Shown
    {
        QUuid id; // a new draw replaces the number with its transition
        qint64 value = 0;

        bool operator==(const Shown&) const = default;
    };
    std::optional<Shown> draw;
    bool frozen = false; // a claim is being verified
    bool titled = true;
    std::optional<QDateTime> nextDrawAt;
};

struct LastNumberPanelLayout
{
    QRectF rect;
    double scale = 0; // s = min(w / 670, h / 640)
    std::optional<FittedText> title;
    QRectF titleRect;
    FittedText number; // the number, or "En attente" / "du prochain numéro"
    QRectF numberRect;
    bool waiting = false;
    std::optional<FittedText> countdown;
    QRectF countdownRect;
};

// "DERNIER NUMÉRO", with " · TIRAGE EN PAUSE" while frozen.
QString lastNumberTitle(bool frozen);
// Whole seconds left, rounded up; 0 once due.
qint64 countdownSeconds(const QDateTime& nextDrawAt, const QDateTime& now);
// "Prochain numéro dans 3 s".
QString countdownText(const QDateTime& nextDrawAt, const QDateTime& now);

LastNumberPanelLayout
layoutLastNumberPanel(const LastNumberPanelState& state, const QSizeF& size, const QDateTime& now);
// `arrival` runs from 0 to 1 while a new number comes in (fading in, growing from 0.55); 1 when still.
void paintLastNumberPanel(QPainter& painter,
                          const LastNumberPanelLayout& layout,
                          const HallTheme& theme,
                          double arrival,
                          HallTextImages* images = nullptr);
