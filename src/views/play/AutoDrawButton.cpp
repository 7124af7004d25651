/*
 * Offers one button that toggles the automatic draw, and a context menu that sets its interval.
 * refresh derives text, symbol, kind, enabled state and tooltip from Interface, the controller and
 * the interval callback. Neither a click nor a menu choice updates the button here, so refresh
 * must be called after such a change. While a next draw time is known, a timer calls refresh too,
 * to move the countdown on. The callbacks are copied out of PlayActions, and an empty one is
 * skipped.
 */
#include "views/play/AutoDrawButton.h"

#include "app/Interface.h"
#include "engine/GameNightController.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminFonts.h"
#include "views/play/PlayActions.h"
#include "views/play/PlayTexts.h"

#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>

#include <array>

namespace
{
constexpr std::array<qint64, 6> intervals{5, 8, 10, 15, 20, 30};
// Twice per second, so the shown second lags by about half a second at most.
constexpr int countdownPeriodMs = 500;
} // namespace

AutoDrawButton::AutoDrawButton(AdminThemed& look,
                               GameNightController& ctl,
                               Interface& interface,
                               const PlayActions& actions,
                               std::function<QDateTime()> now,
                               QWidget* parent)
    : QWidget(parent)
    , m_ctl(ctl)
    , m_interface(interface)
    , m_toggle(actions.toggleAutoDraw)
    , m_interval(actions.autoDrawInterval)
    , m_setInterval(actions.setAutoDrawInterval)
    , m_now(std::move(now))
    , m_button(new AdminButton(look, AdminButtonKind::secondary, QString(), this))
    , m_countdown(new QTimer(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_button);
    m_button->setObjectName(QStringLiteral("autoDrawButton"));
    m_button->setFont(adminFont(15));
    m_button->setMinimumHeight(30);
    m_button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_button->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_button, &QAbstractButton::clicked, this, [this] {
        if (m_toggle) {
            m_toggle();
        }
    });
    connect(m_button, &QWidget::customContextMenuRequested, this, &AutoDrawButton::showMenu);
    m_countdown->setInterval(countdownPeriodMs);
    connect(m_countdown, &QTimer::timeout, this, &AutoDrawButton::refresh);
    refresh();
}

QStringList AutoDrawButton::intervalEntries()
{
    QStringList entries;
    for (qint64 seconds : intervals) {
        entries.append(QStringLiteral("Toutes les %1 s").arg(seconds));
    }
    return entries;
}

void AutoDrawButton::chooseInterval(qint64 seconds)
{
    if (m_setInterval) {
        m_setInterval(seconds);
    }
}

qint64 AutoDrawButton::interval() const
{
    // Without a callback the texts fall back to 10 s, one of the values in the menu.
    return m_interval ? m_interval() : 10;
}

void AutoDrawButton::refresh()
{
    const bool running = m_interface.autoDrawOn();
    const auto& next = m_interface.nextAutoDrawAt();
    // Running without a next time is possible: the text then shows the interval, while the dark
    // kind still marks the draw as on.
    const bool counting = running && next.has_value();
    // Started only when not already active: a start on a running QTimer begins its period afresh,
    // so frequent refreshes could keep it from firing.
    if (counting != m_countdown->isActive()) {
        counting ? m_countdown->start() : m_countdown->stop();
    }
    if (counting) {
        const double remaining = static_cast<double>(m_now().msecsTo(*next)) / 1000.0;
        m_button->setSymbol(QStringLiteral("stop.circle"));
        m_button->setText(QStringLiteral("Arrêter · %1 s").arg(countdownSeconds(remaining)));
    } else {
        m_button->setSymbol(QStringLiteral("clock"));
        m_button->setText(QStringLiteral("Auto · %1 s").arg(interval()));
    }
    m_button->setKind(running ? AdminButtonKind::dark : AdminButtonKind::secondary);
    m_button->setAccessibleName(running ? QStringLiteral("Arrêter le tirage automatique")
                                        : QStringLiteral("Tirage automatique toutes les %1 secondes").arg(interval()));
    const bool manual = m_interface.manualDraw();
    // A running draw can be stopped whatever blocks it; starting one needs no blocker and the
    // random mode.
    m_button->setEnabled(running || (!m_ctl.drawBlocker().has_value() && !manual));
    m_button->setToolTip(manual ? QStringLiteral("Tirage manuel : le tirage automatique n’est possible qu’en tirage "
                                                 "aléatoire.")
                                : QStringLiteral("Tire un numéro toutes les %1 s. S’arrête dès que quelqu’un annonce. "
                                                 "Clic droit pour changer l’intervalle.")
                                      .arg(interval()));
}

// The position comes in m_button's coordinates, so m_button must map it to the screen. The menu
// deletes itself on closing, so each request builds a fresh one.
void AutoDrawButton::showMenu(const QPoint& at)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("autoDrawIntervalMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (qint64 seconds : intervals) {
        // seconds is copied into the action, which is triggered after this loop has ended.
        menu->addAction(
            QStringLiteral("Toutes les %1 s").arg(seconds), this, [this, seconds] { chooseInterval(seconds); });
    }
    // Opened without a loop of its own: the choice comes back through the action.
    menu->popup(m_button->mapToGlobal(at));
}
