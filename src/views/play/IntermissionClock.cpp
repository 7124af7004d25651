/*
 * Writes the time since the running intermission began on the line of its base class, which
 * decides when to redraw.
 */
#include "views/play/IntermissionClock.h"

#include "engine/GameNightController.h"
#include "views/look/AdminFonts.h"
#include "views/play/PlayStateTexts.h"
#include "views/play/SymbolLine.h"

IntermissionClock::IntermissionClock(GameNightController& ctl, Now now, int size, QWidget* parent)
    : IntermissionLiveText(ctl, std::move(now), adminFont(size, AdminWeight::heavy), parent)
{
    setObjectName(QStringLiteral("intermissionClock"));
    refresh();
}

void IntermissionClock::redraw(SymbolLine& line, const QDateTime& now)
{
    // Both callers, refresh and tick, check the start first, so the optional holds a value.
    const qint64 seconds = elapsedSeconds(*ctl().intermissionStart(), now);
    line.setLine(QString(), intermissionClockText(seconds));
    setAccessibleName(intermissionClockAccessibleName(seconds));
}
