/*
 * Turns the enum cases into French display texts and maps game formats, draw goals and prize ranks
 * onto each other. The labels are for reading only: a stored case uses the raw text of its
 * `VocabularyTable`, so `wonOpen` is stored as "wonOpen" but labelled "gagnée". The functions are
 * pure switches or comparisons and keep no state.
 */
#include "model/Vocabularies.h"

QString label(TargetKind kind)
{
    switch (kind) {
    case TargetKind::oneLine:
        return QStringLiteral("1 ligne");
    case TargetKind::twoLines:
        return QStringLiteral("2 lignes");
    case TargetKind::fullCard:
        return QStringLiteral("Carton plein");
    case TargetKind::unlucky:
        return QStringLiteral("Malchanceux");
    }
    // Reached only by a value outside the enumerators, such as a bad cast; it gives an empty
    // label.
    return {};
}

QString label(GameFormat format)
{
    switch (format) {
    case GameFormat::classic:
        return QStringLiteral("Classique : 1 ligne, 2 lignes, carton plein");
    case GameFormat::fullCardOnly:
        return QStringLiteral("Carton plein seul");
    case GameFormat::unlucky:
        return QStringLiteral("Malchanceux");
    }
    return {};
}

QString label(GameStatus status)
{
    switch (status) {
    case GameStatus::upcoming:
        return QStringLiteral("à venir");
    case GameStatus::inProgress:
        return QStringLiteral("en cours");
    case GameStatus::finished:
        return QStringLiteral("terminée");
    case GameStatus::notPlayed:
        return QStringLiteral("non jouée");
    }
    return {};
}

QString label(TargetStatus status)
{
    switch (status) {
    case TargetStatus::toPlay:
        return QStringLiteral("à jouer");
    case TargetStatus::inProgress:
        return QStringLiteral("en cours");
    case TargetStatus::verifying:
        return QStringLiteral("vérification");
    case TargetStatus::wonOpen:
        return QStringLiteral("gagnée");
    case TargetStatus::closed:
        return QStringLiteral("clôturée");
    case TargetStatus::skipped:
        // Passed without a winner.
        return QStringLiteral("passée");
    }
    return {};
}

// The order matters: a classic game goes from one line to two lines to the full card.
std::vector<TargetKind> targetKindsOf(GameFormat format)
{
    switch (format) {
    case GameFormat::classic:
        return {TargetKind::oneLine, TargetKind::twoLines, TargetKind::fullCard};
    case GameFormat::fullCardOnly:
        return {TargetKind::fullCard};
    case GameFormat::unlucky:
        return {TargetKind::unlucky};
    }
    return {};
}

// `wonOpen` does not count: a goal that is won stays open until its status becomes `closed`.
bool isClosed(TargetStatus status)
{
    return status == TargetStatus::closed || status == TargetStatus::skipped;
}

bool isOver(GameStatus status)
{
    return status == GameStatus::finished || status == GameStatus::notPlayed;
}

int rawValue(PrizeRank rank)
{
    return static_cast<int>(rank);
}

// The range is tested on the 64-bit value before the cast, so 0, 6 or a huge number gives no rank.
// The bounds must follow the enum if a rank is added.
std::optional<PrizeRank> prizeRankFromRaw(qint64 value)
{
    if (value < 1 || value > 5) {
        return std::nullopt;
    }
    return static_cast<PrizeRank>(value);
}

// Ascending by raw value, 1 to 5, and kept by hand in step with the enum.
std::array<PrizeRank, 5> allPrizeRanks()
{
    return {PrizeRank::oneLine, PrizeRank::twoLines, PrizeRank::unlucky, PrizeRank::fullCard, PrizeRank::fullCardOnly};
}

// The flag matters only for a full card: `fullCard` gives rank 5 when it is true and 4 otherwise,
// while `twoLines` gives 2 either way.
PrizeRank prizeRankOf(TargetKind kind, bool fullCardOnly)
{
    switch (kind) {
    case TargetKind::oneLine:
        return PrizeRank::oneLine;
    case TargetKind::twoLines:
        return PrizeRank::twoLines;
    case TargetKind::unlucky:
        return PrizeRank::unlucky;
    case TargetKind::fullCard:
        // Leaves the switch because this kind alone needs the flag to choose its rank.
        break;
    }
    return fullCardOnly ? PrizeRank::fullCardOnly : PrizeRank::fullCard;
}
