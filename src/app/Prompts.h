#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// One question of the application shell: a message, its explanation and the buttons in their order.
struct Alert
{
    QString message;
    QString informativeText;
    QStringList buttons;
    int defaultButton = 0;
    std::optional<int> destructiveButton;
};

// Where the application shell asks the user. The answer comes back through a callback, never through a
// nested event loop; tests give the answers themselves.
class Prompts
{
public:
    Prompts() = default;
    virtual ~Prompts() = default;
    Q_DISABLE_COPY_MOVE(Prompts)

    // Shows the alert and returns at once; `answered` later gets the index of the chosen button.
    virtual void ask(const Alert& alert, std::function<void(int chosen)> answered) = 0;
};
