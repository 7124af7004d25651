/*
 * Encodes the French text once, at construction, so that what() can return a pointer into bytes
 * the error owns.
 */
#include "model/SponsorError.h"

// m_case must stay declared before m_what, because message() reads it while m_what is being
// initialised.
SponsorError::SponsorError(Case kase)
    : m_case(kase)
    , m_what(message().toUtf8())
{}

QString SponsorError::message() const
{
    switch (m_case) {
    case notAnImage:
        return QStringLiteral("Ce fichier n’est pas une image lisible : choisissez un logo PNG ou JPG.");
    case notASponsorFile:
        return QStringLiteral("Import impossible : ce fichier n’est pas une liste de sponsors exportée depuis l’app.");
    }
    return {};
}
