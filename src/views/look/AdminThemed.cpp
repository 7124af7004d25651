/*
 * Keeps the current theme choice in step with the user defaults and pushes its colours into
 * windows. A change of the stored key is read again, and themeChanged goes out if the choice
 * differs; windows given to applyTo then receive a freshly built palette. Views that paint for
 * themselves listen to the same signal.
 */
#include "views/look/AdminThemed.h"

#include "model/UserDefaults.h"
#include "views/look/AdminFonts.h"

#include <QPalette>
#include <QPointer>
#include <QWidget>

namespace
{
const QString themeKey = QStringLiteral("adminTheme");

QColor withAlpha(QColor colour, float alpha)
{
    colour.setAlphaF(alpha);
    return colour;
}
} // namespace

AdminThemed::AdminThemed(UserDefaults& defaults, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
{
    readChoice();
    connect(&m_defaults, &UserDefaults::changed, this, [this](const QString& key) {
        if (key == themeKey) {
            // Compared by choice, not by text: replacing "classic" with an unknown text still
            // reads as classic, so nothing is repainted.
            const AdminThemeChoice before = m_choice;
            readChoice();
            if (m_choice != before) {
                emit themeChanged();
            }
        }
    });
}

void AdminThemed::readChoice()
{
    // The fallback is applied on reading and not written back to the defaults.
    m_choice = adminThemeChoiceFromText(m_defaults.textValue(themeKey)).value_or(AdminThemeChoice::classic);
}

void AdminThemed::applyTo(QWidget& window)
{
    // A sheet takes the palette and font of the window it hangs on.
    window.setAttribute(Qt::WA_WindowPropagation);
    // The font does not depend on the theme, so it is set once and left out of the handler below.
    window.setFont(adminFont(13));
    window.setPalette(adminPalette(theme()));
    const QPointer<QWidget> guarded(&window);
    // The window is the context object, so the connection ends with it. Each call adds a
    // connection; one call per window is enough.
    connect(this, &AdminThemed::themeChanged, &window, [this, guarded] {
        if (guarded) {
            guarded->setPalette(adminPalette(theme()));
        }
    });
}

QPalette adminPalette(const AdminTheme& theme)
{
    // setColor without a group writes the active, inactive and disabled groups alike, so the
    // disabled shades must be set after the general ones or they would be overwritten.
    QPalette p;
    p.setColor(QPalette::Window, theme.background);
    p.setColor(QPalette::WindowText, theme.ink);
    p.setColor(QPalette::Base, theme.field);
    p.setColor(QPalette::AlternateBase, theme.background);
    p.setColor(QPalette::Text, theme.ink);
    p.setColor(QPalette::PlaceholderText, theme.inkMuted);
    p.setColor(QPalette::Button, theme.surface);
    p.setColor(QPalette::ButtonText, theme.ink);
    p.setColor(QPalette::BrightText, theme.onAccent);
    p.setColor(QPalette::Light, theme.surface);
    p.setColor(QPalette::Midlight, theme.separator);
    p.setColor(QPalette::Mid, theme.borderStrong);
    p.setColor(QPalette::Dark, theme.inkMuted);
    p.setColor(QPalette::Shadow, theme.ink);
    p.setColor(QPalette::Highlight, theme.primary);
    p.setColor(QPalette::HighlightedText, theme.onAccent);
    p.setColor(QPalette::Link, theme.primaryDark);
    p.setColor(QPalette::LinkVisited, theme.primaryDark);
    p.setColor(QPalette::ToolTipBase, theme.surface);
    p.setColor(QPalette::ToolTipText, theme.ink);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Disabled, role, withAlpha(theme.ink, 0.45f));
    }
    return p;
}

// Works on a copy of the widget's palette, so its other roles are kept. The two roles become the
// widget's own and outlast a new window palette: after a theme change the caller has to set them
// again.
void setForeground(QWidget& widget, const QColor& colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget.setPalette(palette);
}
