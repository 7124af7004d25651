#pragma once

#include "views/look/AdminTheme.h"
#include "views/settings/SettingsBinding.h"

#include <QAbstractButton>
#include <QWidget>

#include <vector>

class AdminThemed;

// One theme of the swatches: a circle in that theme's own accent with a dot of its announce colour, ringed in
// the current theme's ink when it is the bound choice. Only the circle takes clicks.
class ThemeSwatch final : public QAbstractButton
{
    Q_OBJECT

public:
    ThemeSwatch(AdminThemed& look, AdminThemeChoice choice, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(ThemeSwatch)

    AdminThemeChoice choice() const { return m_choice; }
    QSize sizeHint() const override { return {36, 36}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    AdminThemed& m_look;
    AdminThemeChoice m_choice;
};

// The six admin themes side by side, 8 apart, in their fixed order; a click sets the bound choice.
class ThemeSwatches final : public QWidget
{
    Q_OBJECT

public:
    ThemeSwatches(AdminThemed& look, SettingsBinding<AdminThemeChoice> selection, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(ThemeSwatches)

    const std::vector<ThemeSwatch*>& swatches() const { return m_swatches; }
    // Re-reads the bound choice.
    void refresh();

private:
    SettingsBinding<AdminThemeChoice> m_selection;
    std::vector<ThemeSwatch*> m_swatches;
};
