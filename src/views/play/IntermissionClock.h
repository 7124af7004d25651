#pragma once

#include "views/play/IntermissionLiveText.h"

// How long the running intermission has lasted: "07:42", the minutes not capped.
class IntermissionClock final : public IntermissionLiveText
{
    Q_OBJECT

public:
    IntermissionClock(GameNightController& ctl, Now now, int size, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(IntermissionClock)

protected:
    void redraw(SymbolLine& line, const QDateTime& now) override;
};
