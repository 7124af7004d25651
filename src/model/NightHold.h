#pragma once

#include <QPointer>

class GameNight;
class ObjectContext;

// Keeps a stored loto's records in memory while it lives: whatever shows a loto, or works on it over several
// events, holds it. Without a hold, a loto's records may be let go after the event that read them in (they
// are read in again when next asked for). Holding no loto (or a loto not in a store yet) holds nothing.
class NightHold final
{
public:
    NightHold() = default;
    NightHold(ObjectContext& context, const GameNight* night);
    ~NightHold();
    NightHold(NightHold&& other) noexcept;
    NightHold& operator=(NightHold&& other) noexcept;
    NightHold(const NightHold&) = delete;
    NightHold& operator=(const NightHold&) = delete;

private:
    void release();

    // The context may go first (a window closed after its store): the hold then has nothing to give back.
    QPointer<ObjectContext> m_context;
    // By store key, not by address: the loto itself may be deleted and freed while held.
    qint64 m_nightKey = 0;
};
