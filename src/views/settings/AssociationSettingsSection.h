#pragma once

#include <QWidget>

#include <vector>

class AdminThemed;
class AssociationField;
class Interface;
class SettingsSection;
class ThemedLabel;
class UserDefaults;

// The association's identity, the same for every loto, in the user defaults the documents read: seven rows
// stored as typed at each keystroke, the required ones marked while missing or malformed, and a footnote.
// Presenter mode shows it read-only.
class AssociationSettingsSection final : public QWidget
{
    Q_OBJECT

public:
    AssociationSettingsSection(AdminThemed& look,
                               UserDefaults& defaults,
                               Interface& interface,
                               QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(AssociationSettingsSection)

    SettingsSection* section() const { return m_section; }
    ThemedLabel* footnote() const { return m_footnote; }
    const std::vector<AssociationField*>& fields() const { return m_fields; }

private:
    void followMode();

    Interface& m_interface;
    SettingsSection* m_section;
    ThemedLabel* m_footnote;
    std::vector<AssociationField*> m_fields;
};
