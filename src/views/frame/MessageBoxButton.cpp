/*
 * Builds the answers of a message box and decides how they stand. confirmationButtons and
 * errorBoxButtons make the lists, each answer with a fresh UUID. arrangeMessageBoxButtons then
 * reads only roles and measured widths and returns indices into the caller's list, so the list
 * itself is never reordered.
 */
#include "views/frame/MessageBoxButton.h"

#include "app/ConfirmationRequest.h"

namespace
{
constexpr qreal rowSpacing = 10;

int groupOf(MessageBoxButton::Role role)
{
    switch (role) {
    case MessageBoxButton::Role::cancel:
        return 0;
    case MessageBoxButton::Role::secondary:
        return 1;
    case MessageBoxButton::Role::primary:
    case MessageBoxButton::Role::danger:
        return 2;
    }
    return 2;
}
} // namespace

ArrangedButtons arrangeMessageBoxButtons(const std::vector<MessageBoxButton>& buttons,
                                         const std::vector<qreal>& naturalWidths,
                                         qreal contentWidth)
{
    std::vector<size_t> grouped;
    for (int group = 0; group <= 2; ++group) {
        for (size_t i = 0; i < buttons.size(); ++i) {
            if (groupOf(buttons[i].role) == group) {
                grouped.push_back(i);
            }
        }
    }
    // naturalWidths must hold one width per button, at the same index. Widths of 120 and 150 need
    // 120 + 150 + 10 = 280 px: a content width of 280 keeps the row, 279 gives the column.
    if (buttons.size() <= 2) {
        // size() is unsigned, so an empty list must not reach the subtraction, which would wrap
        // round.
        qreal needed = grouped.empty() ? 0 : rowSpacing * static_cast<qreal>(grouped.size() - 1);
        for (size_t index : grouped) {
            needed += naturalWidths[index];
        }
        if (needed <= contentWidth) {
            return {MessageBoxArrangement::row, grouped};
        }
    }
    // Reversing puts the main group on top: primary, secondary, cancel are grouped as 2, 1, 0 and
    // shown as 0, 1, 2.
    return {MessageBoxArrangement::column, {grouped.rbegin(), grouped.rend()}};
}

std::vector<MessageBoxButton> confirmationButtons(const ConfirmationRequest& request)
{
    std::vector<MessageBoxButton> buttons;
    buttons.push_back({QUuid::createUuid(),
                       request.button,
                       request.destructive ? MessageBoxButton::Role::danger : MessageBoxButton::Role::primary,
                       request.action});
    if (request.secondaryButton) {
        buttons.push_back({QUuid::createUuid(),
                           *request.secondaryButton,
                           MessageBoxButton::Role::secondary,
                           request.secondaryAction});
    }
    if (!request.informative) {
        buttons.push_back({QUuid::createUuid(), QStringLiteral("Annuler"), MessageBoxButton::Role::cancel, {}});
    }
    return buttons;
}

std::vector<MessageBoxButton> errorBoxButtons()
{
    return {{QUuid::createUuid(), QStringLiteral("OK"), MessageBoxButton::Role::primary, {}}};
}

QString errorBoxTitle()
{
    return QStringLiteral("Action impossible");
}
