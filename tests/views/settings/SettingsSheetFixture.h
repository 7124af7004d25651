#pragma once

#include "app/HallSample.h"
#include "app/Interface.h"
#include "hall/ScreenManager.h"
#include "model/Store.h"
#include "views/LookFixture.h"
#include "views/frame/SheetPresenter.h"
#include "views/frame/SheetRegistry.h"
#include "views/settings/SettingsSheet.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTest>

#include <memory>

#include "EngineHarness.h"
#include "ScriptedPrompts.h"

// Types French text key by key (QTest's key clicks take ASCII only).
inline void typeText(QWidget* input, const QString& text)
{
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(input, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(input, &release);
    }
}

// The settings sheet as the admin window shows it: the registry's content for the coordinator's sheet, opened
// window-modal over a 1440 × 900 window, on the real engine over a temporary store file and real settings in
// a temporary INI file, with the hall sample of a run and panels answered by the test.
struct SettingsSheetFixture
{
    explicit SettingsSheetFixture(Announcer* announcer = nullptr)
        : h(EngineHarness::StoreKind::file, announcer)
        , presenter(f.look, window)
    {
        window.resize(1440, 900);
        window.show();
    }

    // The coordinator is made after the defaults the test wrote (presenter mode is read at its start).
    Interface& coordinator()
    {
        if (!ui) {
            ui = std::make_unique<Interface>(h.engine(), screens, f.defaults, h.scheduler(), prompts);
            registry.set(AdminSheet::settings, SettingsSheet::content(f.look, f.defaults, *ui, &samples));
        }
        return *ui;
    }

    void show(AdminSheet sheet)
    {
        coordinator();
        presenter.show(adminSheetText(sheet), registry.content(sheet, std::nullopt), [this, sheet] {
            if (ui && ui->activeSheet() == sheet) {
                ui->setActiveSheet(std::nullopt);
            }
        });
        QCoreApplication::processEvents();
    }

    SettingsSheet* sheet() const
    {
        return presenter.sheet() ? presenter.sheet()->findChild<SettingsSheet*>() : nullptr;
    }

    EngineHarness h;
    ScreenManager screens{h.scheduler()};
    LookFixture f;
    // Built as the application builds it, on first use, and kept for the test.
    HallSampleSlot samples{[this] {
        return HallSample::build({[this] { return Store::openMemory(h.clock()); },
                                  h.location(),
                                  h.engine().random(),
                                  screens,
                                  f.defaults,
                                  h.scheduler()});
    }};
    ScriptedPrompts prompts;
    std::unique_ptr<Interface> ui;
    QWidget window;
    SheetRegistry registry;
    SheetPresenter presenter;
};
