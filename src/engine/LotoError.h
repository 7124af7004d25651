#pragma once

#include "model/Vocabularies.h"

#include <QString>

#include <exception>

// The one error of the rules of play. Each case carries its French message, shown to the user unchanged;
// the case name goes to telemetry. Thrown by value.
class LotoError final : public std::exception
{
public:
    enum Case
    {
        notEnoughDraws,
        numberNotInBowl,
        noGameNight,
        nightClosed,
        nightImported,
        intermission,
        noGame,
        gameOver,
        gameUpcoming,
        verificationInProgress,
        noVerification,
        noActiveTarget,
        targetMustBeClosed,
        severalWinners,
        targetNotPlayable,
        sponsorsLocked,
        bowlEmpty,
        confirmationRequired,
        prizeLocked,
        emptyPrizeTitle,
        reopenNotAllowed,
        winNotCancellable,
        invalidNumber,
        drawNotCancellable,
        gameNotEditable,
        notEnoughProducts,
        noGamesInProgram,
        noProducts,
        lotoAlreadyStarted,
        rehearsalInProgress,
        rehearsalLimit,
        presenterPlays,
        nightFinalized,
        welcomeScreen,
        documentsFolderShared,
        drawTooSoon
    };

    // For the cases without payload.
    explicit LotoError(Case errorCase);
    static LotoError notEnoughDrawsFor(qint64 minimum, qint64 drawnCount, TargetKind target);
    static LotoError numberNotInBowlFor(qint64 number);

    Case errorCase() const { return m_case; }
    QString message() const;
    // The case name alone, without payload: "notEnoughDraws".
    QString caseName() const;
    const char* what() const noexcept override { return m_utf8Message.constData(); }

    bool operator==(const LotoError& other) const;

private:
    LotoError(Case errorCase, qint64 first, qint64 second, TargetKind target);

    Case m_case;
    qint64 m_first = 0;  // minimum, or the number asked for
    qint64 m_second = 0; // numbers counted so far
    TargetKind m_target = TargetKind::oneLine;
    QByteArray m_utf8Message;
};
