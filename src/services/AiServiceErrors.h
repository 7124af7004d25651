#pragma once

#include <QString>

// The failures of the three AI clients: a short code ("network", "model", "output", "budget", … or any text
// the service sends) and the HTTP status of the exchange, 0 when no answer came or nothing was sent. Each
// gives the French message its feature shows; only the code "model" looks at the status.
struct RemoteLotAssistantError
{
    QString code;
    int status = 0;

    QString message() const;
    bool operator==(const RemoteLotAssistantError&) const = default;
};

struct ProductDictationError
{
    QString code;
    int status = 0;

    QString message() const;
    bool operator==(const ProductDictationError&) const = default;
};

struct LogoSearchError
{
    QString code;
    int status = 0;

    QString message() const;
    bool operator==(const LogoSearchError&) const = default;
};
