// Drawing by the Space key, the draw button and the menu; manual drawing; the automatic draw; the key monitor.

#include "app/Interface.h"
#include "app/KeyMonitor.h"
#include "app/TextInput.h"
#include "engine/GameNightController.h"
#include "engine/LotoError.h"
#include "engine/Scheduler.h"
#include "hall/ScreenManager.h"
#include "model/GameNight.h"
#include "model/UserDefaults.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>

namespace
{
constexpr qint64 defaultInterval = 10;
constexpr qint64 shortestInterval = 5;
constexpr qint64 longestInterval = 30;
constexpr qint64 autoDrawRetryMs = 200;

const QString stoppedPrefix = QStringLiteral("Tirage automatique arrêté : ");

// The modifiers that make another key of a press; Caps Lock is no modifier here and the keypad flag is left out.
Qt::KeyboardModifiers commandModifiers(const QKeyEvent& event)
{
    return event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}
} // namespace

void Interface::setAutoDrawOn(bool on)
{
    assign(m_autoDrawOn, on, &Interface::autoDrawOnChanged);
}

void Interface::setNextAutoDrawAt(const std::optional<QDateTime>& at)
{
    assign(m_nextAutoDrawAt, at, &Interface::nextAutoDrawAtChanged);
}

void Interface::drawNext()
{
    const std::optional<LotoError> blocker = m_ctl.drawBlocker();
    if (blocker && blocker->errorCase() == LotoError::welcomeScreen) {
        goToNextGame();
        return;
    }
    if (m_manualDraw) {
        notify(QStringLiteral("Tirage manuel : cliquez sur le numéro sorti dans la grille."));
        return;
    }
    // The second click of a double click, or a press while the hall is still showing the last number: the
    // button says it waits, and one gesture draws one number.
    if (m_ctl.drawWaiting()) {
        return;
    }
    try {
        m_ctl.drawNumber();
    } catch (const LotoError& refusal) {
        notify(refusal.message());
        return;
    }
    if (m_autoDrawOn) {
        scheduleAutoDraw();
    }
}

void Interface::drawPickedNumber(qint64 number)
{
    if (m_ctl.drawWaiting()) {
        return;
    }
    try {
        m_ctl.drawNumber(number);
    } catch (const LotoError& refusal) {
        notify(refusal.message());
        return;
    }
    if (m_autoDrawOn) {
        scheduleAutoDraw();
    }
}

void Interface::setManualDraw(bool on)
{
    if (on == m_manualDraw) {
        return;
    }
    if (on) {
        stopAutoDraw();
    }
    assign(m_manualDraw, on, &Interface::manualDrawChanged);
    m_defaults.setValue(QStringLiteral("manualDraw"), on);
    m_ctl.appendLog(LogEventKind::settings, on ? QStringLiteral("Tirage manuel") : QStringLiteral("Tirage aléatoire"));
    m_ctl.save();
}

qint64 Interface::autoDrawInterval() const
{
    const GameNight* night = m_ctl.night();
    return night ? night->autoDrawInterval() : defaultInterval;
}

void Interface::setAutoDrawInterval(qint64 seconds)
{
    if (GameNight* night = m_ctl.night()) {
        night->setAutoDrawInterval(std::clamp(seconds, shortestInterval, longestInterval));
    }
    m_ctl.save();
    if (m_autoDrawOn) {
        scheduleAutoDraw();
    }
}

void Interface::toggleAutoDraw()
{
    if (m_autoDrawOn) {
        stopAutoDraw();
        return;
    }
    if (m_manualDraw) {
        notify(QStringLiteral("Tirage manuel : repassez en tirage aléatoire pour le tirage automatique."));
        return;
    }
    if (const std::optional<LotoError> blocker = m_ctl.drawBlocker()) {
        notify(blocker->message());
        return;
    }
    setAutoDrawOn(true);
    scheduleAutoDraw();
}

void Interface::scheduleAutoDraw()
{
    const qint64 seconds = autoDrawInterval();
    setNextAutoDrawAt(QDateTime::currentDateTimeUtc().addSecs(seconds));
    // The timer belongs to the coordinator: starting it again drops the previous wait, and it dies with it.
    m_autoDrawTask->start(seconds * 1000, [this] { autoDrawDue(); });
}

void Interface::autoDrawDue()
{
    // A stop that came just before the due time wins: no number is drawn.
    if (!m_autoDrawOn) {
        return;
    }
    if (const std::optional<LotoError> blocker = m_ctl.drawBlocker()) {
        stopAutoDraw(blocker->message());
        return;
    }
    // A long utterance may hold the last number past a short interval: the next one follows as soon as it shows.
    if (m_ctl.drawWaiting()) {
        m_autoDrawTask->start(autoDrawRetryMs, [this] { autoDrawDue(); });
        return;
    }
    drawNext();
}

void Interface::stopAutoDraw(const std::optional<QString>& reason)
{
    m_autoDrawTask->stop();
    setNextAutoDrawAt(std::nullopt);
    if (!m_autoDrawOn) {
        return;
    }
    setAutoDrawOn(false);
    if (reason) {
        notify(stoppedPrefix + *reason);
    }
}

void Interface::performStoppingAutoDraw(const std::function<void()>& action)
{
    stopAutoDraw();
    perform(action);
}

void Interface::installKeyMonitor()
{
    if (!m_keyMonitor) {
        m_keyMonitor = std::make_unique<KeyMonitor>(*this);
    }
}

bool Interface::handleKeyDown(const QKeyEvent& event)
{
    const KeyCommand command = keyCommand(event);
    if (command == KeyCommand::none) {
        return false;
    }
    // A key held down repeats its press: one press, one number, and the real-start sheet that the first
    // press opened stays open.
    if (!event.isAutoRepeat()) {
        run(command);
    }
    return true;
}

Interface::KeyCommand Interface::keyCommand(const QKeyEvent& event) const
{
    // A second Space closes the real-start sheet that the first opened, whatever has the focus.
    if (m_activeSheet == AdminSheet::realStart && event.key() == Qt::Key_Space) {
        return KeyCommand::closeRealStart;
    }
    if (!QApplication::activeWindow() || isTextInput(QApplication::focusWidget()) || shortcutsBlocked()) {
        return KeyCommand::none;
    }
    const Qt::KeyboardModifiers modifiers = commandModifiers(event);
    if (event.key() == Qt::Key_Space && modifiers == Qt::NoModifier) {
        return KeyCommand::draw;
    }
    // Qt gives the Command key of a Mac as Control, so these are ⌘R and ⌘⇧F there.
    if (event.key() == Qt::Key_R && modifiers == Qt::ControlModifier) {
        return KeyCommand::repeat;
    }
    if (event.key() == Qt::Key_F && modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
        return KeyCommand::fullScreen;
    }
    return KeyCommand::none;
}

void Interface::run(KeyCommand command)
{
    switch (command) {
    case KeyCommand::none:
        return;
    case KeyCommand::closeRealStart:
        setActiveSheet(std::nullopt);
        return;
    case KeyCommand::draw:
        drawNext();
        return;
    case KeyCommand::repeat:
        if (m_ctl.lastDraw()) {
            m_ctl.repeatLastDraw();
        } else {
            notify(QStringLiteral("Aucun numéro à répéter."));
        }
        return;
    case KeyCommand::fullScreen:
        if (m_screens.publicWindowOpen()) {
            m_screens.togglePublicFullScreen();
        } else {
            notify(QStringLiteral("Ouvrez d’abord l’écran de la salle."));
        }
        return;
    }
}
