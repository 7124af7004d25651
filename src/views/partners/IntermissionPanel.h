#pragma once

#include "model/Sponsor.h"

#include <QWidget>

#include <vector>

class AdminThemed;
class GameNightController;
class QLabel;
class QVBoxLayout;
class ThemedLabel;

// "À l’entracte": the partners whose logos pass on the hall screen at intermissions, in the order the hall
// shows them, and a line that counts them; or why none passes. It keeps nothing: the panel hands it the
// partner list it read.
class IntermissionPanel final : public QWidget
{
    Q_OBJECT

public:
    IntermissionPanel(AdminThemed& look, GameNightController& ctl, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(IntermissionPanel)

    void refresh(const std::vector<Sponsor>& partners);
    // The text shown instead of the rows (empty while rows are shown), and the summary under the rows.
    QString message() const;
    QString summary() const;
    qsizetype rowCount() const { return qsizetype(m_rows.size()); }
    QWidget& row(qsizetype index) const { return *m_rows.at(std::size_t(index)); }
    ThemedLabel& messageLabel() const { return *m_message; }

private:
    QWidget* makeRow(const Sponsor& partner);

    AdminThemed& m_look;
    GameNightController& m_ctl;
    ThemedLabel* m_message;
    QWidget* m_list;
    QVBoxLayout* m_listLayout;
    ThemedLabel* m_summary;
    std::vector<QWidget*> m_rows;
};
