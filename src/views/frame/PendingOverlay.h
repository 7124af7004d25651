#pragma once

#include <QString>

#include <optional>

class Claim;
class GameNightController;
class Target;

// The card laid over the admin window while a claim is judged: the verification of a claim of the current
// draw goal, or the win of that goal until it is closed.
struct PendingOverlay
{
    enum class Kind
    {
        verification,
        win,
    };

    Kind kind = Kind::verification;
    Claim* claim = nullptr;   // for a verification
    Target* target = nullptr; // the draw goal, in both cases

    // "verification-" or "win-" and the record's UUID: a new identity builds a new card.
    QString identity() const;
};

// A claim in progress on the current game's active draw goal first; else that goal's open win; else none.
std::optional<PendingOverlay> pendingOverlay(const GameNightController& ctl);
