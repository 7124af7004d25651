/*
 * Checks the French message that each of the three AI clients gives for an error code and status.
 * One table holds the three wordings side by side, so it shows where the clients must agree and
 * where each speaks for itself. Wordings used in several places are named constants, and the
 * others are written in their row. A second test covers the equality of the errors.
 */
#include "services/AiServiceErrors.h"

#include <gtest/gtest.h>

namespace
{
// One code and status with the message expected from each client. Rows are filled by position, so
// the order of these fields is the order of the columns.
struct Row
{
    const char* code;
    int status;
    const char* lotAssistant;
    const char* dictation;
    const char* logoSearch;
};

// Used for the lot assistant and the logo search. Dictation has its own sentence in the row, which
// adds that the dictated text is kept.
const char* const network = "Pas de connexion avec le site ludora. Vérifiez Internet, puis réessayez.";
const char* const busy = "L’IA est très demandée en ce moment. Réessayez dans une minute.";
const char* const silent = "L’IA n’a pas répondu. Réessayez dans un instant.";
const char* const incomplete = "La réponse de l’IA était incomplète. Réessayez.";
const char* const limit = "Trop de demandes depuis cette connexion. Réessayez dans une heure.";
const char* const budget =
    "L’IA a atteint sa limite pour ce mois-ci. Elle sera de nouveau disponible le mois prochain.";
// Serves the "size" and "fields" codes alike, as do the two constants that follow.
const char* const assistantSize =
    "Ce loto ne peut pas être envoyé à l’IA (trop de produits ou consignes trop longues).";
const char* const dictationSize = "Ce texte est trop long : dictez les produits en plusieurs fois.";
const char* const logoFields = "Ce nom ne peut pas être cherché (vide ou trop long).";

// "model" means busy with 429 and unanswered with 503 or 0. A code that a client has no sentence
// for falls back to its "indisponible" message with the code in brackets: "empty" has a meaning
// for dictation, but gives "(empty)" for the other two. An empty code leaves the brackets empty.
const Row rows[] = {
    {"network",
     0,
     network,
     "Pas de connexion avec le site ludora. Vérifiez Internet, puis réessayez : le texte dicté est conservé.",
     network},
    {"model", 429, busy, busy, busy},
    {"model", 503, silent, silent, silent},
    {"model", 0, silent, silent, silent},
    {"prompt",
     200,
     "Les consignes de l’IA sont momentanément indisponibles. Réessayez dans un instant.",
     "Les consignes de l’IA sont momentanément indisponibles. Réessayez dans un instant.",
     "La recherche de logo est momentanément indisponible. Réessayez dans un instant."},
    {"refusal",
     200,
     "L’IA a refusé de traiter ces consignes. Reformulez-les, puis réessayez.",
     "L’IA n’a pas pu traiter ce texte. Reformulez-le, puis réessayez.",
     "L’IA n’a pas pu faire cette recherche."},
    {"truncated", 200, incomplete, incomplete, incomplete},
    {"output", 500, incomplete, incomplete, incomplete},
    {"size", 0, assistantSize, dictationSize, logoFields},
    {"fields", 0, assistantSize, dictationSize, logoFields},
    {"empty",
     0,
     "L’assistant IA est indisponible pour le moment (empty).",
     "Aucun produit reconnu dans ce texte.",
     "La recherche de logo est indisponible pour le moment (empty)."},
    // Only "model" reads the status.
    {"limit", 429, limit, limit, limit},
    {"budget", 200, budget, budget, budget},
    {"empty-suppliers",
     0,
     "L’assistant IA est indisponible pour le moment (empty-suppliers).",
     "Aucun nouveau fournisseur reconnu dans ce texte.",
     "La recherche de logo est indisponible pour le moment (empty-suppliers)."},
    {"",
     200,
     "L’assistant IA est indisponible pour le moment ().",
     "La saisie vocale est indisponible pour le moment ().",
     "La recherche de logo est indisponible pour le moment ()."},
    // Codes are compared exactly.
    {"Budget",
     200,
     "L’assistant IA est indisponible pour le moment (Budget).",
     "La saisie vocale est indisponible pour le moment (Budget).",
     "La recherche de logo est indisponible pour le moment (Budget)."},
};
} // namespace

TEST(AiServiceErrorsTest, EachClientHasItsMessageForEveryCode)
{
    for (const Row& row : rows) {
        const QString code = QString::fromUtf8(row.code);
        // The three errors are built from the same code and status, so only the client's type can
        // change the wording. Both values are printed on failure because "model" has several rows.
        EXPECT_EQ(RemoteLotAssistantError({code, row.status}).message(), QString::fromUtf8(row.lotAssistant))
            << row.code << ' ' << row.status;
        EXPECT_EQ(ProductDictationError({code, row.status}).message(), QString::fromUtf8(row.dictation))
            << row.code << ' ' << row.status;
        EXPECT_EQ(LogoSearchError({code, row.status}).message(), QString::fromUtf8(row.logoSearch))
            << row.code << ' ' << row.status;
    }
}

// Both parts count: "budget" with 200 differs from "budget" with 0, and "model" differs from
// "output" at the same 429. The client tests rely on this when they compare whole errors.
TEST(AiServiceErrorsTest, ErrorsAreEqualByCodeAndStatus)
{
    EXPECT_EQ(LogoSearchError({QStringLiteral("budget"), 200}), LogoSearchError({QStringLiteral("budget"), 200}));
    EXPECT_NE(LogoSearchError({QStringLiteral("budget"), 200}), LogoSearchError({QStringLiteral("budget"), 0}));
    EXPECT_NE(ProductDictationError({QStringLiteral("model"), 429}),
              ProductDictationError({QStringLiteral("output"), 429}));
}
