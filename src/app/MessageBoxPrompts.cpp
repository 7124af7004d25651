#include "app/MessageBoxPrompts.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

namespace
{
constexpr const char* indexProperty = "alertIndex";
} // namespace

std::unique_ptr<QMessageBox> MessageBoxPrompts::makeBox(const Alert& alert)
{
    auto box = std::make_unique<QMessageBox>();
    box->setIcon(QMessageBox::Warning);
    box->setText(alert.message);
    box->setInformativeText(alert.informativeText);
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::ApplicationModal);
    box->setWindowTitle(QStringLiteral("Ludora"));
    // The message reads as the title of the question; the explanation gets room to stay on a few lines.
    box->setStyleSheet(QStringLiteral("QLabel#qt_msgbox_label { font-weight: bold; }"
                                      "QLabel#qt_msgbox_informativelabel { min-width: 380px; }"));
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
    for (const QPointer<QMessageBox>& box : m_boxes) {
        delete box.data();
    }
}

void MessageBoxPrompts::ask(const Alert& alert, std::function<void(int chosen)> answered)
{
    QMessageBox* box = makeBox(alert).release();
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QMessageBox::buttonClicked, box, [answered = std::move(answered)](QAbstractButton* button) {
        answered(button->property(indexProperty).toInt());
    });
    std::erase_if(m_boxes, [](const QPointer<QMessageBox>& open) { return open.isNull(); });
    m_boxes.emplace_back(box);
    box->show();
}
