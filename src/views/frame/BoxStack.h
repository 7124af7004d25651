#pragma once

#include "app/ConfirmationRequest.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class AdminThemed;
class MessageBox;
class QWidget;

// The coordinator's two boxes: the confirmation, and in front of it the "Action impossible" error. Both
// stand over the topmost surface, the open sheet when there is one, so that a question or a failure raised
// while a sheet is open is never drawn behind it. Each box's answer first clears its own source (through
// the callback given with it), then runs the answer's action.
class BoxStack final : public QObject
{
    Q_OBJECT

public:
    // `topmostSurface` gives the surface the boxes stand over: the open sheet, else the window's content.
    BoxStack(AdminThemed& look, std::function<QWidget*()> topmostSurface, QObject* parent = nullptr);
    ~BoxStack() override;
    Q_DISABLE_COPY_MOVE(BoxStack)

    void showConfirmation(const std::optional<ConfirmationRequest>& request, std::function<void()> clear);
    void showError(const std::optional<QString>& message, std::function<void()> clear);
    // A sheet opened or closed: the boxes move over the new topmost surface.
    void rehost();

    MessageBox& confirmationBox() const { return *m_confirmation; }
    MessageBox& errorBox() const { return *m_error; }
    // The box in front that takes the keys first, or none when no box is shown.
    MessageBox* topmostBox() const;

private:
    void restack();

    AdminThemed& m_look;
    std::function<QWidget*()> m_topmostSurface;
    QPointer<MessageBox> m_confirmation;
    QPointer<MessageBox> m_error;
};
