/*
 * Gives each error of the rules of play its French message, its case name and its equality. The
 * public constructor and the two factories all pass through the private constructor, which stores
 * the case and its payload and then prepares the UTF-8 bytes that what() returns. Two cases build
 * their message from their payload; the others read it from a table indexed by the enum value,
 * which also supplies the case names. The table rows must therefore follow the order of the enum.
 */
#include "engine/LotoError.h"

#include "model/Quoted.h"

namespace
{
// Both pointers refer to string literals, so nothing has to be freed. Names stay in ASCII because
// caseName reads them as Latin-1.
struct CaseText
{
    const char* name;
    const char* message; // UTF-8; empty for the cases with a payload
};

// The enum value is the row index: noGameNight has the value 2 and takes the third row.
const CaseText& textOf(LotoError::Case errorCase)
{
    // Being static, the table is built once and the returned reference remains valid after the
    // call.
    static const CaseText texts[] = {
        {"notEnoughDraws", ""},
        {"numberNotInBowl", ""},
        {"noGameNight", "Aucune soirée n’est ouverte."},
        {"nightClosed", "La soirée est clôturée. Rouvrez-la pour reprendre le tirage."},
        {"nightImported", "Cette soirée importée est en consultation seule."},
        {"intermission", "Entracte en cours : reprenez la partie avant de tirer."},
        {"noGame", "Aucune partie n’est en cours."},
        {"gameOver", "La partie est terminée. Passez à la partie suivante."},
        {"gameUpcoming", "Aucun numéro n’est encore sorti dans cette partie."},
        {"verificationInProgress", "Vérification en cours : le tirage est gelé."},
        {"noVerification", "Aucune vérification n’est ouverte."},
        {"noActiveTarget", "Aucun tirage n’est en cours."},
        {"targetMustBeClosed", "Le tirage est gagné : ajoutez un autre gagnant ou clôturez-le avant de tirer."},
        {"severalWinners",
         "Un seul lot pour ce tirage : gardez un seul gagnant. «\u00A0Annuler ce gain\u00A0» pour les autres, puis "
         "clôturez le "
         "tirage."},
        {"targetNotPlayable", "Ce tirage ne peut pas recevoir de réclamation maintenant."},
        {"sponsorsLocked", "Les sponsors sont verrouillés depuis le premier numéro tiré."},
        {"bowlEmpty", "Tous les numéros sont sortis."},
        {"confirmationRequired", "Cette action demande une confirmation."},
        {"prizeLocked", "Le tirage est clôturé : ses lots sont verrouillés."},
        {"emptyPrizeTitle", "Le contenu du lot est obligatoire."},
        {"reopenNotAllowed",
         "Seul le dernier tirage clôturé peut être rouvert, et seulement si le tirage suivant n’a pas de gagnant."},
        {"winNotCancellable",
         "Ce gain ne peut être annulé que si son tirage est encore ouvert. Rouvrez d’abord le tirage."},
        {"invalidNumber", "Numéro de partie invalide."},
        {"drawNotCancellable", "Seul le dernier numéro tiré peut être annulé, une seule fois, avant toute annonce."},
        {"gameNotEditable", "Seule une partie à venir, jamais commencée, peut être modifiée ou retirée du programme."},
        {"notEnoughProducts", "Il faut au moins 4 produits (avec un libellé) pour faire les lots."},
        {"noGamesInProgram", "Créez d’abord les parties du programme (classique, carton plein seul, malchanceux)."},
        {"noProducts", "Saisissez d’abord les produits reçus (libellé et quantité)."},
        {"lotoAlreadyStarted", "Le loto a commencé : la préparation des lots (produits, répartition) est verrouillée."},
        {"rehearsalInProgress", "Répétition en mode admin : passez en mode présentateur pour jouer le loto."},
        {"rehearsalLimit",
         "Répétition en mode admin : un seul jeu. Passez en mode présentateur pour démarrer REELLEMENT le loto."},
        {"presenterPlays", "Mode admin : lecture seule. Passez en mode présentateur pour tirer les numéros."},
        {"nightFinalized", "Ce loto est clôturé : il ne peut plus être rouvert."},
        {"welcomeScreen", "Écran d’accueil affiché : cliquez sur «\u00A0Démarrer la partie\u00A0» pour commencer."},
        {"documentsFolderShared",
         "Un autre loto a déjà ce titre, cette date et cette heure : les deux partageraient le même dossier de "
         "documents, et le récapitulatif, le journal et les attestations de l’un remplaceraient ceux de l’autre. "
         "Changez le titre, la date ou l’heure."},
        {"drawTooSoon", "Le numéro précédent n’est pas encore affiché dans la salle : patientez un instant."},
    };
    // This checks the number of rows, not their order. A case added after drawTooSoon must be
    // named here in its place, and a case inserted earlier needs its row at the same position.
    static_assert(std::size(texts) == LotoError::drawTooSoon + 1, "one text per case");
    return texts[errorCase];
}
} // namespace

// The zeros and oneLine are only fillers. The two cases with a payload go through their factories,
// since their messages would otherwise show these values.
LotoError::LotoError(Case errorCase)
    : LotoError(errorCase, 0, 0, TargetKind::oneLine)
{}

// message() reads the other members, so m_utf8Message must be initialised last. Members are
// initialised in the order of their declaration, which means it has to stay declared after them in
// the class.
LotoError::LotoError(Case errorCase, qint64 first, qint64 second, TargetKind target)
    : m_case(errorCase)
    , m_first(first)
    , m_second(second)
    , m_target(target)
    , m_utf8Message(message().toUtf8())
{}

// The minimum comes before the count so far: 5 and 3 give "il faut au moins 5 numéros tirés (3
// pour l’instant)".
LotoError LotoError::notEnoughDrawsFor(qint64 minimum, qint64 drawnCount, TargetKind target)
{
    return LotoError(notEnoughDraws, minimum, drawnCount, target);
}

// The number travels in m_first; the second value and the target are fillers that neither the
// message nor the comparison uses.
LotoError LotoError::numberNotInBowlFor(qint64 number)
{
    return LotoError(numberNotInBowl, number, 0, TargetKind::oneLine);
}

// Built anew from the case and payload on each call. The constructor also calls it, so it may rely
// only on the members set before m_utf8Message.
QString LotoError::message() const
{
    switch (m_case) {
    case notEnoughDraws:
        return QStringLiteral("Impossible de valider %1 : il faut au moins %2 numéros tirés (%3 pour l’instant).")
            .arg(quoted(label(m_target)))
            .arg(m_first)
            .arg(m_second);
    case numberNotInBowl:
        return QStringLiteral("Le %1 est déjà sorti : choisissez un numéro encore dans le bol.").arg(m_first);
    default:
        // The table holds accented text as UTF-8 bytes, so it must be decoded as such.
        return QString::fromUtf8(textOf(m_case).message);
    }
}

// The payload is left out, so two errors of the same case with different numbers share one name.
QString LotoError::caseName() const
{
    return QString::fromLatin1(textOf(m_case).name);
}

// Compares the case first, then only the payload that this case uses. Two numberNotInBowl errors
// are equal when their numbers are, and the prepared message bytes are not compared.
bool LotoError::operator==(const LotoError& other) const
{
    if (m_case != other.m_case) {
        return false;
    }
    switch (m_case) {
    case notEnoughDraws:
        return m_first == other.m_first && m_second == other.m_second && m_target == other.m_target;
    case numberNotInBowl:
        return m_first == other.m_first;
    // Without a payload, the same case is enough for equality.
    default:
        return true;
    }
}
