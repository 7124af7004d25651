#pragma once

#include "model/TelemetryNamedError.h"

#include <QByteArray>
#include <QString>

#include <exception>

// The error of the partner files: a logo that cannot be used, or a partner list file that cannot be read.
class SponsorError final : public std::exception, public TelemetryNamedError
{
public:
    enum Case
    {
        notAnImage,
        notASponsorFile
    };

    explicit SponsorError(Case kase);

    Case kase() const { return m_case; }
    // The French text shown to the user unchanged.
    QString message() const;
    const char* what() const noexcept override { return m_what.constData(); }
    QString domain() const override { return QStringLiteral("SponsorError"); }
    int code() const override { return m_case; }

private:
    Case m_case;
    QByteArray m_what;
};
