#pragma once

#include <QWidget>

#include <functional>

class AdminButton;
class AdminThemed;
class GameNightController;
class GameOverCard;
class Interface;
class PrizeInPlayCard;

// The card that fits the phase of play, below the draw controls: the prize in play, the game-over card,
// nothing on the welcome screen, or, once the loto is closed, a card that says so and leads to the prize
// giving of step 4.
class StateCard final : public QWidget
{
    Q_OBJECT

public:
    // `showEndStep` brings step 4 forward and does nothing else.
    StateCard(AdminThemed& look,
              GameNightController& ctl,
              Interface& interface,
              std::function<void()> showEndStep,
              QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(StateCard)

    void refresh();

    enum class Shown
    {
        nothing,
        prizeInPlay,
        gameOver,
        closedLoto
    };
    Shown shown() const { return m_shown; }
    PrizeInPlayCard& prizeInPlay() const { return *m_prizeInPlay; }
    GameOverCard& gameOver() const { return *m_gameOver; }
    AdminButton& prizeGivingButton() const { return *m_prizeGiving; }

private:
    QWidget* makeClosedCard();

    AdminThemed& m_look;
    GameNightController& m_ctl;
    std::function<void()> m_showEndStep;
    PrizeInPlayCard* m_prizeInPlay;
    GameOverCard* m_gameOver;
    AdminButton* m_prizeGiving = nullptr;
    QWidget* m_closed;
    Shown m_shown = Shown::nothing;
};
