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

// A file or folder panel: which path the user picks, never opened while another panel or box is up.
struct FilePanel
{
    enum class Mode
    {
        saveFile,
        openFile,
        chooseFolder
    };
    Mode mode = Mode::saveFile;
    QString message;
    // The file name a save panel proposes.
    QString proposedName;
    // Where the panel opens; empty: where the platform puts it.
    QString startFolder;
    // "PDF (*.pdf)" or "JSON (*.json)"; empty for a folder.
    QString nameFilter;
    // The title of the confirming button; empty: the platform's own.
    QString button;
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
    // Shows the panel and returns at once; `chosen` later gets the path picked, or none when cancelled.
    virtual void choosePath(const FilePanel& panel, std::function<void(const std::optional<QString>& path)> chosen) = 0;
    // Has the file manager show the folder.
    virtual void showFolder(const QString& folder) = 0;
};
