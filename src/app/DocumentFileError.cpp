/*
 * Builds the French text from the case and its payload; noDocumentsRoot ignores the payload.
 */
#include "app/DocumentFileError.h"

#include "model/Quoted.h"

DocumentFileError::DocumentFileError(Case kase, const QString& payload)
    : m_case(kase)
    , m_payload(payload)
{
    // Stored because what() returns a bare pointer, which has to stay valid as long as the
    // exception does. message() needs both members above already set.
    m_what = message().toUtf8();
}

QString DocumentFileError::message() const
{
    switch (m_case) {
    case noDocumentsRoot:
        return QStringLiteral("aucun dossier où ranger les documents n’est disponible.");
    case folderNotCreated:
        return QStringLiteral("le dossier ") + quoted(m_payload) + QStringLiteral(" n’a pas pu être créé.");
    case fileNotWritten:
        return QStringLiteral("le fichier ") + quoted(m_payload) + QStringLiteral(" n’a pas pu être écrit.");
    case documentNotMade:
        return QStringLiteral("le document ") + quoted(m_payload) + QStringLiteral(" n’a pas pu être fabriqué.");
    }
    return {};
}
