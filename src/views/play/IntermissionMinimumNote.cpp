/*
 * Shows the line for the sponsors' minimum while the engine gives a number of seconds, worded anew
 * at each redraw.
 */
#include "views/play/IntermissionMinimumNote.h"

#include "engine/GameNightController.h"
#include "views/look/AdminFonts.h"
#include "views/play/PlayStateTexts.h"
#include "views/play/SymbolLine.h"

IntermissionMinimumNote::IntermissionMinimumNote(GameNightController& ctl, Now now, int size, QWidget* parent)
    : IntermissionLiveText(ctl, std::move(now), adminFont(size, AdminWeight::semibold), parent)
{
    setObjectName(QStringLiteral("intermissionMinimumNote"));
    refresh();
}

bool IntermissionMinimumNote::showsAt(const QDateTime& now) const
{
    return ctl().sponsorSecondsNeeded(now).has_value();
}

void IntermissionMinimumNote::redraw(SymbolLine& line, const QDateTime& now)
{
    // The optional is passed on whole: tick redraws without asking showsAt, so a value is not
    // certain here.
    const SymbolText note = sponsorMinimumNote(ctl().sponsorSecondsNeeded(now));
    line.setLine(note.symbol, note.text);
}
