/*
 * Builds the five menus of the menu bar and keeps their items' titles and enabled states in step
 * with the loto. install() creates the items and files them in m_actions under their object names,
 * and the refresh functions find them again by those names. Change signals go through
 * refreshLater(), which merges a burst into one refresh(), while opening a menu refreshes at once.
 * A chosen item hands its work to the interface, the navigator, the screen manager or a hook, and
 * those check again what they need.
 */
#include "app/LotoCommands.h"

#include "app/Interface.h"
#include "app/MenuShortcuts.h"
#include "app/StepNavigator.h"
#include "documents/ExportKind.h"
#include "engine/GameNightController.h"
#include "hall/ScreenManager.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/Target.h"
#include "model/UserDefaults.h"

#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <array>
#include <utility>

namespace
{
// Shared by toggleSteps(), which writes it, refresh(), which reads it for the item's title, and
// the constructor's filter on changed settings.
const QString stepsVisibleKey = QStringLiteral("stepsColumnVisible");

// A key written into a title as the platform names it ("Ctrl+R" here, "⌘R" on macOS).
QString keyHint(const QKeySequence& keys)
{
    // The keys are only shown in the title, not bound to the item: KeyMonitor catches them first
    // and passes them to the interface.
    return QStringLiteral("   (") + shortcutText(keys) + u')';
}

// The presenter may have clicked the hall window on the projector: the menu's keys answer from every window of
// the application, except while a sheet holds the admin window.
void setMenuShortcut(QAction& item, const QKeySequence& keys)
{
    item.setShortcut(keys);
    item.setShortcutContext(Qt::ApplicationShortcut);
}

// True also guarantees that the night is not null, which refreshLotoMenu() relies on before it
// asks about the intermission.
bool isOpen(const GameNight* night)
{
    return night && night->status() != GameNightStatus::closed;
}

// The current game's active draw goal is won and waits for exactly one validated claim's closing.
bool canCloseDraw(const GameNightController& ctl)
{
    // Narrower than closeOrSkipDraw(): with no validated claim, or with two, the menu item is
    // disabled, although the function itself also handles a draw without a winner.
    const Game* game = ctl.currentGame();
    const Target* goal = game ? game->activeTarget() : nullptr;
    return goal && goal->status() == TargetStatus::wonOpen && goal->validatedClaims().size() == 1;
}

// One row of the export menu. The object name is also the key in m_actions, so buildExportMenu()
// and refreshLotoMenu() can walk the same table and agree on the items.
struct ExportItem
{
    const char* objectName;
    // Holds accented UTF-8 text and is decoded as such, while the object name must stay plain
    // Latin-1.
    const char* title;
    ExportKind kind;
};

// In the order of the menu: summary, log, prize vouchers, labels, host's sheet.
const std::array<ExportItem, 5> exportItems{{
    {"exportSummaryAction", "Exporter le récapitulatif PDF…", ExportKind::summary},
    {"exportLogAction", "Exporter le journal PDF…", ExportKind::log},
    {"exportVouchersAction", "Imprimer les bons de lot (PDF)…", ExportKind::prizeVouchers},
    {"exportLabelsAction", "Imprimer les étiquettes des lots (PDF)…", ExportKind::labels},
    {"exportProgramSheetAction", "Imprimer la feuille de l’animateur (PDF)…", ExportKind::programSheet},
}};
} // namespace

// Only connects the signals; no item exists before install(). The interface, navigator, screens
// and defaults are kept as references and must outlive this object.
LotoCommands::LotoCommands(Interface& interface,
                           StepNavigator& navigator,
                           ScreenManager& screens,
                           UserDefaults& defaults,
                           Hooks hooks,
                           QObject* parent)
    : QObject(parent)
    , m_interface(interface)
    , m_navigator(navigator)
    , m_screens(screens)
    , m_defaults(defaults)
    , m_hooks(std::move(hooks))
{
    GameNightController& ctl = m_interface.ctl();
    connect(&ctl, &GameNightController::revisionChanged, this, &LotoCommands::refreshLater);
    connect(&ctl, &GameNightController::nightChanged, this, &LotoCommands::refreshLater);
    // The four signals fit in one list because they have the same pointer type; one with other
    // parameters would need its own connect().
    for (auto changed : {&Interface::presenterModeChanged,
                         &Interface::autoDrawOnChanged,
                         &Interface::activeSheetChanged,
                         &Interface::confirmationChanged}) {
        connect(&m_interface, changed, this, &LotoCommands::refreshLater);
    }
    connect(&m_navigator, &StepNavigator::versionChanged, this, &LotoCommands::refreshLater);
    connect(&m_screens, &ScreenManager::screensChanged, this, &LotoCommands::refreshLater);
    connect(&m_screens, &ScreenManager::publicWindowOpenChanged, this, &LotoCommands::refreshLater);
    // The signal comes with the key that changed. Other settings do not alter a menu title, so
    // they cause no refresh.
    connect(&m_defaults, &UserDefaults::changed, this, [this](const QString& key) {
        if (key == stepsVisibleKey) {
            refreshLater();
        }
    });
}

// Returns null for an unknown name. The refresh functions use the result without a test, so a name
// changed where the item is built must be changed there too.
QAction* LotoCommands::action(const QString& objectName) const
{
    const auto found = m_actions.find(objectName);
    return found == m_actions.end() ? nullptr : found->second;
}

// The object name must be unique: emplace() keeps the first entry, so a second item under the same
// name would appear in the menu but never be refreshed.
QAction* LotoCommands::addItem(QMenu& menu, const QString& objectName, const QString& title, std::function<void()> run)
{
    QAction* item = menu.addAction(title);
    item->setObjectName(objectName);
    connect(item, &QAction::triggered, this, [run = std::move(run)] { run(); });
    m_actions.emplace(objectName, item);
    return item;
}

void LotoCommands::install(QMenuBar& bar)
{
    // A braced list is evaluated from left to right, so the order here is the order of the menus
    // in the bar.
    for (QMenu* menu : {buildApplicationMenu(bar),
                        buildLotoMenu(bar),
                        buildPartieMenu(bar),
                        buildViewMenu(bar),
                        buildExportMenu(bar)}) {
        connect(menu, &QMenu::aboutToShow, this, &LotoCommands::refresh);
    }
    // Gives the new items their first titles and states; until then they are all enabled.
    refresh();
}

QMenu* LotoCommands::buildApplicationMenu(QMenuBar& bar)
{
    QMenu* menu = bar.addMenu(QStringLiteral("Ludora"));
    menu->setObjectName(QStringLiteral("applicationMenu"));
    addItem(*menu, QStringLiteral("checkForUpdatesAction"), QStringLiteral("Rechercher des mises à jour…"), [this] {
        m_interface.checkForUpdates(true);
    });
    QAction* settings = addItem(*menu, QStringLiteral("settingsAction"), QStringLiteral("Réglages…"), [this] {
        m_interface.openSettings(Interface::CommandOrigin::menu);
    });
    // The shortcut and a click both trigger this item, whose handler reports the menu as origin.
    // The event filter installed below catches the shortcut first, so that it is reported as a
    // key.
    setMenuShortcut(*settings, settingsShortcut());
    // On macOS the role moves the item to the application menu, where the system expects the
    // settings.
    settings->setMenuRole(QAction::PreferencesRole);
    settings->installEventFilter(this);
    menu->addSeparator();
    QAction* quit = addItem(*menu, QStringLiteral("quitAction"), QStringLiteral("Quitter"), [this] {
        // The hook may be left empty, and calling an empty std::function throws.
        if (m_hooks.quit) {
            m_hooks.quit();
        }
    });
    setMenuShortcut(*quit, QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setMenuRole(QAction::QuitRole);
    return menu;
}

QMenu* LotoCommands::buildLotoMenu(QMenuBar& bar)
{
    QMenu* menu = bar.addMenu(QStringLiteral("Loto"));
    menu->setObjectName(QStringLiteral("lotoMenu"));
    addItem(*menu, QStringLiteral("newLotoAction"), QStringLiteral("Nouveau loto…"), [this] {
        m_navigator.show(GameNightStep::night);
    });
    menu->addSeparator();
    QAction* settings = addItem(*menu, QStringLiteral("lotoSettingsAction"), QStringLiteral("Réglages…"), [this] {
        m_interface.openSettings(Interface::CommandOrigin::menu);
    });
    // Without this, Qt may guess a role from the title and, on macOS, move this second settings
    // item out of the Loto menu.
    settings->setMenuRole(QAction::NoRole);
    menu->addSeparator();
    addItem(*menu, QStringLiteral("intermissionAction"), QStringLiteral("Entracte"), [this] {
        m_interface.toggleIntermission();
    });
    addItem(*menu, QStringLiteral("prizeGivingAction"), QStringLiteral("Aller à la remise des lots…"), [this] {
        m_interface.goToPrizeGiving();
    });
    menu->addSeparator();
    QAction* prepare =
        addItem(*menu, QStringLiteral("prepareStepAction"), QStringLiteral("Lots et parties (étape Préparer)"), [this] {
            m_navigator.show(GameNightStep::prepare);
        });
    setMenuShortcut(*prepare, QKeySequence(Qt::CTRL | Qt::Key_L));
    QAction* log = addItem(*menu, QStringLiteral("logAction"), QStringLiteral("Journal du loto…"), [this] {
        // Items are disabled a little after the change that calls for it, so the night is checked
        // again when the item is chosen.
        if (m_interface.ctl().night()) {
            m_interface.setActiveSheet(AdminSheet::log);
        }
    });
    setMenuShortcut(*log, QKeySequence(Qt::CTRL | Qt::Key_J));
    addItem(*menu, QStringLiteral("archivesAction"), QStringLiteral("Lotos archivés…"), [this] {
        m_interface.setActiveSheet(AdminSheet::archives);
    });
    return menu;
}

QMenu* LotoCommands::buildPartieMenu(QMenuBar& bar)
{
    QMenu* menu = bar.addMenu(QStringLiteral("Partie"));
    menu->setObjectName(QStringLiteral("partieMenu"));
    addItem(*menu, QStringLiteral("drawAction"), QStringLiteral("Tirer un numéro   (Espace)"), [this] {
        m_interface.drawNext();
    });
    addItem(*menu,
            QStringLiteral("repeatAction"),
            QStringLiteral("Répéter le dernier numéro") + keyHint(QKeySequence(Qt::CTRL | Qt::Key_R)),
            [this] {
                GameNightController& ctl = m_interface.ctl();
                // As with the log, the item may still be enabled when there is no longer a number
                // to repeat; the operator then gets a notice.
                if (!ctl.lastDraw()) {
                    m_interface.notify(QStringLiteral("Aucun numéro à répéter."));
                    return;
                }
                m_interface.perform([&ctl] { ctl.repeatLastDraw(); });
            });
    addItem(*menu, QStringLiteral("autoDrawAction"), QStringLiteral("Démarrer le tirage automatique"), [this] {
        m_interface.toggleAutoDraw();
    });
    menu->addSeparator();
    addItem(*menu, QStringLiteral("claimAction"), QStringLiteral("Quelqu’un annonce…"), [this] {
        m_interface.startClaim();
    });
    addItem(*menu, QStringLiteral("closeDrawAction"), QStringLiteral("Clôturer ce tirage"), [this] {
        m_interface.closeOrSkipDraw();
    });
    menu->addSeparator();
    addItem(*menu, QStringLiteral("nextGameAction"), QStringLiteral("Passer à la partie suivante…"), [this] {
        m_interface.goToNextGame();
    });
    return menu;
}

QMenu* LotoCommands::buildViewMenu(QMenuBar& bar)
{
    QMenu* menu = bar.addMenu(QStringLiteral("Affichage"));
    menu->setObjectName(QStringLiteral("viewMenu"));
    QAction* steps = addItem(
        *menu, QStringLiteral("stepsToggleAction"), QStringLiteral("Masquer les étapes"), [this] { toggleSteps(); });
    setMenuShortcut(*steps, stepsColumnShortcut());
    menu->addSeparator();
    addItem(*menu, QStringLiteral("showHallWindowAction"), QStringLiteral("Afficher l’écran de la salle"), [this] {
        if (m_hooks.showHallWindow) {
            m_hooks.showHallWindow();
        }
    });
    addItem(*menu,
            QStringLiteral("hallFullScreenAction"),
            QStringLiteral("Plein écran de la salle") + keyHint(hallFullScreenShortcut()),
            [this] { toggleHallFullScreen(); });
    // Left empty here: refreshScreensMenu() fills it, both at every refresh() and just before it
    // opens.
    m_screensMenu = menu->addMenu(QStringLiteral("Envoyer l’écran de la salle sur"));
    m_screensMenu->setObjectName(QStringLiteral("hallScreenMenu"));
    connect(m_screensMenu, &QMenu::aboutToShow, this, &LotoCommands::refreshScreensMenu);
    return menu;
}

// Creates and files its items itself rather than through addItem(), taking names, titles and kinds
// from exportItems. A new export needs only a new row there and the array's size raised.
QMenu* LotoCommands::buildExportMenu(QMenuBar& bar)
{
    QMenu* menu = bar.addMenu(QStringLiteral("Export"));
    menu->setObjectName(QStringLiteral("exportMenu"));
    for (const ExportItem& item : exportItems) {
        QAction* exportItem = menu->addAction(QString::fromUtf8(item.title));
        exportItem->setObjectName(QLatin1String(item.objectName));
        // The loto may be gone by the time the item is chosen: then nothing is exported.
        connect(exportItem, &QAction::triggered, this, [this, kind = item.kind] {
            if (GameNight* night = m_interface.ctl().night()) {
                m_interface.exportDocument(*night, kind);
            }
        });
        m_actions.emplace(exportItem->objectName(), exportItem);
    }
    return menu;
}

// Safe to call many times in a row: a draw that raises several signals still leads to one refresh.
void LotoCommands::refreshLater()
{
    if (m_refreshPending) {
        return;
    }
    m_refreshPending = true;
    // A zero delay runs the refresh once control is back in the event loop, after the current
    // change is complete. With this object as context, the call is dropped if it is destroyed
    // first.
    QTimer::singleShot(0, this, &LotoCommands::refresh);
}

void LotoCommands::refresh()
{
    // Cleared before the work, so that a change signalled during the refresh can schedule another
    // one.
    m_refreshPending = false;
    // Signals can arrive before install(); action() would then return null for the names used
    // below.
    if (m_actions.empty()) {
        return;
    }
    refreshLotoMenu();
    refreshPartieMenu();
    const bool stepsVisible = m_defaults.boolValue(stepsVisibleKey);
    action(QStringLiteral("stepsToggleAction"))
        ->setText(stepsVisible ? QStringLiteral("Masquer les étapes") : QStringLiteral("Afficher les étapes"));
    refreshScreensMenu();
}

void LotoCommands::refreshLotoMenu()
{
    const GameNightController& ctl = m_interface.ctl();
    const GameNight* night = ctl.night();
    const bool open = isOpen(night);
    const bool inIntermission = open && night->inIntermission();
    // A new loto needs the present one closed or absent, and admin mode.
    action(QStringLiteral("newLotoAction"))->setEnabled(!open && !m_interface.presenterMode());
    QAction* intermission = action(QStringLiteral("intermissionAction"));
    intermission->setText(inIntermission ? QStringLiteral("Reprendre après l’entracte") : QStringLiteral("Entracte"));
    intermission->setEnabled(open);
    // Follows the refusals of goToPrizeGiving(): in the middle of the program the item is enabled
    // in admin mode and disabled in presenter mode, and an intermission disables it in both.
    action(QStringLiteral("prizeGivingAction"))
        ->setEnabled(open && !inIntermission && (ctl.programOver() || !m_interface.presenterMode()));
    action(QStringLiteral("prepareStepAction"))->setEnabled(night != nullptr);
    action(QStringLiteral("logAction"))->setEnabled(night != nullptr);
    // Exports need a night but not an open one, so the documents can still be produced after the
    // loto is closed.
    for (const ExportItem& item : exportItems) {
        action(QLatin1String(item.objectName))->setEnabled(night != nullptr);
    }
}

void LotoCommands::refreshPartieMenu()
{
    const GameNightController& ctl = m_interface.ctl();
    // An empty optional means that nothing blocks a draw.
    const bool drawFree = !ctl.drawBlocker().has_value();
    action(QStringLiteral("drawAction"))->setEnabled(drawFree);
    action(QStringLiteral("repeatAction"))->setEnabled(ctl.lastDraw() != nullptr);
    QAction* autoDraw = action(QStringLiteral("autoDrawAction"));
    autoDraw->setText(m_interface.autoDrawOn() ? QStringLiteral("Arrêter le tirage automatique")
                                               : QStringLiteral("Démarrer le tirage automatique"));
    // Stays enabled while the automatic draw is on even if drawing is blocked, otherwise the
    // operator could not stop it from the menu.
    autoDraw->setEnabled(m_interface.autoDrawOn() || drawFree);
    action(QStringLiteral("claimAction"))->setEnabled(ctl.gameInProgress());
    action(QStringLiteral("closeDrawAction"))->setEnabled(canCloseDraw(ctl));
    action(QStringLiteral("nextGameAction"))->setEnabled(isOpen(ctl.night()));
}

void LotoCommands::refreshScreensMenu()
{
    if (!m_screensMenu) {
        return;
    }
    // Clearing deletes the old items together with their connections. That is why the screen items
    // are not filed in m_actions, where their pointers would be left dangling.
    m_screensMenu->clear();
    QAction* automatic = m_screensMenu->addAction(QStringLiteral("Automatique (premier écran externe)"));
    automatic->setObjectName(QStringLiteral("hallScreenAutomaticAction"));
    connect(automatic, &QAction::triggered, this, [this] { m_interface.setPublicScreenName(std::nullopt); });
    m_screensMenu->addSeparator();
    for (const ScreenInfo& screen : m_screens.screens()) {
        // Copied because the action outlives the loop. The suffix is added to the title alone: a
        // screen shown as « HDMI-1 (principal) » is still passed on as « HDMI-1 ».
        const QString name = screen.name;
        QAction* item = m_screensMenu->addAction(screen.isPrimary ? name + QStringLiteral(" (principal)") : name);
        item->setObjectName(QStringLiteral("hallScreenAction"));
        connect(item, &QAction::triggered, this, [this, name] { m_interface.setPublicScreenName(name); });
    }
}

// Changes only the stored setting. The item's title follows through UserDefaults::changed, as it
// does when the setting is changed elsewhere.
void LotoCommands::toggleSteps()
{
    m_defaults.setValue(stepsVisibleKey, !m_defaults.boolValue(stepsVisibleKey));
}

void LotoCommands::toggleHallFullScreen()
{
    // Full screen needs an open hall window, so the operator is told to open it first.
    if (!m_screens.publicWindowOpen()) {
        m_interface.notify(QStringLiteral("Ouvrez d’abord l’écran de la salle."));
        return;
    }
    m_screens.togglePublicFullScreen();
}

bool LotoCommands::eventFilter(QObject* watched, QEvent* event)
{
    // Qt sends a QAction a Shortcut event when its keys are pressed, and the action answers by
    // emitting triggered. Returning true stops the event there, so the settings are not requested
    // a second time with the menu as origin.
    if (event->type() == QEvent::Shortcut && watched == action(QStringLiteral("settingsAction"))) {
        m_interface.openSettings(Interface::CommandOrigin::key);
        return true;
    }
    return QObject::eventFilter(watched, event);
}
