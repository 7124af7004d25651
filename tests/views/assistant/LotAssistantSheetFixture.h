#pragma once

#include "engine/GameNightController.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/PrizeItem.h"
#include "model/Target.h"
#include "support/LoopbackHttpServer.h"
#include "support/ProgramBuilder.h"
#include "views/assistant/DictationTextEditor.h"
#include "views/assistant/LotAssistantResultScreen.h"
#include "views/assistant/LotAssistantSheet.h"
#include "views/assistant/LotInstructionsScreen.h"
#include "views/frame/AdminView.h"
#include "views/frame/SheetPresenter.h"
#include "views/frame/SheetRegistry.h"
#include "views/look/AdminThemed.h"
#include "views/stand/FrameParts.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QTest>

#include "CoordinatorFixture.h"
#include "ScriptedRecogniser.h"

// The lot assistant sheet as the admin window shows it: the registry's content for the coordinator's sheet,
// opened by the admin window (1440 × 900, offscreen) when the coordinator asks for it, on the real engine over
// a temporary store file, the real lot assistant service of the coordinator against a loopback server, and a
// scripted recogniser.
//
// The loto: one classic game (prizes L1 "1 ligne", L2 "2 lignes", L3 "Carton plein"), products Vin (P1, 4),
// Pâté (P2, 2) and Miel (P3, 2); L1 holds Vin and Pâté, L2 Miel, L3 two Vin.
struct LotAssistantSheetFixture : CoordinatorRig
{
    // Without a loto the store stays empty and only the sheet is set up.
    explicit LotAssistantSheetFixture(bool withLoto = true)
        : CoordinatorRig(EngineHarness::StoreKind::file)
    {
        look.setAnimated(false);
        defaults.setValue(QStringLiteral("webServiceAddress"), server.url().toString());
        ui();
        ctl().setPreparationLocked(false);
        registry.set(AdminSheet::lotAssistant,
                     LotAssistantSheet::content(look, ui(), [this] { return recognisers.make(); }));
        StepSource steps{[] { return StepSource::Step::night; },
                         [] { return nullptr; },
                         [] {
                             return false;
                         }};
        view = std::make_unique<AdminView>(
            AdminViewServices{look, ui(), ctl(), screens, defaults, registry, steps}, placeholderParts(look), false);
        look.applyTo(*view);
        view->resize(1440, 900);
        view->show();
        if (withLoto) {
            makeLoto();
        }
    }

    void makeLoto()
    {
        night = h.makeNight(1);
        vin = product(QStringLiteral("Vin"), 4);
        pate = product(QStringLiteral("Pâté"), 2);
        miel = product(QStringLiteral("Miel"), 2);
        for (Target* target : night->sortedGames().front()->sortedTargets()) {
            prizes.push_back(ctl().addEmptyPrize(target));
        }
        placeUnits(h.context(), prizes[0], vin, 1);
        placeUnits(h.context(), prizes[0], pate, 1);
        placeUnits(h.context(), prizes[1], miel, 1);
        placeUnits(h.context(), prizes[2], vin, 2);
        ctl().save();
    }

    void open()
    {
        ui().setActiveSheet(AdminSheet::lotAssistant);
        settle();
    }

    // Lets the queued refreshes and deletions run.
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The coordinator's sheet the window shows, or null.
    QDialog* shownSheet() const { return view->coordinatorSheet().sheet(); }
    LotAssistantSheet* sheet() const { return shownSheet() ? shownSheet()->findChild<LotAssistantSheet*>() : nullptr; }
    LotInstructionsScreen& screen() const { return *sheet()->instructions(); }
    QPlainTextEdit& editor() const { return *screen().editor()->editor(); }
    SpeechDictation& dictation() const { return sheet()->dictation(); }

    // The answer of a pass: each lot as product reference and quantity pairs.
    static QByteArray answer(const QString& lots, const QString& comment = QString())
    {
        const QString remark = comment.isEmpty() ? QString() : QStringLiteral(R"(,"comment":"%1")").arg(comment);
        return QStringLiteral(R"({"ok":true,"model":"m","proposal":{"lots":[%1]%2}})").arg(lots, remark).toUtf8();
    }
    // L1 gives Pâté for Miel, L2 takes Pâté: two prizes changed.
    static QByteArray swapAnswer()
    {
        return answer(QStringLiteral(R"({"lot":"L1","items":[{"product":"P1","quantity":1},)"
                                     R"({"product":"P3","quantity":1}]},)"
                                     R"({"lot":"L2","items":[{"product":"P2","quantity":1}]})"),
                      QStringLiteral("  Bon appétit  \\n"));
    }

    // Product label and quantity of each item of a prize, in stored order.
    static std::vector<std::pair<QString, qint64>> contents(const Prize* prize)
    {
        std::vector<std::pair<QString, qint64>> lines;
        for (const PrizeItem* item : prize->items()) {
            lines.emplace_back(item->product() ? item->product()->label() : QString(), item->quantity());
        }
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    AdminThemed look{defaults};
    LoopbackHttpServer server;
    ScriptedRecognisers recognisers;
    SheetRegistry registry;
    std::unique_ptr<AdminView> view;
    GameNight* night = nullptr;
    InventoryProduct* vin = nullptr;
    InventoryProduct* pate = nullptr;
    InventoryProduct* miel = nullptr;
    std::vector<Prize*> prizes;

private:
    InventoryProduct* product(const QString& label, qint64 quantity)
    {
        InventoryProduct* made = h.context().make<InventoryProduct>(label, quantity, 5.0, QString());
        night->appendProduct(made);
        return made;
    }
};
