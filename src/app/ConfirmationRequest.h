#pragma once

#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

// One question to the user, shown by the admin window as a message box: the main button (danger role when
// destructive, else primary) runs `action`; the optional second button runs `secondaryAction`; unless
// informative, "Annuler" does nothing. Choosing any button closes the box. Closures put here by the
// coordinator hold it weakly and do nothing once it is gone.
struct ConfirmationRequest
{
    QUuid id = QUuid::createUuid();
    QString title;
    QString message;
    QString button;
    bool destructive = false;
    std::function<void()> action;
    std::optional<QString> secondaryButton;
    std::function<void()> secondaryAction;
    bool informative = false;
};
