#pragma once

#include <QString>

class AdminButton;
class AdminThemed;
class BusyIcon;
class QGraphicsOpacityEffect;

// The main button of an assistant's screen: its title, then its symbol, which turns into the spinner while
// the assistant works, and the opacity effect that dims the button meanwhile (off until then).
struct BusyTitleButton
{
    AdminButton* button;
    BusyIcon* icon;
    QGraphicsOpacityEffect* dim;
};

// `iconName` names the symbol so that tests find it.
BusyTitleButton makeBusyTitleButton(AdminThemed& look,
                                    const QString& title,
                                    const QString& symbolName,
                                    const QString& iconName);
