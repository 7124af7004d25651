#pragma once

#include <QWidget>

class AdminThemed;
class QVBoxLayout;
class SettingsRow;
class ThemedLabel;

// A titled card of a settings pane: the heading as the caller writes it (in capitals), 8 above a card in the
// surface colour, radius 14, 1 px border, that stacks its rows without spacing (each row draws its own line).
class SettingsSection final : public QWidget
{
    Q_OBJECT

public:
    SettingsSection(AdminThemed& look, const QString& title, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(SettingsSection)

    void addRow(SettingsRow* row);
    ThemedLabel* heading() const { return m_heading; }
    QWidget* card() const { return m_card; }

private:
    ThemedLabel* m_heading;
    QWidget* m_card;
    QVBoxLayout* m_rows;
};
