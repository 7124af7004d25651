#pragma once

#include <QKeySequence>

// The key of the menu's "Réglages…", which the settings sheet's header names in the platform's own words
// ("Ctrl+," on Linux).
inline QKeySequence settingsShortcut()
{
    return QKeySequence(Qt::CTRL | Qt::Key_Comma);
}
