#pragma once

#include "hall/AutoDrawStatus.h"
#include "hall/GameView.h"
#include "hall/GameViewLayout.h"
#include "hall/GameViewState.h"
#include "model/UserDefaults.h"
#include "support/TestEnvironment.h"

#include <QImage>

#include <memory>

#include "EngineHarness.h"

class GameNight;

// The automatic draw as the coordinator would report it.
class FakeAutoDraw final : public AutoDrawStatus
{
public:
    bool autoDrawOn() const override { return m_on; }
    std::optional<QDateTime> nextAutoDrawAt() const override { return m_next; }
    void set(bool on, const std::optional<QDateTime>& next);

private:
    bool m_on = false;
    std::optional<QDateTime> m_next;
};

// The real engine over a temporary store file, with a started loto that shows its grid, its prizes and
// its previous numbers, prizes on its three draw goals, temporary settings and a game view of 1920 × 1080
// without animations.
struct HallFixture
{
    HallFixture();

    GameViewState state() const;
    GameViewLayout layout() const;
    QImage render() const;
    // The colour inside a grid cell, away from its number.
    QColor gridCellColour(const QImage& image, int number) const;

    mutable EngineHarness h{EngineHarness::StoreKind::file};
    TestSettings settings;
    UserDefaults defaults{settings.settings()};
    FakeAutoDraw autoDraw;
    GameNight* night = nullptr;
    std::unique_ptr<GameView> view;
};
