#pragma once

#include "views/night/LotoCalendar.h"

#include <QPointer>
#include <QWidget>

class QPushButton;
class QTimeEdit;

// The "Date" and "Heure de début" fields of a loto side by side, both editing the same date: the day
// through the calendar in a popover by the date button, the time through a typed hour and minute.
class LotoDateFields final : public QWidget
{
    Q_OBJECT

public:
    LotoDateFields(AdminThemed& look, Clock& clock, const QTimeZone& zone, DateBinding date, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(LotoDateFields)

    // Shows the bound date again after a change made elsewhere.
    void refresh();
    void openCalendar();
    LotoCalendar* calendar() const { return m_calendar; }
    QPushButton& dateButton() const { return *m_dateButton; }
    QTimeEdit& timeEdit() const { return *m_timeEdit; }

signals:
    // The bound date was written (a day picked or a time set).
    void edited();

private:
    void setTime(QTime time);

    AdminThemed& m_look;
    Clock& m_clock;
    QTimeZone m_zone;
    DateBinding m_date;
    QPushButton* m_dateButton;
    QTimeEdit* m_timeEdit;
    QPointer<LotoCalendar> m_calendar;
};
