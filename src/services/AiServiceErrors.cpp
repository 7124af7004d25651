/*
 * Turns a failed AI call into the French sentence the user reads. The three error types share one
 * path: each message() hands its code and status to messageFor together with its own feature, and
 * the feature picks a column in a shared table. Only the code "model" is settled before the table
 * is searched. A code without a row, or with an empty cell, ends in fallback, which shows the raw
 * code in brackets, so an unfamiliar code still gives a readable sentence.
 */
#include "services/AiServiceErrors.h"

#include <QStringList>

#include <vector>

namespace
{
// Selects a column of MessageRow. A new value needs a column, a case in fallback and a branch in
// messageFor, whose last branch would otherwise treat it as logoSearch.
enum class Feature
{
    lotAssistant,
    dictation,
    logoSearch
};

// One row of messages; an empty text sends the code to the feature's fallback.
struct MessageRow
{
    // Several codes can share one row, as "truncated" and "output" do.
    QStringList codes;
    // The three texts are UTF-8 and must not be null: messageFor reads the first character to tell
    // whether a text is empty.
    const char* lotAssistant;
    const char* dictation;
    const char* logoSearch;
};

// Tested from the top; "model" is handled before the table because it alone depends on the status.
const std::vector<MessageRow>& messageRows()
{
    // Built on the first call and shared afterwards. A code listed in two rows would use only the
    // upper one.
    static const std::vector<MessageRow> rows = {
        {{QStringLiteral("network")},
         "Pas de connexion avec le site ludora. Vérifiez Internet, puis réessayez.",
         "Pas de connexion avec le site ludora. Vérifiez Internet, puis réessayez : le texte dicté est conservé.",
         "Pas de connexion avec le site ludora. Vérifiez Internet, puis réessayez."},
        {{QStringLiteral("prompt")},
         "Les consignes de l’IA sont momentanément indisponibles. Réessayez dans un instant.",
         "Les consignes de l’IA sont momentanément indisponibles. Réessayez dans un instant.",
         "La recherche de logo est momentanément indisponible. Réessayez dans un instant."},
        {{QStringLiteral("refusal")},
         "L’IA a refusé de traiter ces consignes. Reformulez-les, puis réessayez.",
         "L’IA n’a pas pu traiter ce texte. Reformulez-le, puis réessayez.",
         "L’IA n’a pas pu faire cette recherche."},
        {{QStringLiteral("truncated"), QStringLiteral("output")},
         "La réponse de l’IA était incomplète. Réessayez.",
         "La réponse de l’IA était incomplète. Réessayez.",
         "La réponse de l’IA était incomplète. Réessayez."},
        {{QStringLiteral("size"), QStringLiteral("fields")},
         "Ce loto ne peut pas être envoyé à l’IA (trop de produits ou consignes trop longues).",
         "Ce texte est trop long : dictez les produits en plusieurs fois.",
         "Ce nom ne peut pas être cherché (vide ou trop long)."},
        {{QStringLiteral("empty")}, "", "Aucun produit reconnu dans ce texte.", ""},
        {{QStringLiteral("limit")},
         "Trop de demandes depuis cette connexion. Réessayez dans une heure.",
         "Trop de demandes depuis cette connexion. Réessayez dans une heure.",
         "Trop de demandes depuis cette connexion. Réessayez dans une heure."},
        {{QStringLiteral("budget")},
         "L’IA a atteint sa limite pour ce mois-ci. Elle sera de nouveau disponible le mois prochain.",
         "L’IA a atteint sa limite pour ce mois-ci. Elle sera de nouveau disponible le mois prochain.",
         "L’IA a atteint sa limite pour ce mois-ci. Elle sera de nouveau disponible le mois prochain."},
        {{QStringLiteral("empty-suppliers")}, "", "Aucun nouveau fournisseur reconnu dans ce texte.", ""},
    };
    return rows;
}

QString fallback(Feature feature, const QString& code)
{
    switch (feature) {
    case Feature::lotAssistant:
        return QStringLiteral("L’assistant IA est indisponible pour le moment (%1).").arg(code);
    case Feature::dictation:
        return QStringLiteral("La saisie vocale est indisponible pour le moment (%1).").arg(code);
    case Feature::logoSearch:
        return QStringLiteral("La recherche de logo est indisponible pour le moment (%1).").arg(code);
    }
    // Each feature returns above, so a value outside the enum would be undefined behaviour here.
    Q_UNREACHABLE();
}

QString messageFor(Feature feature, const QString& code, int status)
{
    if (code == QLatin1String("model")) {
        // 429 is HTTP's "Too Many Requests", hence the advice to wait a minute; any other status,
        // 0 included, gets the general text.
        return status == 429 ? QStringLiteral("L’IA est très demandée en ce moment. Réessayez dans une minute.")
                             : QStringLiteral("L’IA n’a pas répondu. Réessayez dans un instant.");
    }
    for (const MessageRow& row : messageRows()) {
        // The comparison is exact, case included: "Network" would miss its row and reach the
        // fallback.
        if (!row.codes.contains(code)) {
            continue;
        }
        const char* text = feature == Feature::lotAssistant ? row.lotAssistant
                           : feature == Feature::dictation  ? row.dictation
                                                            : row.logoSearch;
        // For example, "empty" has no text for the lot assistant, which then shows "L’assistant IA
        // est indisponible pour le moment (empty)."
        return *text ? QString::fromUtf8(text) : fallback(feature, code);
    }
    return fallback(feature, code);
}
} // namespace

QString RemoteLotAssistantError::message() const
{
    return messageFor(Feature::lotAssistant, code, status);
}

QString ProductDictationError::message() const
{
    return messageFor(Feature::dictation, code, status);
}

QString LogoSearchError::message() const
{
    return messageFor(Feature::logoSearch, code, status);
}
