#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// French dates and times for the screens, whatever the process locale; in the computer's time zone.

QLocale frenchLocale();

// "samedi 14 décembre 2024"
QString frenchLongDate(const QDateTime& date);
// "21:05:09"
QString frenchTimeWithSeconds(const QDateTime& date);
// "21:05"
QString frenchTime(const QDateTime& date);
