#pragma once

#include <QtGlobal>

class GameNight;

// Sounds and speaks a drawn number in the hall. The engine only starts an announcement and watches whether
// the voice is still speaking; the hall display and its tests provide the real or a recording one.
class Announcer
{
public:
    Announcer() = default;
    virtual ~Announcer() = default;
    Q_DISABLE_COPY_MOVE(Announcer)

    // Stops what is playing, then plays the chime and speaks the number as the loto's settings ask.
    // Returns at once.
    virtual void announce(qint64 number, const GameNight& night) = 0;
    virtual bool isSpeaking() const = 0;
};
