#pragma once

#include <QWidget>

class AdminButton;
class AdminThemed;
class Interface;

// The card in place of the parts while the loto has none: a first part, or the complete program of 3 parts
// and 31 draws in one go. Read-only, it shows its title alone.
class EmptyProgram final : public QWidget
{
    Q_OBJECT

public:
    EmptyProgram(AdminThemed& look, Interface& interface, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(EmptyProgram)

    void setEditable(bool editable);
    AdminButton& addPartButton() const { return *m_addPart; }
    AdminButton& addCompleteButton() const { return *m_addComplete; }

private:
    QWidget* m_buttons;
    AdminButton* m_addPart;
    AdminButton* m_addComplete;
};
