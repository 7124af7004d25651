/*
 * Wraps calls on the one Interface in a PlayActions, so views can trigger play operations without
 * holding the coordinator. The lambdas capture the Interface by reference, so it must outlive
 * every copy of the struct. showEndStep stays empty here and must be filled in elsewhere.
 */
#include "views/play/PlayActions.h"

#include "app/Interface.h"

PlayActions coordinatorPlayActions(Interface& interface)
{
    PlayActions actions;
    actions.drawNext = [&interface] {
        interface.drawNext();
    };
    actions.drawPickedNumber = [&interface](qint64 number) {
        interface.drawPickedNumber(number);
    };
    actions.setManualDraw = [&interface](bool manual) {
        interface.setManualDraw(manual);
    };
    actions.toggleAutoDraw = [&interface] {
        interface.toggleAutoDraw();
    };
    actions.autoDrawInterval = [&interface] {
        return interface.autoDrawInterval();
    };
    actions.setAutoDrawInterval = [&interface](qint64 seconds) {
        interface.setAutoDrawInterval(seconds);
    };
    actions.startClaim = [&interface] {
        interface.startClaim();
    };
    actions.toggleIntermission = [&interface] {
        interface.toggleIntermission();
    };
    return actions;
}
