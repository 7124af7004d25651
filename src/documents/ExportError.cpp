/*
 * Prepares the English what() text once as UTF-8 bytes, so that its pointer lives as long as the
 * error, and composes the French message on request.
 */
#include "documents/ExportError.h"

#include "model/Quoted.h"

ExportError::ExportError(Case kase, const QString& payload)
    : m_case(kase)
    , m_payload(payload)
    , m_what((QStringLiteral("export error: invalid date ") + payload).toUtf8())
{}

QString ExportError::message() const
{
    switch (m_case) {
    case invalidDate:
        return QStringLiteral("L’export JSON est impossible : la date ") + quoted(m_payload) +
               QStringLiteral(" de la soirée n’est pas valide.");
    }
    return {};
}
