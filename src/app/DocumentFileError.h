#pragma once

#include "model/TelemetryNamedError.h"

#include <QByteArray>
#include <QString>

#include <exception>

// A document that could not reach its file. message() is French and reads after "Échec de l’enregistrement : "
// or "Échec de l’export : "; what() gives the same text in UTF-8.
class DocumentFileError final : public std::exception, public TelemetryNamedError
{
public:
    enum Case
    {
        // Neither a chosen folder nor the user's Documents folder.
        noDocumentsRoot,
        // The payload names the folder.
        folderNotCreated,
        // The payload names the file.
        fileNotWritten,
        // The document of the named file could not be made.
        documentNotMade
    };

    explicit DocumentFileError(Case kase, const QString& payload = {});

    Case kase() const { return m_case; }
    QString message() const;
    const char* what() const noexcept override { return m_what.constData(); }
    QString domain() const override { return QStringLiteral("DocumentFileError"); }
    int code() const override { return m_case; }

private:
    Case m_case;
    QString m_payload;
    QByteArray m_what;
};
