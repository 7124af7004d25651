#pragma once

#include "app/Prompts.h"

#include <QPointer>

#include <memory>
#include <vector>

class QFileDialog;
class QMessageBox;
class QWidget;

// The prompts of a real run: an application-modal message box per alert, answered when a button is chosen, and
// an application-modal file dialog per panel.
// Escape chooses the default button, which is always the one that changes nothing.
class MessageBoxPrompts final : public Prompts
{
public:
    MessageBoxPrompts() = default;
    // Boxes still open when the run ends go with the prompts.
    ~MessageBoxPrompts() override;
    void ask(const Alert& alert, std::function<void(int chosen)> answered) override;
    void choosePath(const FilePanel& panel, std::function<void(const std::optional<QString>& path)> chosen) override;
    void showFolder(const QString& folder) override;

    // The box an alert is shown in, not yet shown (also for the screen renders).
    static std::unique_ptr<QMessageBox> makeBox(const Alert& alert);

private:
    std::vector<QPointer<QMessageBox>> m_boxes;
    std::vector<QPointer<QFileDialog>> m_panels;
};
