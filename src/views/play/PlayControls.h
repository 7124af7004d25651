#pragma once

#include "views/play/PlayActions.h"

#include <QDateTime>
#include <QWidget>

#include <functional>

class AdminButton;
class AdminThemed;
class AutoDrawButton;
class BusyFlag;
class BusyIcon;
class DrawModeSwitch;
class GameNightController;
class Interface;
class LastNumberCard;
class PlayCapsule;
class PrintablesSavedNote;
class QLabel;
class StateCard;

// The left column of the play step: the last number, the real-start warning, the draw mode, the draw
// button (or the manual hint and its undo), repeat and automatic draw, the claim, "Entracte" and why no
// number can be drawn; at its foot the card that tells where play stands and the printables note. The rules stay in the
// engine and the coordinator; the column reads and calls.
class PlayControls final : public QWidget
{
    Q_OBJECT

public:
    PlayControls(AdminThemed& look,
                 GameNightController& ctl,
                 Interface& interface,
                 PlayActions actions,
                 std::function<QDateTime()> now,
                 QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(PlayControls)

    void refresh();

    LastNumberCard& lastNumberCard() const { return *m_lastNumber; }
    AutoDrawButton& autoDrawButton() const { return *m_autoDraw; }
    DrawModeSwitch& drawModeSwitch() const { return *m_modeSwitch; }
    StateCard& stateCard() const { return *m_stateCard; }
    PrintablesSavedNote& printablesNote() const { return *m_printablesNote; }
    bool startingIntermission() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeWarning();
    void refreshDrawRow(bool welcome, bool drawEnabled, bool test, const QColor& accent);
    void refreshClaim();
    void undo();
    void repeat();
    void startIntermission();
    // Space on a focused button of the column draws, as everywhere in the window, and presses nothing.
    void keepSpaceForDrawing(QWidget& button);

    AdminThemed& m_look;
    GameNightController& m_ctl;
    Interface& m_interface;
    PlayActions m_actions;
    BusyFlag* m_startingIntermission;
    LastNumberCard* m_lastNumber;
    QWidget* m_warning;
    DrawModeSwitch* m_modeSwitch;
    PlayCapsule* m_drawButton;
    PlayCapsule* m_manualHint;
    AdminButton* m_undoButton;
    QWidget* m_repeatRow;
    AdminButton* m_repeatButton;
    AutoDrawButton* m_autoDraw;
    PlayCapsule* m_claimButton;
    AdminButton* m_intermissionButton;
    QWidget* m_blockerRow;
    QLabel* m_blockerLine;
    StateCard* m_stateCard;
    PrintablesSavedNote* m_printablesNote;
};
