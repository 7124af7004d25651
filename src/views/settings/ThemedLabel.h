#pragma once

#include "views/look/AdminTheme.h"

#include <QLabel>

class AdminThemed;

// A plain-text label of the settings in one of the theme's colours, recoloured at every change of theme.
class ThemedLabel final : public QLabel
{
    Q_OBJECT

public:
    ThemedLabel(
        AdminThemed& look, const QString& text, const QFont& font, QColor AdminTheme::*role, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(ThemedLabel)

    void setRole(QColor AdminTheme::*role);

private:
    void recolour();

    AdminThemed& m_look;
    QColor AdminTheme::*m_role;
};
