#include "views/night/LotoDates.h"

#include <optional>

namespace
{
constexpr qint64 dayAndHalf = 36 * 3600;
}

QDateTime zonedTime(QDate day, QTime time, const QTimeZone& zone)
{
    // The wall time read as UTC; an instant is wall time minus the offset in force at that instant.
    const QDateTime wall(day, time, Qt::UTC);
    const int before = zone.offsetFromUtc(wall.addSecs(-dayAndHalf));
    const int after = zone.offsetFromUtc(wall.addSecs(dayAndHalf));
    std::optional<QDateTime> first;
    for (const int offset : {before, after}) {
        const QDateTime instant = wall.addSecs(-offset);
        if (zone.offsetFromUtc(instant) == offset && (!first || instant < *first)) {
            first = instant;
        }
    }
    if (!first) {
        // In a gap: the time that comes next is the moment the clock jumped.
        const QDateTime inGap = wall.addSecs(-before);
        const QTimeZone::OffsetData jump = zone.previousTransition(inGap.addSecs(1));
        first = jump.atUtc.isValid() ? jump.atUtc : inGap;
    }
    return first->toTimeZone(zone);
}

QDate nextWeekday(QDate today, int weekday)
{
    return today.addDays((weekday - today.dayOfWeek() + 7) % 7);
}

QDateTime defaultStartDate(QDate today, const QTimeZone& zone)
{
    return zonedTime(today, QTime(20, 0), zone);
}

QDateTime withDay(const QDateTime& date, QDate day, const QTimeZone& zone)
{
    const QTime time = date.isValid() ? date.toTimeZone(zone).time() : QTime(20, 0);
    return zonedTime(day, QTime(time.hour(), time.minute()), zone);
}

QDateTime withTime(const QDateTime& date, QTime time, const QTimeZone& zone)
{
    return zonedTime(date.toTimeZone(zone).date(), QTime(time.hour(), time.minute()), zone);
}
