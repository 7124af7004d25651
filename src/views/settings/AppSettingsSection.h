#pragma once

#include <QWidget>

#include <memory>

class AdminButton;
class AdminThemed;
class Interface;
class QDialog;
class SettingsRow;
class SheetPresenter;
class SwitchToggle;
class ThemeSwatches;
class UserDefaults;

// "APPLICATION": the admin window's colour theme, the admin password (admin mode only; its button gives way
// to the password sheet), the anonymous statistics (each change goes to the telemetry queue, which forgets
// its events when they are turned off) and the way to the feedback form, shown over the settings.
class AppSettingsSection final : public QWidget
{
    Q_OBJECT

public:
    AppSettingsSection(AdminThemed& look, UserDefaults& defaults, Interface& interface, QWidget* parent = nullptr);
    ~AppSettingsSection() override;
    Q_DISABLE_COPY_MOVE(AppSettingsSection)

    SettingsRow* themeRow() const { return m_themeRow; }
    SettingsRow* passwordRow() const { return m_passwordRow; }
    AdminButton* passwordButton() const { return m_passwordButton; }
    SwitchToggle* statistics() const { return m_statistics; }
    AdminButton* feedbackButton() const { return m_feedbackButton; }
    // The feedback form while it is shown over the settings.
    QDialog* feedbackSheet() const;

private:
    SettingsRow* buildThemeRow();
    SettingsRow* buildPasswordRow();
    SettingsRow* buildStatisticsRow();
    SettingsRow* buildFeedbackRow();
    void refreshTheme();
    void refreshPassword();
    void writeFeedback();

    AdminThemed& m_look;
    UserDefaults& m_defaults;
    Interface& m_interface;
    SettingsRow* m_themeRow = nullptr;
    ThemeSwatches* m_swatches = nullptr;
    SettingsRow* m_passwordRow = nullptr;
    AdminButton* m_passwordButton = nullptr;
    SwitchToggle* m_statistics = nullptr;
    AdminButton* m_feedbackButton = nullptr;
    std::unique_ptr<SheetPresenter> m_feedback;
};
