#pragma once

#include <QString>
#include <QUuid>

#include <functional>
#include <vector>

struct ConfirmationRequest;

// One answer of a message box. Primary and danger answers take Return, cancel answers Escape.
struct MessageBoxButton
{
    enum class Role
    {
        primary,
        danger,
        secondary,
        cancel,
    };

    QUuid id = QUuid::createUuid();
    QString title;
    Role role = Role::primary;
    std::function<void()> action; // run after the box is dismissed; may be empty
};

enum class MessageBoxArrangement
{
    row,    // left to right
    column, // top to bottom, every button as wide as the card
};

struct ArrangedButtons
{
    MessageBoxArrangement arrangement = MessageBoxArrangement::column;
    std::vector<size_t> order; // indices into the caller's list, in the order shown
};

// Regroups the answers (cancel, then secondary, then main, each group in the caller's order): three or more
// stand in a column with the main group on top; one or two stand in a row, cancel on the left, when their
// natural widths fit the card's content width 10 px apart, else in the column.
ArrangedButtons arrangeMessageBoxButtons(const std::vector<MessageBoxButton>& buttons,
                                         const std::vector<qreal>& naturalWidths,
                                         qreal contentWidth);

// The answers of a confirmation: its button (danger when destructive, else primary), its optional second
// button, then "Annuler" unless the request is informative.
std::vector<MessageBoxButton> confirmationButtons(const ConfirmationRequest& request);
// The one "OK" of the "Action impossible" box.
std::vector<MessageBoxButton> errorBoxButtons();
QString errorBoxTitle();
