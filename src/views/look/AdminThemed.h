#pragma once

#include "views/look/AdminTheme.h"

#include <QObject>

class QPalette;
class QWidget;
class UserDefaults;

// Turns the stored choice "adminTheme" into the current palette of the admin window, and carries the one
// switch of the window's animations. Every admin view takes it through its constructor, reads `theme()`
// when it paints and repaints on `themeChanged`, so a new choice in the settings recolours the window and
// every sheet over it at once. An absent or unknown stored text reads as "Vert sauge" and stays as stored.
class AdminThemed final : public QObject
{
    Q_OBJECT

public:
    explicit AdminThemed(UserDefaults& defaults, QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(AdminThemed)

    AdminThemeChoice choice() const { return m_choice; }
    const AdminTheme& theme() const { return adminTheme(m_choice); }

    // Gives a window (the admin window, or a sheet over it) the light palette of the theme, the accent as
    // the tint of standard controls and the admin font, now and at every change of theme, whatever the
    // desktop's own appearance.
    void applyTo(QWidget& window);

    // Off in tests, so that every state is drawn at once; views that animate ask here.
    bool animated() const { return m_animated; }
    void setAnimated(bool on) { m_animated = on; }

signals:
    void themeChanged();

private:
    void readChoice();

    UserDefaults& m_defaults;
    AdminThemeChoice m_choice = AdminThemeChoice::classic;
    bool m_animated = true;
};

// The palette a themed window gets: light whatever the desktop's appearance.
QPalette adminPalette(const AdminTheme& theme);

// Text and symbols of a widget in one theme colour (labels read WindowText, buttons ButtonText).
void setForeground(QWidget& widget, const QColor& colour);
