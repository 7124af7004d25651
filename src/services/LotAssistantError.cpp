/*
 * Turns each failure of the lot assistant itself into a French message and a case name. Only
 * rejected() fills the issue list, and among the messages only that of a rejection reads it.
 */
#include "services/LotAssistantError.h"

namespace
{
// Caps the message alone; issues() still returns the whole list.
constexpr qsizetype issuesShown = 5;
}

LotAssistantError LotAssistantError::rejected(QStringList issues)
{
    LotAssistantError error(Case::rejected);
    error.m_issues = std::move(issues);
    return error;
}

QString LotAssistantError::message() const
{
    switch (m_case) {
    case Case::notConnected:
        return QStringLiteral("L’assistant IA n’est pas encore disponible.");
    case Case::nothingToFinalize:
        return QStringLiteral("Placez d’abord les produits dans les lots («\u00A0Placer automatiquement\u00A0»).");
    case Case::noPassLeft:
        return QStringLiteral("Vous avez utilisé les %1 passes de ce loto. Les lots se modifient encore à la main, "
                              "par glisser-déposer.")
            .arg(lotAssistantPassLimit);
    case Case::rejected:
        // mid() stops at the end of the list, so three issues give three lines and seven give
        // five.
        return QStringLiteral("La proposition de l’IA ne respecte pas les règles, les lots n’ont pas été modifiés.\n") +
               m_issues.mid(0, issuesShown).join(u'\n');
    case Case::lotoChanged:
        return QStringLiteral("Le loto a changé pendant que l’IA répondait : ses lots n’ont pas été modifiés.");
    }
    // The switch has no default, so compilers can warn about a new Case left out; getting here is
    // undefined behaviour in a release build.
    Q_UNREACHABLE();
}

QString LotAssistantError::caseName() const
{
    switch (m_case) {
    case Case::notConnected:
        return QStringLiteral("notConnected");
    case Case::nothingToFinalize:
        return QStringLiteral("nothingToFinalize");
    case Case::noPassLeft:
        return QStringLiteral("noPassLeft");
    case Case::rejected:
        return QStringLiteral("rejected");
    case Case::lotoChanged:
        return QStringLiteral("lotoChanged");
    }
    Q_UNREACHABLE();
}
