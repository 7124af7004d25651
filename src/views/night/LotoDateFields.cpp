/*
 * Edits one bound date through two controls, without keeping a date of its own. The calendar and
 * the time editor each combine their half with the other half of the stored date, write the result
 * through the binding and emit edited(). refresh() goes the other way, from the binding to the
 * controls, and must not trigger a write.
 */
#include "views/night/LotoDateFields.h"

#include "model/FrenchDates.h"
#include "views/look/AdminFormField.h"
#include "views/look/AdminThemed.h"
#include "views/look/Popover.h"
#include "views/night/LotoDates.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

LotoDateFields::LotoDateFields(
    AdminThemed& look, Clock& clock, const QTimeZone& zone, DateBinding date, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_clock(clock)
    , m_zone(zone)
    , m_date(std::move(date))
    , m_dateButton(new QPushButton)
    , m_timeEdit(new QTimeEdit)
{
    m_dateButton->setObjectName(QStringLiteral("dateButton"));
    m_dateButton->setFlat(true);
    m_dateButton->setCursor(Qt::PointingHandCursor);
    m_dateButton->setStyleSheet(QStringLiteral("QPushButton { text-align: left; border: none; padding: 0; }"));
    m_timeEdit->setObjectName(QStringLiteral("timeEdit"));
    // Seconds are not shown, and withTime() drops them when a time is written.
    m_timeEdit->setDisplayFormat(QStringLiteral("HH:mm"));
    m_timeEdit->setLocale(frenchLocale());
    m_timeEdit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_timeEdit->setFrame(false);
    m_timeEdit->setAccessibleName(QStringLiteral("Heure de début"));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    auto* dateField = new AdminFormField(look, QStringLiteral("Date"), 44, 16, m_dateButton);
    auto* timeField = new AdminFormField(look, QStringLiteral("Heure de début"), 44, 16, m_timeEdit);
    for (AdminFormField* field : {dateField, timeField}) {
        // Both forms that edit a loto's date keep their boxes plain while typed in.
        field->setFocusShown(false);
    }
    row->addWidget(dateField, 3, Qt::AlignTop);
    row->addWidget(timeField, 2, Qt::AlignTop);

    connect(m_dateButton, &QPushButton::clicked, this, &LotoDateFields::openCalendar);
    connect(m_timeEdit, &QTimeEdit::timeChanged, this, &LotoDateFields::setTime);
    // The signal is already connected here, but the blocker in refresh() keeps this first filling
    // from writing the date.
    refresh();
}

void LotoDateFields::refresh()
{
    const QDateTime date = m_date.get().toTimeZone(m_zone);
    const QString longDate = frenchLongDate(date);
    m_dateButton->setText(longDate);
    m_dateButton->setAccessibleName(QStringLiteral("Date, ") + longDate);
    // Without this, setTime() on the editor would fire timeChanged and write the date just read
    // back through the binding.
    const QSignalBlocker quiet(m_timeEdit);
    m_timeEdit->setTime(date.time());
}

void LotoDateFields::openCalendar()
{
    auto* popover = new Popover(m_look, this);
    popover->setObjectName(QStringLiteral("calendarPopover"));
    // Closing deletes the popover and the calendar in it, and the QPointer m_calendar then becomes
    // null by itself.
    popover->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(popover);
    // The calendar's square corners stay inside the card's rounded ones.
    layout->setContentsMargins(4, 4, 4, 4);
    m_calendar = new LotoCalendar(
        m_look,
        m_clock,
        m_zone,
        {m_date.get,
         [this](const QDateTime& date) {
             m_date.set(date);
             // Reads the date back after the write, so the button shows what was really stored,
             // even if the binding turned the new day down.
             refresh();
             emit edited();
         }},
        [popover] { popover->close(); },
        popover);
    layout->addWidget(m_calendar);
    // Under the date button where it fits, else above it, always inside the window and the screen.
    popover->showBy(*m_dateButton);
}

void LotoDateFields::setTime(QTime time)
{
    // The day is kept as it falls in m_zone. If the clock jumps from 02:00 to 03:00 that night, a
    // typed 02:30 is written as 03:00.
    m_date.set(withTime(m_date.get(), time, m_zone));
    emit edited();
}
