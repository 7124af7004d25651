#pragma once

#include <QWidget>

#include <optional>

class AdminButton;
class AdminThemed;
class BusyFlag;
class CoalescedRefresh;
class GameNightController;
class Interface;
class QShortcut;
class StepNavigator;
class UserDefaults;

// The button at the right end of the top bar that moves the evening forward: it creates the drafted loto,
// opens the play step (through the printables when they are out of date) or goes to the prize giving. What
// it offers is a pure reading of the step, the loto and the modes; refusals show beforehand as a disabled
// button and its tooltip.
class StepMainAction final : public QWidget
{
    Q_OBJECT

public:
    enum class Effect
    {
        createNight,
        openPlay, // through the printables when they are out of date
        showPlay,
        showPrepare,
        showEnd,
        prizeGiving,
    };

    struct Offer
    {
        QString title;
        bool enabled = true;
        QString tooltip;
        Effect effect = Effect::createNight;
        bool busy = false;
    };

    StepMainAction(AdminThemed& look,
                   GameNightController& ctl,
                   StepNavigator& navigator,
                   Interface& ui,
                   UserDefaults& defaults,
                   QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(StepMainAction)

    // None when the displayed step has no main action.
    std::optional<Offer> offer() const;
    // The button on show, or null.
    AdminButton* button() const;
    void refresh();

private:
    std::optional<Offer> createOffer() const;
    Offer playOffer() const;
    std::optional<Offer> prizeGivingOffer() const;
    std::optional<Offer> nightOffer() const;
    void press();
    void openPlay();

    GameNightController& m_ctl;
    StepNavigator& m_navigator;
    Interface& m_ui;
    UserDefaults& m_defaults;
    BusyFlag* m_opening;
    // Mirrors the coordinator's creatingNight, for the create button's spinner.
    BusyFlag* m_creating;
    AdminButton* m_button;
    BusyFlag* m_shownFlag = nullptr;
    QShortcut* m_returnKey;
    std::optional<Offer> m_offer;
    CoalescedRefresh* m_refresh;
};
