#pragma once

#include <QKeySequence>
#include <QString>

// The key sequences of the window's commands, in one place so that the menus and the texts that name a key
// ("Masquer les étapes (…)") always agree. Texts show them in the platform's own notation.
// Control-Command-S on macOS, where Qt's CTRL is the Command key; Ctrl+Shift+S elsewhere.
inline QKeySequence stepsColumnShortcut()
{
#ifdef Q_OS_MACOS
    return QKeySequence(Qt::META | Qt::CTRL | Qt::Key_S);
#else
    return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
#endif
}

inline QKeySequence settingsShortcut()
{
    return QKeySequence(Qt::CTRL | Qt::Key_Comma);
}

inline QKeySequence hallFullScreenShortcut()
{
    return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F);
}

inline QString shortcutText(const QKeySequence& keys)
{
    return keys.toString(QKeySequence::NativeText);
}
