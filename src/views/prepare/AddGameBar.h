#pragma once

#include <QWidget>

#include <array>

class AdminButton;
class AdminThemed;
class GamePart;
class Interface;

// The bar at the foot of a part that adds a game of one of the three formats at the end of that part.
class AddGameBar final : public QWidget
{
    Q_OBJECT

public:
    AddGameBar(AdminThemed& look, Interface& interface, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(AddGameBar)

    void setPart(GamePart& part);
    // Classic, full card only, unlucky.
    AdminButton& button(int index) const { return *m_buttons.at(index); }

private:
    Interface& m_interface;
    GamePart* m_part = nullptr;
    std::array<AdminButton*, 3> m_buttons{};
};
