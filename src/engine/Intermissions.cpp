// Intermissions: only a flag on the loto; every start and end is a journal line, and every time and duration
// is rebuilt from those lines. Also the head count of the hall, which the sponsors' attestations print.

#include "engine/GameNightController.h"
#include "model/Clock.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/IntermissionSpans.h"
#include "model/LogEntry.h"
#include "model/LogoPages.h"
#include "model/ObjectContext.h"
#include "model/Saturating.h"
#include "model/Target.h"

#include <algorithm>

namespace
{
// Upper end of the head count; a larger entry is cut to this value, not refused.
constexpr qint64 mostParticipants = 99999;

// " (durée 12:05)"; the minutes are not limited to two digits.
QString durationText(const std::optional<QDateTime>& start, const QDateTime& now)
{
    // Without a known start the text is empty, so the journal line still reads well, just without
    // a duration.
    if (!start) {
        return QString();
    }
    const qint64 seconds = IntermissionSpan{*start, now}.wholeSeconds();
    // 725 s gives 12:05, and 3725 s gives 62:05 because hours are not split off.
    return QString::asprintf(" (durée %02lld:%02lld)", seconds / 60, seconds % 60);
}

bool claimBeingVerified(const Game* game)
{
    // No game, or a game without an active target, counts as no claim in progress.
    const Target* goal = game ? game->activeTarget() : nullptr;
    return goal && goal->claimInProgress();
}
} // namespace

void GameNightController::toggleIntermission()
{
    GameNight* night = beginRehearsal();
    if (claimBeingVerified(currentGame())) {
        throw LotoError(LotoError::verificationInProgress);
    }
    // Must be read before the flag flips: intermissionStart() returns nothing once the loto is out
    // of intermission, and the closing line would lose its duration.
    const std::optional<QDateTime> start = intermissionStart();
    night->setInIntermission(!night->inIntermission());
    if (night->inIntermission()) {
        appendLog(LogEventKind::intermission, QStringLiteral("Début de l’entracte"));
    } else {
        const QString duration = durationText(start, m_context.clock().now());
        appendLog(LogEventKind::intermission,
                  QStringLiteral("Fin de l’entracte") + duration + QStringLiteral(", reprise du jeu"));
    }
    save();
}

std::optional<QDateTime> GameNightController::intermissionStart() const
{
    if (!m_night || !m_night->inIntermission()) {
        return std::nullopt;
    }
    const std::vector<LogEntry*> log = m_night->sortedLog();
    // Searched from the end, so the latest opening line wins over those of earlier intermissions.
    const auto start = std::find_if(log.rbegin(), log.rend(), [](const LogEntry* e) { return opensIntermission(*e); });
    // The flag can be set with no opening line in the journal; the start is then unknown.
    return start == log.rend() ? std::nullopt : std::optional<QDateTime>((*start)->timestamp());
}

GameNightController::IntermissionTotals GameNightController::intermissionTotals(const QDateTime& now) const
{
    IntermissionTotals totals;
    if (!m_night) {
        return totals;
    }
    // Every start counts, also one that a second start replaced before it ended.
    const auto& log = m_night->log();
    totals.count = std::count_if(log.begin(), log.end(), [](const LogEntry* e) { return opensIntermission(*e); });
    qint64 milliseconds = 0;
    for (const IntermissionSpan& span : intermissionSpans(*m_night, now)) {
        milliseconds = saturatingAdd(milliseconds, span.start.msecsTo(span.end));
    }
    // Milliseconds are summed before the division, so two spans of 1.6 s count as 3 s, not 2. A
    // negative sum shows as 0.
    totals.seconds = std::max<qint64>(0, milliseconds / 1000);
    return totals;
}

// Seconds still missing for the sponsor furthest from its logo time. Zero or less means every
// sponsor shown has had its time; no value means no loto or no sponsor to show.
std::optional<qint64> GameNightController::sponsorSecondsNeeded(const QDateTime& now) const
{
    if (!m_night) {
        return std::nullopt;
    }
    const std::vector<Sponsor> shown = sponsorsForDisplay(*m_night);
    const std::vector<IntermissionSpan> spans = intermissionSpans(*m_night, now);
    const int count = static_cast<int>(shown.size());
    std::optional<qint64> largestNeed;
    for (int index = 0; index < count; ++index) {
        if (shown[index].kind() != Sponsor::Kind::sponsor) {
            continue;
        }
        qint64 need = shown[index].effectiveLogoMinutes(*m_night) * 60;
        for (const IntermissionSpan& span : spans) {
            // Index and count cover all the entries shown, also those skipped above, since they
            // take part in the page layout. A need of 300 s with exposures of 120 s and 90 s
            // leaves 90 s.
            need = saturatingSubtract(need, LogoPages::logoExposureSeconds(index, count, span.wholeSeconds()));
        }
        // The first need is compared with itself, not with 0, so a surplus survives: -30 then -10
        // gives -10.
        largestNeed = std::max(largestNeed.value_or(need), need);
    }
    return largestNeed;
}

void GameNightController::setParticipantCount(qint64 count)
{
    // A closed loto is refused as having no loto open, not as closed.
    if (!m_night || m_night->status() == GameNightStatus::closed) {
        throw LotoError(LotoError::noGameNight);
    }
    if (presenterPlays()) {
        throw LotoError(LotoError::presenterPlays);
    }
    const qint64 clamped = std::clamp<qint64>(count, 0, mostParticipants);
    // Compared after clamping, so entering 120000 when 99999 is stored saves nothing.
    if (clamped == m_night->participantCount()) {
        return;
    }
    m_night->setParticipantCount(clamped);
    save();
}
