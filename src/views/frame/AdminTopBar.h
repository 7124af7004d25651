#pragma once

#include <QWidget>

#include <optional>

class AdminButton;
struct AdminTheme;
class AdminThemed;
class CoalescedRefresh;
class GameNightController;
class Interface;
class QAbstractButton;
class QHBoxLayout;
class QLabel;
class StepMainAction;
class StepNavigator;
class UserDefaults;

// The strip across the top of the admin window: the steps toggle, the title of the loto being drafted or
// played, the journal, settings and mode buttons, the closed or imported note and the step's main action.
// The buttons show their titles only from a width of 1250 and only when that row fits.
class AdminTopBar final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int barHeight = 48;
    static constexpr double labelsFromWidth = 1250;

    AdminTopBar(AdminThemed& look,
                GameNightController& ctl,
                StepNavigator& navigator,
                Interface& ui,
                UserDefaults& defaults,
                QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(AdminTopBar)

    // Titled buttons are offered from 1250 px on (1400 is assumed before the first measurement).
    static bool offersLabels(double barWidth) { return barWidth >= labelsFromWidth; }
    // The last laid-out width; 1400 before the first measurement.
    double barWidth() const { return m_barWidth; }
    // Titles of the loto: none when the bar shows no title.
    std::optional<std::pair<QString, QString>> titlePair() const;
    // The text of the closed or imported note; empty when none.
    QString statusText() const;
    // The row of action buttons offered with titles (absent below 1250, hidden when it does not fit beside
    // the other items) and the symbol-only row.
    QWidget* labelledRow() const { return m_labelledRow; }
    QWidget* symbolRow() const { return m_symbolRow; }
    QAbstractButton* stepsToggle() const { return m_toggle; }
    StepMainAction* mainAction() const { return m_mainAction; }
    void refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // What the action rows are made of: they are made again only when it changes.
    struct ActionRowsShape
    {
        bool labels = false;
        bool night = false;
        bool presenterMode = false;
        bool adminPassword = false;
        bool playStep = false;
        const AdminTheme* theme = nullptr;
        bool operator==(const ActionRowsShape&) const = default;
    };

    ActionRowsShape actionRowsShape() const;
    QWidget* makeActionRow(bool labels);
    AdminButton* addRowButton(QHBoxLayout& row, bool labels, const QString& title, const QString& symbol);
    void rebuildActions();
    void chooseActionRow();

    AdminThemed& m_look;
    GameNightController& m_ctl;
    StepNavigator& m_navigator;
    Interface& m_ui;
    UserDefaults& m_defaults;
    double m_barWidth = 1400;
    QAbstractButton* m_toggle;
    QWidget* m_titles;
    QLabel* m_title;
    QLabel* m_subtitle;
    QWidget* m_actions;
    QWidget* m_labelledRow = nullptr;
    QWidget* m_symbolRow = nullptr;
    std::optional<ActionRowsShape> m_rowsShape;
    QWidget* m_lockLine;
    QLabel* m_importedNote;
    StepMainAction* m_mainAction;
    CoalescedRefresh* m_refresh;
};
