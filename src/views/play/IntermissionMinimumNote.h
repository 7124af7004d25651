#pragma once

#include "views/play/IntermissionLiveText.h"

// How much longer the sponsors' logos must be shown, counting down each second; shown only for a loto
// that shows a sponsor's logo at intermissions.
class IntermissionMinimumNote final : public IntermissionLiveText
{
    Q_OBJECT

public:
    IntermissionMinimumNote(GameNightController& ctl, Now now, int size, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(IntermissionMinimumNote)

protected:
    bool showsAt(const QDateTime& now) const override;
    void redraw(SymbolLine& line, const QDateTime& now) override;
};
