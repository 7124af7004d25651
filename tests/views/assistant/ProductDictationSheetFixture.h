/*
 * Puts a real admin window around the dictation sheets, so that a test can work them with clicks
 * and key presses alone. The constructor fills the settings, the registry and the stored night in
 * that order, and open() then shows a sheet by changing the coordinator's active sheet. The
 * accessors search down from the window's current dialog at each call, so they follow a sheet that
 * is closed and opened again. An analysis goes through the loopback server: the answer is prepared
 * first, the text is typed and sent, and release() lets the answer through.
 */
#pragma once

#include "app/Interface.h"
#include "engine/GameNightController.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/LogEntry.h"
#include "model/ObjectContext.h"
#include "services/ProductDictationService.h"
#include "support/LoopbackHttpServer.h"
#include "views/assistant/DictatedProductLine.h"
#include "views/assistant/DictatedProductsScreen.h"
#include "views/assistant/DictatedSupplierLine.h"
#include "views/assistant/DictatedSuppliersScreen.h"
#include "views/assistant/DictationTextEditor.h"
#include "views/assistant/ProductDictationScreen.h"
#include "views/assistant/ProductDictationSheet.h"
#include "views/frame/AdminView.h"
#include "views/frame/SheetPresenter.h"
#include "views/frame/SheetRegistry.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminThemed.h"
#include "views/stand/FrameParts.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QTest>

#include "CoordinatorFixture.h"
#include "ScriptedRecogniser.h"

// The dictation sheet as the admin window shows it: the registry's content for both coordinator sheets,
// opened by the admin window (1440 × 900, offscreen) on the real engine over a temporary store file, the
// coordinator's real dictation service against a loopback server and a scripted recogniser.
//
// The loto: one classic game, the product Cidre, the donor "Ferme Martin" and the supplier "Boulangerie
// Dupont".
struct ProductDictationSheetFixture : CoordinatorRig
{
    using Kind = ProductDictationSheet::Kind;

    ProductDictationSheetFixture()
        : CoordinatorRig(EngineHarness::StoreKind::file)
    {
        look.setAnimated(false);
        // Stored ahead of the first ui() call in this constructor, so the loopback address is in
        // place before the coordinator is asked for.
        defaults.setValue(QStringLiteral("webServiceAddress"), server.url().toString());
        ui();
        ctl().setPreparationLocked(false);
        for (const auto& [sheet, kind] : {std::pair(AdminSheet::productDictation, Kind::products),
                                          std::pair(AdminSheet::supplierDictation, Kind::suppliers)}) {
            // The lambda keeps this and reaches recognisers when it is called, so the fixture must
            // stay at its address and outlive the registry's content.
            registry.set(sheet,
                         ProductDictationSheet::content(look, ui(), kind, [this] { return recognisers.make(); }));
        }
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
        night = h.makeNight(1);
        InventoryProduct* cidre = h.context().make<InventoryProduct>(QStringLiteral("Cidre"), 2, 3.0, QString());
        night->appendProduct(cidre);
        ctl().save();
        // The donor is added before the supplier. The expected vocabulary and the list of partner
        // names both follow this order.
        ctl().addSponsor(QStringLiteral("Ferme Martin"), Sponsor::Role::donor, std::nullopt);
        ctl().addSponsor(QStringLiteral("Boulangerie Dupont"), Sponsor::Role::supplier, std::nullopt);
    }

    void open(Kind kind)
    {
        ui().setActiveSheet(kind == Kind::products ? AdminSheet::productDictation : AdminSheet::supplierDictation);
        settle();
    }

    // Lets the queued refreshes and deletions run.
    static void settle()
    {
        // A first pass can queue further events, hence the second. Deletions asked for with
        // deleteLater() are flushed by name, because processEvents() alone does not reliably run
        // them.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QDialog* shownSheet() const { return view->coordinatorSheet().sheet(); }
    ProductDictationSheet* sheet() const
    {
        // Null when no dialog is shown, and also when the dialog holds something else, such as a
        // placeholder.
        return shownSheet() ? shownSheet()->findChild<ProductDictationSheet*>() : nullptr;
    }
    // This accessor and the three below dereference without a check. A sheet must be open, and the
    // products or suppliers screen exists only once an analysis has brought a proposal.
    ProductDictationScreen& screen() const { return *sheet()->dictationScreen(); }
    QPlainTextEdit& editor() const { return *screen().editor()->editor(); }
    DictatedProductsScreen& products() const { return *sheet()->productsScreen(); }
    DictatedSuppliersScreen& suppliers() const { return *sheet()->suppliersScreen(); }

    void type(const QString& text)
    {
        editor().setFocus();
        typeInto(editor(), text);
        settle();
    }
    static void retype(QWidget& field, const QString& text)
    {
        field.setFocus();
        // Select all, then erase, so the new text replaces the old one instead of being inserted
        // at the cursor. Nothing is settled here; callers do that after their next click or key.
        QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&field, Qt::Key_Backspace);
        typeInto(field, text);
    }
    // One key press per character, accented letters included, as a keyboard would type them.
    static void typeInto(QWidget& field, const QString& text)
    {
        for (const QChar c : text) {
            QTest::sendKeyEvent(QTest::Click, &field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    void click(QAbstractButton& button)
    {
        QTest::mouseClick(&button, Qt::LeftButton);
        settle();
    }

    // Types the text and presses "Analyser" on an answer held until release().
    void analyseHeld(const QString& text, const QByteArray& reply)
    {
        // The answer must be held before the click, or it could arrive before the test has looked
        // at the busy state.
        server.hold(200, reply);
        type(text);
        click(*screen().analyseButton());
        ASSERT_TRUE(server.waitForRequests(qsizetype(server.requests().size()) + 1));
        settle();
    }
    bool waitForAnalysisEnd()
    {
        // The comma expression settles only after the wait has succeeded, then yields true. A
        // timeout of ten seconds gives false.
        return QTest::qWaitFor([this] { return !ui().productDictation().isRunning(); }, 10000) && (settle(), true);
    }
    // Types, analyses and waits for the answer.
    void analyse(const QString& text, const QByteArray& reply)
    {
        analyseHeld(text, reply);
        server.release();
        ASSERT_TRUE(waitForAnalysisEnd());
    }

    // Vin ×3 at 12.5 € from the donor, Pâté ×1 at 4 €, Jambon ×2 with no price or origin.
    static QByteArray productsReply()
    {
        // The labels and the origin are in lower case on purpose: tests check the capitals that
        // the sheet shows. Pâté leaves its origin out, and jambon has a price of 0 as well as no
        // origin.
        return R"({"ok":true,"model":"m","proposal":{"comment":"Vérifiez le prix du jambon.","products":[)"
               R"({"label":"vin rouge","quantity":3,"unitPrice":12.5,"origin":"ferme martin"},)"
               R"({"label":"pâté","quantity":1,"unitPrice":4},)"
               R"({"label":"jambon","quantity":2,"unitPrice":0}]}})";
    }
    static QByteArray suppliersReply(const QString& names, const QString& comment = QString())
    {
        // The names come as ready JSON strings, quoted and separated by commas. Both arguments are
        // filled in one pass, so a percent sign inside the names is not taken for a place marker.
        return QStringLiteral(R"({"ok":true,"model":"m","proposal":{"comment":"%2","names":[%1]}})")
            .arg(names, comment)
            .toUtf8();
    }

    QString lastJournalLine() const { return night->sortedLog().back()->label(); }
    QString notice() { return ui().information().value_or(QString()); }

    // Members are destroyed in reverse order, so the window goes first, while the look, the
    // server, the recognisers and the registry it was built on still exist.
    AdminThemed look{defaults};
    LoopbackHttpServer server;
    ScriptedRecognisers recognisers;
    SheetRegistry registry;
    std::unique_ptr<AdminView> view;
    GameNight* night = nullptr;
};
