#pragma once

#include <QByteArray>
#include <QString>

// How one exchange with the maker's web service ended, as the request helper hands it to its caller.
struct WebReply
{
    enum class Outcome
    {
        // An HTTP answer arrived; its status and body are here whatever the status is.
        answered,
        // Nothing was sent: the service's address is not a permitted one, or the body could not be made.
        notSent,
        timedOut,
        cancelled,
        // No HTTP answer: no connection, a closed socket, a certificate refused…
        transferFailed,
        // The answer's body grew past the helper's bound and was cut off; the status is known.
        tooLarge
    };

    Outcome outcome = Outcome::notSent;
    // The HTTP status; 0 when no HTTP answer was received.
    int status = 0;
    QByteArray body{};
    // For developer diagnostics only, never shown to the user.
    QString failure{};

    bool isTransportFailure() const { return outcome != Outcome::answered && outcome != Outcome::tooLarge; }
};
