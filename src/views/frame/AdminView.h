#pragma once

#include "app/ExportPreview.h"
#include "app/PrizeEditing.h"
#include "views/frame/ClaimOverlay.h"
#include "views/frame/StepContent.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AdminThemed;
class BoxStack;
class CoalescedRefresh;
class GameNightController;
class Interface;
class KeyPrecedence;
class NoticeToast;
class QDialog;
class QKeyEvent;
class ScreenManager;
class SheetPresenter;
class SheetRegistry;
class UserDefaults;

// The displayed step as the step navigator decides it; the view asks again at each refresh, and whoever
// owns the navigator calls AdminView::scheduleRefresh when it changes its mind.
struct StepSource
{
    using Step = StepContentCase::View; // night, prepare, play or end
    std::function<Step()> step;
    // The loto opened for consultation, or none.
    std::function<GameNight*()> consulted;
    // The open loto is being played (numbers drawn outside a rehearsal).
    std::function<bool()> activeLotoPlaying;
};

// The controllers the admin window shows; all outlive it.
struct AdminViewServices
{
    AdminThemed& look;
    Interface& interface;
    GameNightController& ctl;
    ScreenManager& screens;
    UserDefaults& defaults;
    SheetRegistry& sheets;
    StepSource steps;
};

// What the other areas of the admin window make; a part left empty shows nothing (or a placeholder for a
// sheet or a card).
struct AdminViewParts
{
    std::function<QWidget*()> topBar;
    std::function<QWidget*()> stepsColumn;
    std::function<QWidget*(bool degradedStorage)> banners;
    StepViewFactories steps;
    ClaimOverlay::CardFactory claimCards;
    std::function<QWidget*(QDialog& sheet, const PrizeEditing& editing)> prizeEditor;
    std::function<QWidget*(QDialog& sheet, const ExportPreview& preview)> preview;
    // The window's keyboard commands (Space draws, …); true when one took the key.
    std::function<bool(const QKeyEvent& key, bool sheetOpen)> windowShortcuts;
    // Opens or closes the hall window; the screen manager says whether it is open.
    std::function<void()> openHallWindow;
    std::function<void()> closeHallWindow;
    // The update check of the day, which must stop with the view given.
    std::function<void(QObject& lifetime)> checkForUpdates;
};

// Whether the hall window should be open now: unchanged while a loto is consulted; open on the play and
// end steps; on the night and preparation steps, open exactly while the open loto is being played.
bool hallWindowWanted(bool consulting, StepSource::Step step, bool activeLotoPlaying, bool hallWindowOpen);

// The whole content of the admin window: the top bar, the steps column, the banners and the step content;
// every sheet the coordinator asks for, opened window-modal; the claim card over the window during play;
// the coordinator's confirmations and errors as boxes over the topmost surface; its notice at the bottom.
// It reacts to the displayed step (the steps column comes back and presenter mode starts on the play step,
// and stops on the night and preparation steps) and keeps the hall window open from the start of play to
// the end of the evening. It holds no state of its own but the steps column's visibility, a preference.
class AdminView final : public QWidget
{
    Q_OBJECT

public:
    AdminView(const AdminViewServices& services, AdminViewParts parts, bool degradedStorage, QWidget* parent = nullptr);
    ~AdminView() override;
    Q_DISABLE_COPY_MOVE(AdminView)

    bool hallWindowWanted() const;
    void syncHallWindow();
    StepContentCase stepContentCase() const;
    // Redraws once the event loop turns, however many changes came meanwhile.
    void scheduleRefresh();

    StepContent& stepContent() const { return *m_stepContent; }
    ClaimOverlay& claimOverlay() const { return *m_overlay; }
    BoxStack& boxes() const { return *m_boxes; }
    NoticeToast& notice() const { return *m_notice; }
    SheetPresenter& coordinatorSheet() const { return *m_sheet; }
    QWidget* stepsColumn() const { return m_stepsColumn; }
    // The surface the boxes stand over: the sheet opened last, else this view.
    QWidget* topmostSurface() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildFrame(bool degradedStorage);
    void connectSources();
    void refresh();
    void refreshSheet();
    void refreshPrizeEditor();
    void refreshPreview();
    void refreshNotice();
    void refreshConfirmation();
    void refreshError();
    void restack();
    QRect noticeGeometry() const;
    void placeNotice();
    void stepChanged(StepSource::Step step);
    StepSource::Step step() const;
    void setStepsVisible(bool visible);

    AdminViewServices m_services;
    AdminViewParts m_parts;
    QPointer<QWidget> m_stepsColumn;
    QPointer<QWidget> m_stepsDivider;
    StepContent* m_stepContent = nullptr;
    ClaimOverlay* m_overlay = nullptr;
    NoticeToast* m_notice = nullptr;
    std::unique_ptr<SheetPresenter> m_sheet;
    std::unique_ptr<SheetPresenter> m_prizeEditor;
    std::unique_ptr<SheetPresenter> m_preview;
    std::unique_ptr<BoxStack> m_boxes;
    std::unique_ptr<KeyPrecedence> m_keys;
    std::optional<StepSource::Step> m_shownStep;
    std::optional<bool> m_lastHallWanted;
    CoalescedRefresh* m_refresh;
    bool m_updateCheckStarted = false;
};
