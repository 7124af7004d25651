#pragma once

#include <QWidget>

class AutoDrawStatus;
class GameNightController;
class PublicView;
class ScreenManager;
class UserDefaults;

// The window "Écran de la salle" that the players watch: the hall screen over the whole window, handed to
// the screen manager each time it is shown.
class HallWindow final : public QWidget
{
    Q_OBJECT

public:
    HallWindow(GameNightController& engine,
               UserDefaults& defaults,
               AutoDrawStatus* autoDraw,
               ScreenManager& screens,
               QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(HallWindow)

    PublicView& publicView() const { return *m_view; }

private:
    PublicView* m_view;
};
