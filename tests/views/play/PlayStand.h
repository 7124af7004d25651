#pragma once

#include "app/Interface.h"
#include "hall/ScreenManager.h"
#include "views/LookFixture.h"
#include "views/frame/AdminView.h"
#include "views/frame/SheetRegistry.h"
#include "views/frame/ShownAdminWindow.h"
#include "views/play/PlayActions.h"
#include "views/play/PlayStepView.h"
#include "views/stand/FrameParts.h"

#include <QApplication>

#include <functional>
#include <memory>
#include <optional>

#include "EngineHarness.h"
#include "ScriptedPrompts.h"

// How the coordinator starts: the modes it reads from the user defaults, and whether the engine allows
// rehearsals in admin mode.
struct PlayModes
{
    bool presenter = false;
    bool manual = false;
    bool rehearsals = true;
};

// The admin window over the real engine on a store file and the coordinator, showing the play step at
// 1440 × 900. The modes are stored before the coordinator reads them.
struct PlayStand
{
    using Modes = PlayModes;

    explicit PlayStand(Modes modes = {})
        : h(EngineHarness::StoreKind::file)
        , screens(h.scheduler())
        , interface((storeModes(modes), h.engine()), screens, f.defaults, h.scheduler(), prompts)
    {
        h.engine().setRehearsalInAdminMode(modes.rehearsals);
        AdminViewParts parts = placeholderParts(f.look);
        parts.steps.play = [this] {
            return new PlayStepView(f.look, h.engine(), interface, actions(), [this] {
                return viewTime.value_or(QDateTime::currentDateTimeUtc());
            });
        };
        view = shownAdminWindow(
            AdminViewServices{
                f.look, interface, h.engine(), screens, f.defaults, registry, fixedStep(StepSource::Step::play)},
            std::move(parts));
        settle();
    }

    void storeModes(const Modes& modes)
    {
        f.defaults.setValue(QStringLiteral("presenterMode"), modes.presenter);
        f.defaults.setValue(QStringLiteral("manualDraw"), modes.manual);
    }

    // The coordinator's play operations, each call counted.
    PlayActions actions()
    {
        PlayActions real = coordinatorPlayActions(interface);
        PlayActions a = real;
        a.drawNext = [this, real] {
            ++calls["drawNext"];
            real.drawNext();
        };
        a.drawPickedNumber = [this, real](qint64 number) {
            ++calls["drawPickedNumber"];
            real.drawPickedNumber(number);
        };
        a.toggleIntermission = [this, real] {
            ++calls["toggleIntermission"];
            real.toggleIntermission();
        };
        a.showEndStep = [this] {
            ++calls["showEndStep"];
            if (showEndStep) {
                showEndStep();
            }
        };
        return a;
    }

    PlayStepView& page() const { return *static_cast<PlayStepView*>(view->stepContent().view()); }

    void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
        }
    }

    LookFixture f;
    EngineHarness h;
    ScreenManager screens;
    // The folder the printables note opens is kept, not shown.
    ScriptedPrompts prompts;
    Interface interface;
    SheetRegistry registry;
    std::unique_ptr<AdminView> view;
    std::map<std::string, int> calls;
    // The time the page's clocks read; the wall clock when none.
    std::optional<QDateTime> viewTime;
    // What bringing step 4 forward does, when a test holds a step navigator.
    std::function<void()> showEndStep;
};
