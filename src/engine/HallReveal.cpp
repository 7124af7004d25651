// The hall's hold of a new number: the players hear it before they see it, and never see it sooner than
// 3 s after the draw. The admin window always shows every number.

#include "engine/Announcer.h"
#include "engine/GameNightController.h"
#include "model/Draw.h"
#include "model/GameNight.h"

namespace
{
constexpr qint64 firstVoiceWaitMs = 700; // the chime and the synthesizer's start, before the voice is followed
constexpr qint64 voicePollMs = 100;
constexpr int voicePolls = 60; // the voice is followed for 6 s at most: a synthesizer may never go silent
constexpr qint64 holdFloorMs = 3000;
} // namespace

void GameNightController::setScheduler(Scheduler* scheduler)
{
    // Timers belong to the scheduler that made them.
    m_revealTask.reset();
    m_drawPaceTask.reset();
    m_announcementTask.reset();
    m_scheduler = scheduler;
}

Scheduler& GameNightController::scheduler()
{
    if (!m_scheduler) {
        m_timerScheduler = std::make_unique<TimerScheduler>();
        m_scheduler = m_timerScheduler.get();
    }
    return *m_scheduler;
}

ScheduledTimer& GameNightController::timer(std::unique_ptr<ScheduledTimer>& slot)
{
    if (!slot) {
        slot = scheduler().makeTimer();
    }
    return *slot;
}

void GameNightController::setHallRevealPreference(std::function<bool()> hallRevealsNumberAfterVoice)
{
    m_hallRevealPreference = std::move(hallRevealsNumberAfterVoice);
}

void GameNightController::setHallHiddenDrawID(const std::optional<QUuid>& id)
{
    if (m_hallHiddenDrawID == id) {
        return;
    }
    m_hallHiddenDrawID = id;
    emit hallHiddenDrawIDChanged();
    emit drawWaitingChanged();
}

void GameNightController::clearHallHold()
{
    if (m_revealTask) {
        m_revealTask->stop();
    }
    setHallHiddenDrawID(std::nullopt);
}

void GameNightController::hideNumberUntilVoice(const Draw* draw, const GameNight* night)
{
    // A new number always ends the hold of the previous one, which then shows at once.
    clearHallHold();
    if (!m_hallRevealPreference || !m_hallRevealPreference()) {
        return;
    }
    if (!night || night != m_night || !belongsToOpenNight(draw)) {
        return;
    }
    setHallHiddenDrawID(draw->id());
    m_reveal = {draw->id(), night->voiceEnabled() && m_announcer, scheduler().monotonicMs(), 0};
    if (m_reveal.speaking) {
        timer(m_revealTask).start(firstVoiceWaitMs, [this] { followVoice(); });
    } else {
        waitOutRevealFloor();
    }
}

void GameNightController::followVoice()
{
    if (m_reveal.voiceWaits < voicePolls && m_announcer && m_announcer->isSpeaking()) {
        ++m_reveal.voiceWaits;
        timer(m_revealTask).start(voicePollMs, [this] { followVoice(); });
        return;
    }
    waitOutRevealFloor();
}

void GameNightController::waitOutRevealFloor()
{
    const qint64 remaining = holdFloorMs - (scheduler().monotonicMs() - m_reveal.startMs);
    if (remaining > 0) {
        timer(m_revealTask).start(remaining, [this] { endReveal(); });
    } else {
        endReveal();
    }
}

void GameNightController::endReveal()
{
    // A later draw or a clearing owns the hold by now when the id differs.
    if (m_hallHiddenDrawID == m_reveal.drawID) {
        setHallHiddenDrawID(std::nullopt);
    }
}

std::vector<Draw*> GameNightController::hallVisibleDraws() const
{
    std::vector<Draw*> draws = drawsInPlay();
    if (m_hallHiddenDrawID) {
        std::erase_if(draws, [&](const Draw* d) { return d->id() == *m_hallHiddenDrawID; });
    }
    return draws;
}

Draw* GameNightController::hallLastDraw() const
{
    if (!m_hallHiddenDrawID) {
        return lastTargetDraw();
    }
    const std::vector<Draw*> visible = hallVisibleDraws();
    return visible.empty() ? nullptr : drawForCurrentTarget(visible.back());
}
