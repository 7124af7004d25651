#pragma once

#include <QString>

#include <array>
#include <optional>
#include <utility>
#include <vector>

// The closed vocabularies of a loto. Records store a case as its raw text (the case name); reading a
// stored text back compares exactly (case-sensitive, no trimming) and falls back to the default case that
// each record accessor names, or to no value at all.

enum class TargetKind
{
    oneLine,
    twoLines,
    fullCard,
    unlucky
};

enum class GameFormat
{
    classic,
    fullCardOnly,
    unlucky
};

enum class PublicTheme
{
    dark,
    light
};

enum class LogEventKind
{
    gameNightCreated,
    gameStarted,
    draw,
    drawCancelled,
    claim,
    validation,
    forcedValidation,
    rejected,
    claimAbandoned,
    winCancelled,
    targetClosed,
    targetSkipped,
    reopened,
    intermission,
    gameEnded,
    gameNightEnded,
    gameNightReopened,
    prizeEdited,
    exportDone, // raw text "export": a C++ keyword cannot be the case name
    imported,
    gameNumberChanged,
    settings,
    gameFormat,
    program,
    rehearsal
};

enum class GameNightStatus
{
    running,
    closed
};

enum class GameStatus
{
    upcoming,
    inProgress,
    finished,
    notPlayed
};

enum class TargetStatus
{
    toPlay,
    inProgress,
    verifying,
    wonOpen,
    closed,
    skipped
};

enum class ClaimStatus
{
    inProgress,
    validated,
    rejected,
    cancelled,
    abandoned
};

// The rank of a prize in the order of prize values; raw values 1 to 5, compared in declaration order.
enum class PrizeRank
{
    oneLine = 1,
    twoLines = 2,
    unlucky = 3,
    fullCard = 4,
    fullCardOnly = 5
};

template <class E> struct VocabularyTable;

template <> struct VocabularyTable<TargetKind>
{
    static constexpr std::array<std::pair<TargetKind, const char*>, 4> cases{{
        {TargetKind::oneLine, "oneLine"},
        {TargetKind::twoLines, "twoLines"},
        {TargetKind::fullCard, "fullCard"},
        {TargetKind::unlucky, "unlucky"},
    }};
};

template <> struct VocabularyTable<GameFormat>
{
    static constexpr std::array<std::pair<GameFormat, const char*>, 3> cases{{
        {GameFormat::classic, "classic"},
        {GameFormat::fullCardOnly, "fullCardOnly"},
        {GameFormat::unlucky, "unlucky"},
    }};
};

template <> struct VocabularyTable<PublicTheme>
{
    static constexpr std::array<std::pair<PublicTheme, const char*>, 2> cases{{
        {PublicTheme::dark, "dark"},
        {PublicTheme::light, "light"},
    }};
};

template <> struct VocabularyTable<LogEventKind>
{
    static constexpr std::array<std::pair<LogEventKind, const char*>, 25> cases{{
        {LogEventKind::gameNightCreated, "gameNightCreated"},
        {LogEventKind::gameStarted, "gameStarted"},
        {LogEventKind::draw, "draw"},
        {LogEventKind::drawCancelled, "drawCancelled"},
        {LogEventKind::claim, "claim"},
        {LogEventKind::validation, "validation"},
        {LogEventKind::forcedValidation, "forcedValidation"},
        {LogEventKind::rejected, "rejected"},
        {LogEventKind::claimAbandoned, "claimAbandoned"},
        {LogEventKind::winCancelled, "winCancelled"},
        {LogEventKind::targetClosed, "targetClosed"},
        {LogEventKind::targetSkipped, "targetSkipped"},
        {LogEventKind::reopened, "reopened"},
        {LogEventKind::intermission, "intermission"},
        {LogEventKind::gameEnded, "gameEnded"},
        {LogEventKind::gameNightEnded, "gameNightEnded"},
        {LogEventKind::gameNightReopened, "gameNightReopened"},
        {LogEventKind::prizeEdited, "prizeEdited"},
        {LogEventKind::exportDone, "export"},
        {LogEventKind::imported, "imported"},
        {LogEventKind::gameNumberChanged, "gameNumberChanged"},
        {LogEventKind::settings, "settings"},
        {LogEventKind::gameFormat, "gameFormat"},
        {LogEventKind::program, "program"},
        {LogEventKind::rehearsal, "rehearsal"},
    }};
};

template <> struct VocabularyTable<GameNightStatus>
{
    static constexpr std::array<std::pair<GameNightStatus, const char*>, 2> cases{{
        {GameNightStatus::running, "running"},
        {GameNightStatus::closed, "closed"},
    }};
};

template <> struct VocabularyTable<GameStatus>
{
    static constexpr std::array<std::pair<GameStatus, const char*>, 4> cases{{
        {GameStatus::upcoming, "upcoming"},
        {GameStatus::inProgress, "inProgress"},
        {GameStatus::finished, "finished"},
        {GameStatus::notPlayed, "notPlayed"},
    }};
};

template <> struct VocabularyTable<TargetStatus>
{
    static constexpr std::array<std::pair<TargetStatus, const char*>, 6> cases{{
        {TargetStatus::toPlay, "toPlay"},
        {TargetStatus::inProgress, "inProgress"},
        {TargetStatus::verifying, "verifying"},
        {TargetStatus::wonOpen, "wonOpen"},
        {TargetStatus::closed, "closed"},
        {TargetStatus::skipped, "skipped"},
    }};
};

template <> struct VocabularyTable<ClaimStatus>
{
    static constexpr std::array<std::pair<ClaimStatus, const char*>, 5> cases{{
        {ClaimStatus::inProgress, "inProgress"},
        {ClaimStatus::validated, "validated"},
        {ClaimStatus::rejected, "rejected"},
        {ClaimStatus::cancelled, "cancelled"},
        {ClaimStatus::abandoned, "abandoned"},
    }};
};

template <class E> QString rawText(E value)
{
    for (const auto& [kase, raw] : VocabularyTable<E>::cases) {
        if (kase == value) {
            return QString::fromLatin1(raw);
        }
    }
    return {};
}

// No value for a text that matches no case exactly.
template <class E> std::optional<E> fromRawText(const QString& text)
{
    for (const auto& [kase, raw] : VocabularyTable<E>::cases) {
        if (text == QLatin1String(raw)) {
            return kase;
        }
    }
    return std::nullopt;
}

// Every case in declaration order.
template <class E> auto allCases()
{
    constexpr auto& table = VocabularyTable<E>::cases;
    std::array<E, table.size()> result{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        result[i] = table[i].first;
    }
    return result;
}

QString label(TargetKind kind);
QString label(GameFormat format);
// "à venir", "en cours", "terminée", "non jouée".
QString label(GameStatus status);
// "à jouer", "en cours", "vérification", "gagnée", "clôturée", "passée".
QString label(TargetStatus status);

// The draw goals a new game of this format receives, in their order.
std::vector<TargetKind> targetKindsOf(GameFormat format);

bool isClosed(TargetStatus status);
bool isOver(GameStatus status);

int rawValue(PrizeRank rank);
std::optional<PrizeRank> prizeRankFromRaw(qint64 value);
std::array<PrizeRank, 5> allPrizeRanks();
// The rank of a draw goal of this kind in a game of the given format.
PrizeRank prizeRankOf(TargetKind kind, bool fullCardOnly);

inline bool operator<(PrizeRank a, PrizeRank b)
{
    return rawValue(a) < rawValue(b);
}
inline bool operator<=(PrizeRank a, PrizeRank b)
{
    return rawValue(a) <= rawValue(b);
}
inline bool operator>(PrizeRank a, PrizeRank b)
{
    return rawValue(a) > rawValue(b);
}
inline bool operator>=(PrizeRank a, PrizeRank b)
{
    return rawValue(a) >= rawValue(b);
}
