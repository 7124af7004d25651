#pragma once

#include "app/Interface.h"
#include "app/MessageBoxPrompts.h"
#include "hall/ScreenManager.h"
#include "views/LookFixture.h"
#include "views/frame/AdminView.h"
#include "views/frame/SheetRegistry.h"
#include "views/frame/ShownAdminWindow.h"
#include "views/prepare/PrepareStepView.h"
#include "views/stand/FrameParts.h"
#include "views/stand/PrepareTabStandIns.h"

#include <QApplication>

#include <memory>

#include "EngineHarness.h"

// The admin window at 1440 × 900 over the real engine on a store file and the coordinator, showing the step
// `step` says (the preparation step at first). The tabs are the stand-ins unless a test replaces them in
// `tabs` before `open()`.
struct PrepareStand
{
    explicit PrepareStand(bool rehearsals = true)
        : h(EngineHarness::StoreKind::file)
        , screens(h.scheduler())
        , interface((f.defaults.setValue(QStringLiteral("presenterMode"), false), h.engine()),
                    screens,
                    f.defaults,
                    h.scheduler(),
                    prompts)
        , services{f.look, h.engine(), interface, f.defaults}
        , tabs(placeholderPrepareTabs(services))
    {
        h.engine().setRehearsalInAdminMode(rehearsals);
    }

    void open()
    {
        AdminViewParts parts = placeholderParts(f.look);
        parts.prizeEditor = prizeEditor;
        parts.steps.prepare = [this] {
            return new PrepareStepView(services, tabs);
        };
        StepSource source{[this] { return step; },
                          [] { return nullptr; },
                          [] {
                              return false;
                          }};
        view = shownAdminWindow(AdminViewServices{f.look, interface, h.engine(), screens, f.defaults, registry, source},
                                std::move(parts));
        settle();
    }

    void show(StepSource::Step shown)
    {
        step = shown;
        view->scheduleRefresh();
        settle();
    }

    PrepareStepView& page() const { return *static_cast<PrepareStepView*>(view->stepContent().view()); }

    void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
        }
    }

    LookFixture f;
    EngineHarness h;
    ScreenManager screens;
    MessageBoxPrompts prompts;
    Interface interface;
    SheetRegistry registry;
    PrepareServices services;
    PrepareTabParts tabs;
    // The prize editor's sheet; a placeholder unless a test sets it before `open()`.
    std::function<QWidget*(QDialog& sheet, const PrizeEditing& editing)> prizeEditor;
    StepSource::Step step = StepSource::Step::prepare;
    std::unique_ptr<AdminView> view;
};
