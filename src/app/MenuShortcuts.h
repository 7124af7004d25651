#pragma once

#include <QKeySequence>
#include <QString>

// The key sequences of the window's commands, in one place so that the menus and the texts that name a key
// ("Masquer les étapes (…)") always agree. Texts show them in the platform's own notation.
inline QKeySequence stepsColumnShortcut()
{
    return QKeySequence(Qt::CTRL | Qt::META | Qt::Key_S);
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
