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

    void choosePath(const FilePanel& panel, std::function<void(const std::optional<QString>& path)> chosen) override
    {
        panels.push_back(panel);
        m_openPanels.push_back(std::move(chosen));
    }

    void showFolder(const QString& folder) override { shownFolders.push_back(folder); }

    bool hasOpenQuestion() const { return !m_open.empty(); }
    bool hasOpenPanel() const { return !m_openPanels.empty(); }

    // Answers the oldest open panel with a path, or cancels it with none.
    void pick(const std::optional<QString>& path)
    {
        std::function<void(const std::optional<QString>&)> chosen = std::move(m_openPanels.front());
        m_openPanels.erase(m_openPanels.begin());
        chosen(path);
    }

    // Chooses a button of the oldest open alert, by its title.
    void choose(const QString& button)
    {
        const Alert alert = asked.at(asked.size() - m_open.size());
        std::function<void(int)> answered = std::move(m_open.front());
        m_open.erase(m_open.begin());
        answered(static_cast<int>(alert.buttons.indexOf(button)));
    }

    std::vector<Alert> asked;
    std::vector<FilePanel> panels;
    std::vector<QString> shownFolders;

private:
    std::vector<std::function<void(int)>> m_open;
    std::vector<std::function<void(const std::optional<QString>&)>> m_openPanels;
};
