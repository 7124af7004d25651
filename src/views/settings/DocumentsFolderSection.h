#pragma once

#include <QWidget>

class AdminButton;
class AdminThemed;
class Interface;
class SettingsRow;

// "DOSSIER DES DOCUMENTS": where the lotos' documents go (the label follows a new choice at once), a button
// that opens the open loto's folder (made when missing) or the root, and one that chooses another root.
// Works with or without an open loto.
class DocumentsFolderSection final : public QWidget
{
    Q_OBJECT

public:
    DocumentsFolderSection(AdminThemed& look, Interface& interface, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(DocumentsFolderSection)

    SettingsRow* row() const { return m_row; }
    AdminButton* openButton() const { return m_open; }
    AdminButton* chooseButton() const { return m_choose; }

private:
    void refresh();

    Interface& m_interface;
    SettingsRow* m_row = nullptr;
    AdminButton* m_open;
    AdminButton* m_choose;
};
