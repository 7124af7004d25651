#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>

// Day-and-time arithmetic of the loto's date in a given time zone.

// The instant of `time` on `day`: when that time does not exist (a clock moved forward) the next time that
// does, when it exists twice the first one.
QDateTime zonedTime(QDate day, QTime time, const QTimeZone& zone);
// The coming day (today included) that falls on `weekday` (1 Monday … 7 Sunday).
QDate nextWeekday(QDate today, int weekday);
// Today at 20:00, the start of a new loto unless the organiser chooses otherwise.
QDateTime defaultStartDate(QDate today, const QTimeZone& zone);
// The same instant with another day, or another time of day, in the zone.
QDateTime withDay(const QDateTime& date, QDate day, const QTimeZone& zone);
QDateTime withTime(const QDateTime& date, QTime time, const QTimeZone& zone);
