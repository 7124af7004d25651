/*
 * Builds a primary button whose face is a row holding the title and a BusyIcon. It returns the
 * pieces a caller needs to switch between idle and busy; the spinner and the dimming are left to
 * that caller.
 */
#include "views/assistant/BusyTitleButton.h"

#include "views/look/AdminButton.h"
#include "views/look/AdminFonts.h"
#include "views/look/BusyIcon.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>

BusyTitleButton makeBusyTitleButton(AdminThemed& look,
                                    const QString& title,
                                    const QString& symbolName,
                                    const QString& iconName)
{
    auto* button = new AdminButton(look, AdminButtonKind::primary, title);
    button->setFont(adminFont(15, AdminWeight::bold));
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto* label = new QWidget;
    label->setAccessibleName(title);
    auto* row = new QHBoxLayout(label);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto* text = new QLabel(title);
    text->setTextFormat(Qt::PlainText);
    // QLabel paints with WindowText by default; the button role makes the title follow the
    // button's palette.
    text->setForegroundRole(QPalette::ButtonText);
    row->addWidget(text);
    auto* icon = new BusyIcon(look, symbolName);
    icon->setObjectName(iconName);
    icon->setForegroundRole(QPalette::ButtonText);
    row->addWidget(icon);
    button->setLabelWidget(label);

    // The effect starts disabled at 1.0, so dimming takes both a lower opacity and
    // setEnabled(true). The button owns it.
    auto* dim = new QGraphicsOpacityEffect(button);
    dim->setOpacity(1.0);
    dim->setEnabled(false);
    button->setGraphicsEffect(dim);
    return {button, icon, dim};
}
