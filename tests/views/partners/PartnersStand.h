/*
 * Sets up everything the partners panel needs and opens it inside a real admin window, so that a
 * test can act on it as on the running application. The constructor stores the settings, wires the
 * coordinator to the engine and fills the tab and sheet factories. Nothing is on screen until
 * open() has run, and page() and panel() read the view it creates. After a change a test calls
 * settle(), then reads the widgets or the engine's own list through partners().
 */
#pragma once

#include "app/Interface.h"
#include "engine/GameNightController.h"
#include "hall/ScreenManager.h"
#include "model/GameNight.h"
#include "support/LoopbackHttpServer.h"
#include "views/LookFixture.h"
#include "views/frame/AdminView.h"
#include "views/frame/SheetRegistry.h"
#include "views/partners/LogoSearchSheet.h"
#include "views/partners/PartnersPanel.h"
#include "views/prepare/PrepareStepView.h"
#include "views/stand/FrameParts.h"
#include "views/stand/PrepareTabStandIns.h"

#include <QApplication>
#include <QTest>

#include <memory>

#include "EngineHarness.h"
#include "ScriptedPrompts.h"

// The admin window at 1440 × 900 on the preparation step, over the real engine on a store file, with the
// partners panel in its tab, prompts that the test answers and the web service on a loopback server.
struct PartnersStand
{
    // The two settings are written inside a comma expression whose last operand is the engine, so
    // they are stored before the constructor of the coordinator runs. The server and the defaults
    // are declared earlier and are therefore ready by then.
    PartnersStand()
        : h(EngineHarness::StoreKind::file)
        , screens(h.scheduler())
        , interface((f.defaults.setValue(QStringLiteral("presenterMode"), false),
                     f.defaults.setValue(QStringLiteral("webServiceAddress"), server.url().toString()),
                     h.engine()),
                    screens,
                    f.defaults,
                    h.scheduler(),
                    prompts)
        , services{f.look, h.engine(), interface, f.defaults}
        , tabs(placeholderPrepareTabs(services))
    {
        h.engine().setRehearsalInAdminMode(false);
        h.engine().setPreparationLocked(false);
        // Replaces the placeholder in this one tab. The lambda keeps `this` and runs later, so the
        // stand has to stay where it was built.
        tabs.partners = [this] {
            return new PartnersPanel(services);
        };
        registry.setLogoSearch([this](QDialog& dialog, const QUuid& partner) {
            return new LogoSearchSheet(f.look, h.engine(), interface, dialog, partner, &dialog);
        });
    }

    void open()
    {
        AdminViewParts parts = placeholderParts(f.look);
        parts.steps.prepare = [this] {
            return new PrepareStepView(services, tabs);
        };
        StepSource source{[] { return StepSource::Step::prepare; },
                          [] { return nullptr; },
                          [] {
                              return false;
                          }};
        view = std::make_unique<AdminView>(
            AdminViewServices{f.look, interface, h.engine(), screens, f.defaults, registry, source},
            std::move(parts),
            false);
        f.look.applyTo(*view);
        view->resize(1440, 900);
        view->show();
        view->activateWindow();
        // The result is dropped on purpose: a window that does not become active in time does not
        // fail the test here.
        static_cast<void>(QTest::qWaitForWindowActive(view.get()));
        settle();
    }

    // The cast is unchecked and holds because the step source above answers `prepare` at each
    // call.
    PrepareStepView& page() const { return *static_cast<PrepareStepView*>(view->stepContent().view()); }
    PartnersPanel& panel() const { return *static_cast<PartnersPanel*>(page().tabContent()); }

    // Enough passes for a change deep in a card to reach the layouts above it.
    void settle()
    {
        for (int i = 0; i < 8; ++i) {
            QApplication::processEvents();
        }
    }

    std::vector<Sponsor> partners() { return h.engine().sponsors(); }

    // Members are built in this order and destroyed in reverse: the view, declared last, goes
    // first, while the engine, the coordinator and the look it refers to still exist.
    LookFixture f;
    LoopbackHttpServer server;
    EngineHarness h;
    ScreenManager screens;
    ScriptedPrompts prompts;
    Interface interface;
    SheetRegistry registry;
    PrepareServices services;
    PrepareTabParts tabs;
    std::unique_ptr<AdminView> view;
};
