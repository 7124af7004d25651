#pragma once

#include <QDate>
#include <QDateTime>
#include <QTimeZone>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class AdminThemed;
class Clock;

// A date and time that a view edits in place: read at every drawing, written by the view.
struct DateBinding
{
    std::function<QDateTime()> get;
    std::function<void(const QDateTime&)> set;
};

// The French month calendar in which the organiser picks the day of a loto: weeks from Monday, only the
// days of the displayed month, today and the chosen day marked, and the shortcuts "Aujourd’hui", "Samedi"
// and "Dimanche". A pick keeps the time of day of the bound date, writes it, shows the picked month and
// then calls `chosen`; moving between months writes nothing.
class LotoCalendar final : public QWidget
{
    Q_OBJECT

public:
    enum class Shortcut
    {
        today,
        saturday,
        sunday,
    };

    LotoCalendar(AdminThemed& look,
                 Clock& clock,
                 const QTimeZone& zone,
                 DateBinding date,
                 std::function<void()> chosen,
                 QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(LotoCalendar)

    // The first day of the displayed month.
    QDate month() const { return m_month; }
    // Empty cells before the 1st, then every day of the month; nothing after the last day.
    std::vector<std::optional<QDate>> days() const;
    int rowCount() const;
    void shiftMonth(int months);
    void pick(QDate day);
    QDate shortcutDay(Shortcut shortcut);

    // Where a day, a shortcut and the month buttons are, for a click.
    QRect dayRect(QDate day) const;
    QRect shortcutRect(Shortcut shortcut) const;
    QRect monthButtonRect(int direction) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    QDate today();
    void paintHeader(QPainter& painter);
    void paintGrid(QPainter& painter);
    void paintShortcuts(QPainter& painter);

    AdminThemed& m_look;
    Clock& m_clock;
    QTimeZone m_zone;
    DateBinding m_date;
    std::function<void()> m_chosen;
    QDate m_month;
};

// "Décembre 2026"
QString calendarMonthTitle(QDate month);
// "Lun" … "Dim"
QStringList calendarWeekdayNames();
