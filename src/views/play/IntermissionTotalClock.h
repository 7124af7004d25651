#pragma once

#include "views/play/IntermissionLiveText.h"

// All the intermissions of the loto, the running one counted up to now, with the rank of this one.
class IntermissionTotalClock final : public IntermissionLiveText
{
    Q_OBJECT

public:
    IntermissionTotalClock(GameNightController& ctl, Now now, int size, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(IntermissionTotalClock)

protected:
    void redraw(SymbolLine& line, const QDateTime& now) override;
};
