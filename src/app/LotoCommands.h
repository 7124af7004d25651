#pragma once

#include <QObject>

#include <functional>
#include <map>

class Interface;
class QAction;
class QMenu;
class QMenuBar;
class QWidget;
class ScreenManager;
class StepNavigator;
class UserDefaults;

// The admin window's menu bar: "Ludora", "Loto", "Partie", "Affichage" and "Export". Every item only forwards
// to the coordinator, the step navigator, the engine or the display manager, reading them when it runs, so an
// item chosen just as its condition lapsed meets the refusal of the operation it calls. Titles and enabled
// states are recomputed on every engine revision, on the coordinator's and the display manager's changes and
// before a menu shows. Space, Ctrl+R and Ctrl+Shift+F appear in titles only as hints: the coordinator's key
// monitor handles those keys.
class LotoCommands final : public QObject
{
    Q_OBJECT

public:
    struct Hooks
    {
        // The shell's quit path, with its questions.
        std::function<void()> quit;
        // Shows the hall window, brought back from the dock and to the front.
        std::function<void()> showHallWindow;
    };

    LotoCommands(Interface& interface,
                 StepNavigator& navigator,
                 ScreenManager& screens,
                 UserDefaults& defaults,
                 Hooks hooks,
                 QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(LotoCommands)

    // Adds the menus to the bar, in their order.
    void install(QMenuBar& bar);
    void refresh();

    // Tests read the items by their object names.
    QAction* action(const QString& objectName) const;

protected:
    // Tells Ctrl+, from the mouse: the key press must not open the settings while the user types.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMenu* buildApplicationMenu(QMenuBar& bar);
    QMenu* buildLotoMenu(QMenuBar& bar);
    QMenu* buildPartieMenu(QMenuBar& bar);
    QMenu* buildViewMenu(QMenuBar& bar);
    QMenu* buildExportMenu(QMenuBar& bar);
    QAction* addItem(QMenu& menu, const QString& objectName, const QString& title, std::function<void()> run);
    void refreshLotoMenu();
    void refreshPartieMenu();
    void refreshScreensMenu();
    void refreshLater();
    void toggleSteps();
    void toggleHallFullScreen();

    Interface& m_interface;
    StepNavigator& m_navigator;
    ScreenManager& m_screens;
    UserDefaults& m_defaults;
    Hooks m_hooks;
    std::map<QString, QAction*> m_actions;
    QMenu* m_screensMenu = nullptr;
    bool m_refreshPending = false;
};
