#pragma once

#include <QString>

class QScreen;

// One connected display as the organiser sees it in the display choices.
struct ScreenInfo
{
    quint32 id = 0; // the manager's number for the display, stable while it stays connected
    QString name;
    bool isPrimary = false;

    bool operator==(const ScreenInfo& other) const = default;

    // The maker and model the display reports, else its connector ("HDMI-1").
    static QString nameOf(const QScreen& screen);
};
