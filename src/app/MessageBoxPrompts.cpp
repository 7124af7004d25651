/*
 * Puts questions to the user without blocking the caller: each call builds a dialog, wires its
 * signals to the caller's callback, shows it and returns. An alert is answered with the index of
 * the chosen button, a file panel with a path or nothing. Dialogs have no parent widget and delete
 * themselves on closing, while the object keeps guarded pointers to them so that its destructor
 * can delete those still open.
 */
#include "app/MessageBoxPrompts.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace
{
// Written by makeBox and read back by ask. Both must use the same key, since a missing property
// converts to 0, which is also the first button's index.
constexpr const char* indexProperty = "alertIndex";
} // namespace

std::unique_ptr<QMessageBox> MessageBoxPrompts::makeBox(const Alert& alert)
{
    auto box = std::make_unique<QMessageBox>();
    box->setIcon(QMessageBox::Warning);
    box->setText(alert.message);
    box->setInformativeText(alert.informativeText);
    // Without this the box guesses the format, and a message containing markup characters could be
    // shown as rich text.
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::ApplicationModal);
    box->setWindowTitle(QStringLiteral("Ludora"));
    // The message reads as the title of the question; the explanation gets room to stay on a few lines.
    box->setStyleSheet(QStringLiteral("QLabel#qt_msgbox_label { font-weight: bold; }"
                                      "QLabel#qt_msgbox_informativelabel { min-width: 380px; }"));
    // With three buttons and destructiveButton 1, the roles are accept, destructive, accept; an
    // index outside the list marks none.
    for (int index = 0; index < alert.buttons.size(); ++index) {
        const auto role = index == alert.destructiveButton ? QMessageBox::DestructiveRole : QMessageBox::AcceptRole;
        QPushButton* button = box->addButton(alert.buttons.at(index), role);
        // The box lays its buttons out by role; the answer is the alert's own order.
        button->setProperty(indexProperty, index);
        if (index == alert.defaultButton) {
            box->setDefaultButton(button);
            box->setEscapeButton(button);
        }
    }
    return box;
}

MessageBoxPrompts::~MessageBoxPrompts()
{
    // A box that was closed has already deleted itself and left its pointer null, and deleting
    // null does nothing.
    for (const QPointer<QMessageBox>& box : m_boxes) {
        delete box.data();
    }
    for (const QPointer<QFileDialog>& panel : m_panels) {
        delete panel.data();
    }
}

void MessageBoxPrompts::ask(const Alert& alert, std::function<void(int chosen)> answered)
{
    // From here the box owns itself through WA_DeleteOnClose; m_boxes only watches it.
    QMessageBox* box = makeBox(alert).release();
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QMessageBox::buttonClicked, box, [answered = std::move(answered)](QAbstractButton* button) {
        answered(button->property(indexProperty).toInt());
    });
    // Dropping the entries of closed boxes here keeps the list from growing with every alert.
    std::erase_if(m_boxes, [](const QPointer<QMessageBox>& open) { return open.isNull(); });
    m_boxes.emplace_back(box);
    box->show();
}

void MessageBoxPrompts::choosePath(const FilePanel& panel,
                                   std::function<void(const std::optional<QString>& path)> chosen)
{
    auto* dialog = new QFileDialog(nullptr, panel.message, panel.startFolder);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    switch (panel.mode) {
    case FilePanel::Mode::saveFile:
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->selectFile(panel.proposedName);
        break;
    case FilePanel::Mode::openFile:
        dialog->setFileMode(QFileDialog::ExistingFile);
        break;
    case FilePanel::Mode::chooseFolder:
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    if (!panel.nameFilter.isEmpty()) {
        dialog->setNameFilter(panel.nameFilter);
    }
    if (!panel.button.isEmpty()) {
        dialog->setLabelText(QFileDialog::Accept, panel.button);
    }
    // One answer per panel: a chosen path, or none once the panel closes without one.
    auto answer = std::make_shared<std::function<void(const std::optional<QString>&)>>(std::move(chosen));
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [answer](const QString& path) {
        if (*answer) {
            // The callback is emptied before it runs, and both handlers share it, so a later
            // signal from the same panel finds nothing to call.
            std::exchange(*answer, {})(path);
        }
    });
    QObject::connect(dialog, &QFileDialog::rejected, dialog, [answer] {
        if (*answer) {
            std::exchange(*answer, {})(std::nullopt);
        }
    });
    std::erase_if(m_panels, [](const QPointer<QFileDialog>& open) { return open.isNull(); });
    m_panels.emplace_back(dialog);
    dialog->open();
}

void MessageBoxPrompts::showFolder(const QString& folder)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}
