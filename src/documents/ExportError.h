#pragma once

#include "model/TelemetryNamedError.h"

#include <QByteArray>
#include <QString>

#include <exception>

// A document that cannot be written as it stands. Thrown to the caller, who shows message() unchanged.
class ExportError final : public std::exception, public TelemetryNamedError
{
public:
    enum Case
    {
        // A date that no ISO 8601 text can hold (missing, or outside the years 1 to 9999); the payload names it.
        invalidDate
    };

    ExportError(Case kase, const QString& payload);

    Case kase() const { return m_case; }
    const QString& payload() const { return m_payload; }
    QString message() const;
    const char* what() const noexcept override { return m_what.constData(); }
    QString domain() const override { return QStringLiteral("ExportError"); }
    int code() const override { return m_case; }

private:
    Case m_case;
    QString m_payload;
    QByteArray m_what;
};
