#pragma once

#include "app/GameNightStep.h"
#include "services/ClientIdentification.h"

#include <QWidget>

#include <array>
#include <functional>

struct AdminTheme;
class AdminThemed;
class CoalescedRefresh;
class GameNight;
class GameNightController;
class Interface;
class ProgramOutline;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class StepNavigator;
class StepRow;

// The left column of the admin window: the four steps of the evening with their badges and one-line
// statuses, what the displayed step is about (a few lines, the preparation checklist or the program
// outline), the hall miniature during play and at the end, and the version line. It only opens steps up to
// the displayed one; moving forward is the top bar's main action.
class StepsColumn final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int columnWidth = 300;

    // What a row shows, read from the navigator and the engine at every refresh.
    struct RowState
    {
        GameNightStep step = GameNightStep::night;
        QString title;
        StepProgress progress = StepProgress::upcoming;
        bool displayed = false;
        bool locked = false;
        bool canOpen = false;
        QString status; // the lock line or the subtitle; empty when none
        bool statusIsLockLine = false;
        QString chevron; // "chevron.down", "chevron.right" or empty
        QString accessibleName;
        QString accessibleHint;
    };

    struct ChecklistItem
    {
        QString text;
        bool done = false;
    };

    // `makeMiniature` builds the hall miniature shown during play and at the end; it may give null.
    StepsColumn(AdminThemed& look,
                GameNightController& ctl,
                StepNavigator& navigator,
                Interface& ui,
                std::function<QWidget*()> makeMiniature,
                const BuildInfo& build = BuildInfo::current(),
                QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(StepsColumn)

    RowState rowState(GameNightStep step) const;
    std::vector<ChecklistItem> checklist() const;
    // The lines under the displayed night or end row; "Bons de lot et exports" opens the vouchers' preview.
    static QStringList detailLines(GameNightStep step);
    QString versionLine() const;
    StepRow* row(GameNightStep step) const;
    QWidget* miniature() const { return m_miniature; }
    ProgramOutline* outline() const { return m_outline; }
    void open(GameNightStep step);
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString
    subtitle(GameNightStep step, const GameNight* night, StepProgress progress, bool displayed, bool locked) const;
    QLabel* vouchersLink(const AdminTheme& theme, QWidget* parent);

    AdminThemed& m_look;
    GameNightController& m_ctl;
    StepNavigator& m_navigator;
    Interface& m_ui;
    std::function<QWidget*()> m_makeMiniature;
    std::array<StepRow*, 4> m_rows{};
    ProgramOutline* m_outline;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_miniatureSlot;
    QWidget* m_miniature = nullptr;
    QLabel* m_version;
    CoalescedRefresh* m_refresh;
};
