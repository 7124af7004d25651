#pragma once

#include "engine/Announcer.h"

#include <vector>

class GameNight;

// Keeps what it was asked to announce; the test says whether the voice is still speaking.
class RecordingAnnouncer final : public Announcer
{
public:
    struct Announcement
    {
        qint64 number;
        const GameNight* night;
    };

    void announce(qint64 number, const GameNight& night) override { announcements.push_back({number, &night}); }
    bool isSpeaking() const override { return speaking; }

    std::vector<Announcement> announcements;
    bool speaking = false;
};
