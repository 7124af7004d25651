#pragma once

#include <QElapsedTimer>
#include <QWidget>

class AdminThemed;
class BannerStrip;
class CoalescedRefresh;
class GameNightController;
class Interface;
class ScreenManager;
class StepNavigator;
class QTimer;

// The warning strips above the step content, stacked in a fixed order; each shows while its situation lasts
// and takes no room otherwise. A failed save comes first, with or without a loto, until a save succeeds.
// Only the password strip can show without a loto. Nothing here changes a loto.
class Banners final : public QWidget
{
    Q_OBJECT

public:
    // `degradedStorage`: the store could not be opened and this run keeps its data in memory only.
    Banners(AdminThemed& look,
            GameNightController& ctl,
            StepNavigator& navigator,
            Interface& ui,
            ScreenManager& screens,
            bool degradedStorage,
            QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(Banners)

    // The strips shown, top to bottom.
    std::vector<BannerStrip*> shownStrips() const;
    // Recomputes which strips show; the observed signals call it once per pass of the event loop.
    void refresh();
    // A strip gone during a click still holds its room, until the click is surely over.
    bool holdsRoomOfAGoneStrip() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // `duringClick`: a strip that went away keeps its room while a click goes on.
    void fitHeight(bool duringClick);
    // A mouse button is down, or was released so lately that a double click's second press may follow.
    bool clickInProgress() const;
    BannerStrip* addStrip(BannerStrip* strip);
    bool showsPlay() const;

    GameNightController& m_ctl;
    StepNavigator& m_navigator;
    Interface& m_ui;
    ScreenManager& m_screens;
    bool m_degradedStorage;
    std::vector<BannerStrip*> m_strips;
    BannerStrip* m_saveFailed;
    BannerStrip* m_noPassword;
    BannerStrip* m_restarted;
    BannerStrip* m_memoryOnly;
    BannerStrip* m_rehearsal;
    BannerStrip* m_presenterPlays;
    BannerStrip* m_singleScreen;
    BannerStrip* m_displayMessage;
    CoalescedRefresh* m_refresh;
    QElapsedTimer m_sinceRelease;
    QTimer* m_shrinkLater;
};
