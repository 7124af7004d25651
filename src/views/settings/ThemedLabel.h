#pragma once

#include "views/look/AdminTheme.h"
#include "views/look/WrappedLabel.h"

class AdminThemed;

// A plain-text label of the settings in one of the theme's colours, recoloured at every change of theme. A
// wrapped one keeps its height for the last few widths asked.
class ThemedLabel final : public WrappedLabel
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
