/*
 * Works out which step the admin window shows from the phase of the engine's open loto and a
 * choice kept in the user defaults. A stored choice wins only while its phase is still the current
 * one and its step is allowed; otherwise the phase's natural step applies. Showing a step writes
 * or removes that choice, then raises the version so that views read again. The step and the
 * phases are computed on demand and cached, until the engine's revision, a loto or a stored choice
 * changes.
 */
#include "app/StepNavigator.h"

#include "engine/GameNightController.h"
#include "model/GameNight.h"
#include "model/ObjectContext.h"
#include "model/Text.h"
#include "model/UserDefaults.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace
{
struct StoredChoice
{
    LotoPhase phase;
    GameNightStep step;
};

// A decimal integer with an optional sign, nothing else (QString::toLongLong would also take blanks).
std::optional<qint64> signedDecimal(const QString& text)
{
    const bool hasSign = text.startsWith(u'+') || text.startsWith(u'-');
    const QString digits = hasSign ? text.mid(1) : text;
    // The emptiness test is needed because all_of is true on an empty range: a lone "+" would
    // otherwise pass as digits.
    if (digits.isEmpty() ||
        !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        return std::nullopt;
    }
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    // Fails on overflow. The magnitude is read without its sign, so the negation below cannot
    // overflow, and the lowest qint64 is refused.
    if (!ok) {
        return std::nullopt;
    }
    return text.startsWith(u'-') ? -value : value;
}

// The phase word, a colon and the step's number; empty pieces between colons are dropped. Anything else
// is no choice, neither reported nor removed.
std::optional<StoredChoice> decodeChoice(const QString& text)
{
    const QStringList pieces = text.split(u':', Qt::SkipEmptyParts);
    if (pieces.size() != 2) {
        return std::nullopt;
    }
    const std::optional<LotoPhase> phase = lotoPhaseFromWord(pieces.at(0));
    const std::optional<qint64> raw = signedDecimal(pieces.at(1));
    const std::optional<GameNightStep> step = raw ? gameNightStepFromRawValue(*raw) : std::nullopt;
    if (!phase || !step) {
        return std::nullopt;
    }
    return StoredChoice{*phase, *step};
}

// Must stay the inverse of decodeChoice: a choice stored in another form decodes as none, and the
// window silently goes back to the natural step.
QString encodeChoice(LotoPhase phase, GameNightStep step)
{
    return lotoPhaseWord(phase) + u':' + QString::number(stepRawValue(step));
}
} // namespace

StepNavigator::StepNavigator(GameNightController& engine, UserDefaults& defaults, QObject* parent)
    : QObject(parent)
    , m_engine(engine)
    , m_defaults(defaults)
{
    connect(&engine.context(), &ObjectContext::gameNightsChanged, this, &StepNavigator::nightsChanged);
    connect(&defaults, &UserDefaults::changed, this, [this](const QString& key) {
        // The prefix must match the one in choiceKey. show() does not clear the cached step itself
        // but relies on this handler, without which step() could go on returning the previous one.
        if (key.startsWith(QLatin1String("displayedStep."))) {
            forgetCachedValues();
        }
    });
}

GameNightStep StepNavigator::step() const
{
    // Has to come before the test of m_step, or a step computed before the engine's last save
    // would be returned.
    forgetCacheOfOldRevision();
    if (!m_step) {
        m_step = readStep();
    }
    return *m_step;
}

GameNightStep StepNavigator::readStep() const
{
    const NightPhase phase = activePhase();
    if (const GameNight* night = m_engine.night()) {
        const std::optional<StoredChoice> choice = decodeChoice(m_defaults.textValue(choiceKey(*night)));
        // A choice made during preparation is passed over once play begins. It is only ignored,
        // not erased, so it counts again if the loto returns to that phase.
        if (choice && choice->phase == phase.phase && isStepAllowed(choice->step, phase)) {
            return choice->step;
        }
    }
    return naturalStep(phase);
}

void StepNavigator::show(GameNightStep step)
{
    // Comes before the checks, so a refused step still ends the consultation.
    setConsulted(nullptr);
    const NightPhase phase = activePhase();
    const GameNight* night = m_engine.night();
    if (!isStepAllowed(step, phase) || !night) {
        return;
    }
    // Choosing the natural step erases the choice instead of storing it, so the window follows the
    // loto again. During preparation, "prepare" removes the key while "night" is stored.
    if (step == naturalStep(phase)) {
        m_defaults.remove(choiceKey(*night));
    } else {
        m_defaults.setValue(choiceKey(*night), encodeChoice(phase.phase, step));
    }
    // Comes after the write, so a view that reads step() on versionChanged finds the new choice.
    setVersion(m_version + 1);
}

void StepNavigator::setConsulted(GameNight* night)
{
    if (m_consulted == night) {
        return;
    }
    m_consulted = night;
    emit consultedChanged(night);
}

NightPhase StepNavigator::nightPhase(const GameNight* night) const
{
    forgetCacheOfOldRevision();
    // Phases are keyed by the record's address, with null as a key like another. Entries must
    // therefore go when a loto is deleted, since a later record could reuse the address.
    const auto found = m_phases.find(night);
    if (found != m_phases.end()) {
        return found->second;
    }
    const NightPhase phase = computeNightPhase(night);
    m_phases.emplace(night, phase);
    return phase;
}

NightPhase StepNavigator::activePhase() const
{
    return nightPhase(m_engine.activeNight());
}

std::vector<GameNightStep> StepNavigator::allowedSteps(const NightPhase& phase)
{
    using enum GameNightStep;
    // Tested before the phase, which has no say for an imported loto.
    if (phase.imported) {
        return {night, end};
    }
    switch (phase.phase) {
    case LotoPhase::none:
        return {night};
    case LotoPhase::preparation:
        return phase.readyToPlay ? std::vector{night, prepare, play} : std::vector{night, prepare};
    case LotoPhase::playing:
        return {night, prepare, play};
    case LotoPhase::closed:
        return {night, prepare, play, end};
    }
    return {night};
}

bool StepNavigator::isStepAllowed(GameNightStep step, const NightPhase& phase)
{
    const std::vector<GameNightStep> allowed = allowedSteps(phase);
    return std::find(allowed.begin(), allowed.end(), step) != allowed.end();
}

// Each result is also in allowedSteps for the same phase, so falling back on it never opens a
// refused step. Being ready to play allows "play" but leaves "prepare" as the natural step.
GameNightStep StepNavigator::naturalStep(const NightPhase& phase)
{
    if (phase.imported) {
        return GameNightStep::end;
    }
    switch (phase.phase) {
    case LotoPhase::none:
        return GameNightStep::night;
    case LotoPhase::preparation:
        return GameNightStep::prepare;
    case LotoPhase::playing:
        return GameNightStep::play;
    case LotoPhase::closed:
        return GameNightStep::end;
    }
    return GameNightStep::night;
}

StepProgress StepNavigator::stepProgress(GameNightStep step, const NightPhase& phase)
{
    using enum StepProgress;
    // Rows: the steps in order; columns: an imported loto whatever its phase, then none, preparation,
    // playing and closed.
    static constexpr std::array<std::array<StepProgress, 5>, 4> table{{
        {done, inProgress, done, done, done},
        {done, upcoming, inProgress, done, done},
        {done, upcoming, upcoming, inProgress, done},
        {inProgress, upcoming, upcoming, upcoming, inProgress},
    }};
    // Relies on LotoPhase counting from 0 in the order none, preparation, playing, closed. While
    // playing, "prepare" has raw value 2, so row 1 and column 3 give done.
    const std::size_t column = phase.imported ? 0 : 1 + static_cast<std::size_t>(phase.phase);
    return table.at(static_cast<std::size_t>(stepRawValue(step) - 1)).at(column);
}

bool StepNavigator::isStepLocked(GameNightStep step, const NightPhase& phase)
{
    // Locked does not mean closed to the user: while playing, "prepare" is locked and still
    // allowed.
    return step == GameNightStep::prepare &&
           (phase.imported || phase.phase == LotoPhase::playing || phase.phase == LotoPhase::closed);
}

QString StepNavigator::choiceKey(const GameNight& night)
{
    return QStringLiteral("displayedStep.") + uuidText(night.id());
}

void StepNavigator::setVersion(qint64 version)
{
    if (m_version == version) {
        return;
    }
    m_version = version;
    emit versionChanged(version);
}

void StepNavigator::forgetCachedValues() const
{
    m_phases.clear();
    m_step.reset();
}

// Lets step() and nightPhase() notice a save when they are next read, without waiting for a
// signal.
void StepNavigator::forgetCacheOfOldRevision() const
{
    if (m_cacheRevision != m_engine.revision()) {
        forgetCachedValues();
        m_cacheRevision = m_engine.revision();
    }
}

// A loto changed, came or went in the store: its phase is walked again, and a deleted loto is no longer
// consulted (its record is freed once the save that removed it is done).
void StepNavigator::nightsChanged()
{
    forgetCachedValues();
    // Reads the consulted record, so this must run while the deleted loto is still in memory;
    // clearing the pointer here keeps views from using it later.
    if (m_consulted && m_consulted->isDeleted()) {
        setConsulted(nullptr);
    }
}
