#pragma once

#include "model/TelemetryNamedError.h"

#include <QByteArray>
#include <QString>

#include <exception>

// A failure of the store: opening, refusing a file that is not a store of this schema, or saving.
// code() is the SQLite result code, so callers can name the error as domain() "." code().
class StoreError final : public std::exception, public TelemetryNamedError
{
public:
    enum class Case
    {
        openFailed,
        notAStore,
        saveFailed
    };

    StoreError(Case errorCase, const QString& message, int code);

    Case errorCase() const { return m_case; }
    // English developer text; callers print it after "Save failed: " or the fallback line.
    const QString& message() const { return m_message; }
    QString domain() const override { return QStringLiteral("StoreError"); }
    int code() const override { return m_code; }

    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    Case m_case;
    QString m_message;
    int m_code;
    QByteArray m_utf8;
};
