#pragma once

#include "app/Prompts.h"

#include <vector>

// Keeps every alert it is asked, and answers the oldest one still open when the test says which button.
class ScriptedPrompts final : public Prompts
{
public:
    void ask(const Alert& alert, std::function<void(int chosen)> answered) override
    {
        asked.push_back(alert);
        m_open.push_back(std::move(answered));
    }

    bool hasOpenQuestion() const { return !m_open.empty(); }

    // Chooses a button of the oldest open alert, by its title.
    void choose(const QString& button)
    {
        const Alert alert = asked.at(asked.size() - m_open.size());
        std::function<void(int)> answered = std::move(m_open.front());
        m_open.erase(m_open.begin());
        answered(static_cast<int>(alert.buttons.indexOf(button)));
    }

    std::vector<Alert> asked;

private:
    std::vector<std::function<void(int)>> m_open;
};
