/*
 * Gives a label a colour by its role in the theme, through the palette, and looks the role up
 * again at each change of theme or of role.
 */
#include "views/settings/ThemedLabel.h"

#include "views/look/AdminThemed.h"

ThemedLabel::ThemedLabel(
    AdminThemed& look, const QString& text, const QFont& font, QColor AdminTheme::*role, QWidget* parent)
    : WrappedLabel(parent)
    , m_look(look)
    , m_role(role)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    setFont(font);
    recolour();
    connect(&m_look, &AdminThemed::themeChanged, this, &ThemedLabel::recolour);
}

void ThemedLabel::setRole(QColor AdminTheme::*role)
{
    m_role = role;
    recolour();
}

void ThemedLabel::recolour()
{
    QPalette colours = palette();
    // Covers the disabled state as well, so the label keeps its colour when its section is
    // disabled.
    colours.setColor(QPalette::WindowText, m_look.theme().*m_role);
    colours.setColor(QPalette::Disabled, QPalette::WindowText, m_look.theme().*m_role);
    setPalette(colours);
}
