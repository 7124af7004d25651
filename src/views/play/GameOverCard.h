#pragma once

#include <QWidget>

class AdminButton;
class AdminThemed;
class GameNightController;
class Interface;
class QLabel;
class QVBoxLayout;

// The current game once it is finished or not played: each draw goal with its winners and the
// consolation prizes still to hand out, then the way to the next game and to a lighter program.
class GameOverCard final : public QWidget
{
    Q_OBJECT

public:
    GameOverCard(AdminThemed& look, GameNightController& ctl, Interface& interface, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(GameOverCard)

    void refresh();

    bool showsCard() const;
    QString title() const;
    // Per draw goal: its kind label, " : " and its winners.
    const QStringList& targetLines() const { return m_targetLines; }
    const QStringList& consolationLines() const { return m_consolations; }
    AdminButton& nextGameButton() const { return *m_nextGame; }
    AdminButton& lighterProgramButton() const { return *m_lighter; }
    QString nextGameText() const;

private:
    void rebuildTargets();
    void openLighterProgram();
    void recolour();

    AdminThemed& m_look;
    GameNightController& m_ctl;
    Interface& m_interface;
    QWidget* m_card;
    QLabel* m_title;
    QWidget* m_targets;
    QVBoxLayout* m_targetRows;
    AdminButton* m_nextGame;
    QLabel* m_nextGameText;
    AdminButton* m_lighter;
    QStringList m_targetLines;
    QStringList m_consolations;
};
