#pragma once

#include <QDateTime>
#include <QWidget>

#include <functional>

class AdminButton;
class AdminThemed;
class GameNightController;
class Interface;
class QTimer;
struct PlayActions;

// Starts and stops the automatic draw; while it runs, counts down to the next number; its context menu
// offers the interval between numbers.
class AutoDrawButton final : public QWidget
{
    Q_OBJECT

public:
    AutoDrawButton(AdminThemed& look,
                   GameNightController& ctl,
                   Interface& interface,
                   const PlayActions& actions,
                   std::function<QDateTime()> now,
                   QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(AutoDrawButton)

    AdminButton& button() const { return *m_button; }
    // The texts of the interval menu, in order.
    static QStringList intervalEntries();
    void chooseInterval(qint64 seconds);
    void refresh();

private:
    qint64 interval() const;
    void showMenu(const QPoint& at);

    GameNightController& m_ctl;
    Interface& m_interface;
    std::function<void()> m_toggle;
    std::function<qint64()> m_interval;
    std::function<void(qint64)> m_setInterval;
    std::function<QDateTime()> m_now;
    AdminButton* m_button;
    QTimer* m_countdown;
};
