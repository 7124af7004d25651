/*
 * Writes the count and the seconds of the intermissions on its line, as the engine totals them for
 * the given time.
 */
#include "views/play/IntermissionTotalClock.h"

#include "engine/GameNightController.h"
#include "views/look/AdminFonts.h"
#include "views/play/PlayStateTexts.h"
#include "views/play/SymbolLine.h"

IntermissionTotalClock::IntermissionTotalClock(GameNightController& ctl, Now now, int size, QWidget* parent)
    : IntermissionLiveText(ctl, std::move(now), adminFont(size, AdminWeight::semibold), parent)
{
    setObjectName(QStringLiteral("intermissionTotalClock"));
    // The call has to come from this constructor, where the redraw of this class is already in
    // place.
    refresh();
}

void IntermissionTotalClock::redraw(SymbolLine& line, const QDateTime& now)
{
    const GameNightController::IntermissionTotals totals = ctl().intermissionTotals(now);
    line.setLine(QString(), intermissionTotalText(totals.count, totals.seconds));
}
