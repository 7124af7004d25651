#pragma once

#include <QWidget>

#include <functional>

class AdminThemed;
class GameNightController;
class Interface;
class UserDefaults;

// What the preparation step and the views inside its tabs work with; all outlive the step.
struct PrepareServices
{
    AdminThemed& look;
    GameNightController& ctl;
    Interface& interface;
    UserDefaults& defaults;
};

// The contents of the step's tabs, made by their own areas. Each call makes a new widget, which the step
// owns and drops when another tab is chosen; each widget follows the engine on its own and reads the
// step's editable flag as `ctl.productsEditable()`.
struct PrepareTabParts
{
    // "Partenaires": the whole tab under the header; the panel shows its tab's help button itself.
    std::function<QWidget*()> partners;
    // "Produits": under the tab's introduction, filling the rest of the tab.
    std::function<QWidget*()> products;
    // "Lots et parties": the program column under the tab's introduction, at least 280 px wide; it holds the
    // bowl rule row and the rules line.
    std::function<QWidget*()> program;
    // Takes the program column back when the step stops showing it, so that a part may keep it built for the
    // next showing; without it the step deletes the column with its tab.
    std::function<void(QWidget*)> keepProgram;
    // Makes the program column ahead, once the step is on screen, for a part that keeps it; none: the column
    // is made when its tab is chosen.
    std::function<void()> prepareProgram;
    // "À placer", 300 px wide beside the program, made only while the preparation may be edited and dropped
    // as soon as it may not.
    std::function<QWidget*()> toPlace;
};
