/*
 * Runs the whole application on a test stand and uses both dictation sheets as an organiser would:
 * open the sheet, type a text, start the analysis, then review and add what was proposed. A
 * loopback server plays the web service where an answer is needed, and its address must be in the
 * settings file before the application starts. The checks combine content with layout: texts are
 * cleaned and shortened, and widgets stand whole inside the window. Renders are saved along the
 * way.
 */
#include "app/Interface.h"
#include "engine/GameNightController.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/LogEntry.h"
#include "model/Sponsor.h"
#include "services/AiServiceErrors.h"
#include "services/ProductDictationService.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScreenRender.h"
#include "views/assistant/DictatedProductLine.h"
#include "views/assistant/DictatedProductsScreen.h"
#include "views/assistant/DictatedProposalParts.h"
#include "views/assistant/DictatedSupplierLine.h"
#include "views/assistant/DictatedSuppliersScreen.h"
#include "views/assistant/DictationTextEditor.h"
#include "views/assistant/ProductDictationScreen.h"
#include "views/assistant/ProductDictationSheet.h"
#include "views/assistant/ProductDictationTexts.h"
#include "views/assistant/ThemedSymbolLine.h"
#include "views/frame/AdminView.h"
#include "views/frame/SheetPresenter.h"
#include "views/look/AdminButton.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>

#include <gtest/gtest.h>

#include "LudoraStand.h"

namespace
{
// Asks the interface for the sheet, lets the events run, then searches the dialog on show. The
// result is null when there is no dialog or when it holds something else, such as a placeholder. A
// later call shows another sheet, so pointers from an earlier one should not be used after it.
ProductDictationSheet* openSheet(ApplicationRun& run, AdminSheet which)
{
    run.environment().interface().setActiveSheet(which);
    LudoraStand::settle();
    QDialog* sheet = run.adminView().coordinatorSheet().sheet();
    return sheet ? sheet->findChild<ProductDictationSheet*>() : nullptr;
}

// Whether the widget is shown whole inside the sheet's window.
bool standsInside(QWidget& widget, QWidget& window)
{
    // The widget's corner is converted to window coordinates, which requires the window to be one
    // of its ancestors. A widget 30 high placed at y 790 covers rows 790 to 819 and so fails in a
    // window 800 high. Visibility is tested as well, because a hidden widget keeps its geometry.
    const QRect area(widget.mapTo(&window, QPoint(0, 0)), widget.size());
    return widget.isVisible() && window.rect().contains(area);
}

// Runs one analysis from typing to its outcome, which may be a proposal or a failure; the caller
// has to check which. The server's answer must be set beforehand.
void analyse(ApplicationRun& run, ProductDictationSheet& sheet, const QString& text)
{
    QPlainTextEdit& editor = *sheet.dictationScreen()->editor()->editor();
    editor.setFocus();
    // Selecting everything makes the typed text replace what an earlier analysis left in the
    // editor.
    editor.selectAll();
    LudoraStand::type(editor, text);
    LudoraStand::settle();
    QTest::mouseClick(sheet.dictationScreen()->analyseButton(), Qt::LeftButton);
    LudoraStand::settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !run.environment().interface().productDictation().isRunning(); },
                                LudoraStand::patience));
    // The service has finished at this point, but the sheet may still need the event loop to show
    // the proposal or the failure.
    LudoraStand::settle();
}
} // namespace

// The executable's own sheet table holds both dictation sheets; with no service within reach, an analysis
// says so and keeps the text.
TEST(ProductDictationInApplicationTest, WithoutTheServiceTheAnalysisSaysSoAndKeepsTheText)
{
    LudoraStand stand;
    ApplicationRun& run = stand.start();
    run.environment().ctl().createNight(
        QStringLiteral("Loto d’hiver"), QStringLiteral("Salle des fêtes"), QDateTime::currentDateTime(), true);
    LudoraStand::settle();

    // The supplier sheet is opened first and the product sheet directly after it, so this also
    // covers the change from one to the other without closing in between.
    ProductDictationSheet* suppliers = openSheet(run, AdminSheet::supplierDictation);
    ASSERT_NE(suppliers, nullptr) << "the sheet, not its placeholder";
    EXPECT_EQ(suppliers->kind(), ProductDictationSheet::Kind::suppliers);
    EXPECT_EQ(suppliers->dictationScreen()->title()->text(), QStringLiteral("Dicter les fournisseurs"));

    ProductDictationSheet* sheet = openSheet(run, AdminSheet::productDictation);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->kind(), ProductDictationSheet::Kind::products);
    QPlainTextEdit& editor = *sheet->dictationScreen()->editor()->editor();
    editor.setFocus();
    LudoraStand::type(editor, QStringLiteral("deux jambons"));
    LudoraStand::settle();
    QTest::mouseClick(sheet->dictationScreen()->analyseButton(), Qt::LeftButton);
    // Waits for the failure itself and not for the end of the run, since its message is what the
    // next lines read. The 20 seconds leave time for the connection attempt to give up.
    ASSERT_TRUE(QTest::qWaitFor([sheet] { return sheet->failure().has_value(); }, 20000));
    // The expected text is built by the error type, so a change of wording there does not break
    // this test.
    EXPECT_EQ(sheet->dictationScreen()->failureLine()->text(),
              (ProductDictationError{QStringLiteral("network"), 0}).message());
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("deux jambons"));
    EXPECT_FALSE(run.environment().interface().productDictation().isRunning());
}

// A service that answers floods of line breaks: a code of a hundred of them stays a short message under the
// text box, a comment of 199 short lines shows a few over the whole list of products, and what is added and
// journalled holds no line break, after a restart too.
TEST(ProductDictationInApplicationTest, FloodsOfLineBreaksKeepTheSheetsLayout)
{
    // Declared before the stand, and therefore destroyed after it: the server is still there while
    // the application shuts down.
    LoopbackHttpServer server;
    LudoraStand stand;
    {
        // The inner block matters: QSettings writes its pending changes when it is destroyed, so
        // the address is in the file before start() reads it.
        QSettings settings(stand.settingsFile(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("webServiceAddress"), server.url().toString());
    }
    ApplicationRun& run = stand.start();
    run.adminWindow().resize(1440, 900);
    run.environment().ctl().createNight(
        QStringLiteral("Loto d’hiver"), QStringLiteral("Salle des fêtes"), QDateTime::currentDateTime(), true);
    LudoraStand::settle();
    ProductDictationSheet* sheet = openSheet(run, AdminSheet::productDictation);
    ASSERT_NE(sheet, nullptr);
    QDialog& window = *run.adminView().coordinatorSheet().sheet();
    // Reference size taken before the first answer. The dialog must keep it however long the texts
    // it receives are.
    const QSize size = window.size();

    // The doubled backslash puts the two characters \n into the JSON text, and the parser turns
    // them into a line break. The decoded code is therefore a hundred lines of one letter.
    const QString code = QStringLiteral("x\\n").repeated(100);
    server.respond(503, QStringLiteral(R"({"ok":false,"error":"%1"})").arg(code).toUtf8());
    analyse(run, *sheet, QStringLiteral("deux jambons"));
    ProductDictationScreen& screen = *sheet->dictationScreen();
    ASSERT_TRUE(sheet->failure().has_value());
    // The breaks are turned into spaces and not simply removed, so the letters stay apart as "x x
    // x".
    EXPECT_FALSE(screen.failureLine()->text().contains(u'\n'));
    EXPECT_TRUE(screen.failureLine()->text().contains(QStringLiteral("x x x")));
    EXPECT_EQ(window.size(), size);
    EXPECT_GE(screen.editor()->height(), 180) << "the text box keeps its room";
    // The failure line takes room in the layout, so the buttons and the editor are checked with
    // it: none may be pushed past the edge of the window.
    for (QWidget* shown : std::initializer_list<QWidget*>{
             screen.failureLine(), screen.analyseButton(), screen.closeButton(), screen.editor()}) {
        EXPECT_TRUE(standsInside(*shown, window)) << shown->objectName().toStdString();
    }
    saveScreenRender(window, QStringLiteral("assistant"), QStringLiteral("dictation-flood-code-lines"));

    // 198 lines of "Vu" and a last line of 104 letters make 199 lines and 698 characters once
    // decoded, so the text is long both in lines and in characters.
    const QString comment = QStringLiteral("Vu\\n").repeated(198) + QString(104, u'c');
    // The two-argument arg() replaces both markers in a single pass, and %1 serves twice, as the
    // model and as the third label. The escapes inside the raw strings reach the JSON parser as
    // written, so the labels bring three kinds of break: \n, \r\n and U+2028.
    server.respond(200,
                   QStringLiteral(R"({"ok":true,"model":"%1","proposal":{"comment":"%2","products":[)"
                                  R"({"label":"vin\nrouge\r\n","quantity":3,"unitPrice":12.5},)"
                                  R"({"label":"pâté\u2028de campagne","quantity":1,"unitPrice":4},)"
                                  R"({"label":"%1","quantity":2,"unitPrice":0}]}})")
                       .arg(code, comment)
                       .toUtf8());
    analyse(run, *sheet, QStringLiteral("trois vins, un pâté, deux jambons"));
    // If no proposal appeared, the sheet's failure text is printed, which tells a refused answer
    // from a layout problem.
    ASSERT_NE(sheet->productsScreen(), nullptr) << sheet->failure().value_or(QString()).toStdString();
    DictatedProductsScreen& products = *sheet->productsScreen();
    // Of the 199 lines four are kept, and the ellipsis marks the cut.
    EXPECT_EQ(sheet->comment(), QStringLiteral("Vu\nVu\nVu\nVu…"));
    EXPECT_EQ(window.size(), size);
    ASSERT_EQ(products.lines().size(), 3U);
    int linesHeight = 0;
    for (const DictatedProductLine* line : products.lines()) {
        EXPECT_FALSE(line->labelField()->text().contains(u'\n'));
        linesHeight += line->height();
    }
    // The inner break becomes one space, the trailing ones vanish and the first letter is
    // capitalised.
    EXPECT_EQ(products.lines()[0]->labelField()->text(), QStringLiteral("Vin rouge"));
    // The list must be at least as high as its lines together, so a long comment cannot take room
    // from the products.
    EXPECT_GE(products.list()->height(), linesHeight) << "every product whole, unsqueezed";
    for (QWidget* shown : std::initializer_list<QWidget*>{
             products.commentBox(), products.list(), products.addButton(), products.backButton()}) {
        EXPECT_TRUE(standsInside(*shown, window)) << shown->objectName().toStdString();
    }
    saveScreenRender(window, QStringLiteral("assistant"), QStringLiteral("dictation-flood-comment-lines"));

    QTest::mouseClick(products.addButton(), Qt::LeftButton);
    LudoraStand::settle();
    // Stopping and starting again makes the night come from the store, so the checks below apply
    // to what was written and not to what the sheet displayed. Pointers from the first run must
    // not be used from here on.
    stand.stop();
    ApplicationRun& again = stand.start();
    const GameNight* night = again.environment().ctl().night();
    ASSERT_NE(night, nullptr);
    ASSERT_EQ(night->sortedProducts().size(), 3U);
    for (const InventoryProduct* product : night->sortedProducts()) {
        EXPECT_FALSE(product->label().contains(u'\n')) << product->label().toStdString();
        // The third label decodes to 200 characters, a letter and a break a hundred times over,
        // which brings it right up to this limit.
        EXPECT_LE(product->label().size(), 200);
    }
    // Adding products also writes journal lines that may quote the labels, so these are checked
    // for breaks too.
    for (const LogEntry* entry : night->sortedLog()) {
        EXPECT_FALSE(entry->label().contains(u'\n')) << entry->label().toStdString();
    }
}

// Ordinary answers of the service, as the organiser reviews them in the admin window at both of its sizes: four
// suppliers named, one of them a partner already and so not proposed; four products with their quantities,
// prices and origins under a comment of two lines. Every name, field and button shows whole inside the sheet.
TEST(ProductDictationInApplicationTest, OrdinaryProposalsShowWholeAtBothWindowSizes)
{
    // Each size gets its own server, stand and night, so the partners and products added in one
    // round cannot affect the other.
    for (const QSize size : {QSize(1440, 900), QSize(1280, 800)}) {
        // Adds the width to any failure message, which would otherwise not tell which of the two
        // sizes failed.
        SCOPED_TRACE(size.width());
        LoopbackHttpServer server;
        LudoraStand stand;
        {
            QSettings settings(stand.settingsFile(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("webServiceAddress"), server.url().toString());
        }
        ApplicationRun& run = stand.start();
        run.adminWindow().resize(size);
        GameNightController& ctl = run.environment().ctl();
        ctl.createNight(
            QStringLiteral("Loto d’hiver"), QStringLiteral("Salle des fêtes"), QDateTime::currentDateTime(), true);
        // These partners exist before the dictation. One of them comes back in the suppliers'
        // answer in lower case, and must be recognised and dropped all the same.
        ctl.addSponsor(QStringLiteral("Garage Central"), Sponsor::Role::supplier, std::nullopt);
        ctl.addSponsor(QStringLiteral("Boulangerie Martin"), Sponsor::Role::donor, std::nullopt);
        ctl.addSponsor(QStringLiteral("Cave du Moulin"), Sponsor::Role::supplier, std::nullopt);
        ctl.save();
        LudoraStand::settle();
        const QString width = QString::number(size.width());

        ProductDictationSheet* suppliers = openSheet(run, AdminSheet::supplierDictation);
        ASSERT_NE(suppliers, nullptr);
        server.respond(200,
                       R"({"ok":true,"model":"m","proposal":{"names":["pharmacie de la Gare","garage central",)"
                       R"("Fromagerie Dubois","Fleurs de Lise"],"comment":"Le garage est déjà partenaire du loto."}})");
        analyse(run,
                *suppliers,
                QStringLiteral("la pharmacie de la gare, le garage central, la fromagerie Dubois et Fleurs de Lise"));
        ASSERT_NE(suppliers->suppliersScreen(), nullptr) << suppliers->failure().value_or(QString()).toStdString();
        DictatedSuppliersScreen& names = *suppliers->suppliersScreen();
        QDialog* window = run.adminView().coordinatorSheet().sheet();
        QStringList shown;
        for (const DictatedSupplierLine* line : names.lines()) {
            shown << line->nameField()->text();
            EXPECT_TRUE(standsInside(*line->nameField(), *window));
        }
        // Four names were answered and three are left, in the order given. The first letter is
        // capitalised and the rest of the name keeps its spelling.
        EXPECT_EQ(shown,
                  (QStringList{QStringLiteral("Pharmacie de la Gare"),
                               QStringLiteral("Fromagerie Dubois"),
                               QStringLiteral("Fleurs de Lise")}));
        // The caption counts the names that remain, not those the service sent.
        EXPECT_EQ(names.addButton()->text(), QStringLiteral("Ajouter 3 fournisseurs"));
        for (QWidget* part :
             std::initializer_list<QWidget*>{names.commentBox(), names.list(), names.addButton(), names.backButton()}) {
            EXPECT_TRUE(standsInside(*part, *window)) << part->objectName().toStdString();
        }
        // The width is part of the name, so the second size does not overwrite the render of the
        // first.
        saveScreenRender(*window, QStringLiteral("assistant"), QStringLiteral("dictation-suppliers-proposal-") + width);

        ProductDictationSheet* products = openSheet(run, AdminSheet::productDictation);
        ASSERT_NE(products, nullptr);
        server.respond(
            200,
            QStringLiteral(
                R"({"ok":true,"model":"m","proposal":{"comment":"J’ai compté six bouteilles pour « une )"
                R"(caisse de cidre ».\nLe prix du panier garni est une estimation : vérifiez-le.","products":[)"
                R"({"label":"jambon sec","quantity":2,"unitPrice":18.5,"origin":"Boulangerie Martin"},)"
                R"({"label":"bouteille de cidre","quantity":6,"unitPrice":4.5,"origin":"Cave du Moulin"},)"
                R"({"label":"panier garni","quantity":1,"unitPrice":35,"origin":""},)"
                R"({"label":"bon d’achat de 20 €","quantity":3,"unitPrice":20,"origin":"Garage Central"}]}})")
                .toUtf8());
        analyse(run,
                *products,
                QStringLiteral("deux jambons secs de la boulangerie, une caisse de cidre de la cave, un panier garni "
                               "et trois bons d’achat du garage"));
        ASSERT_NE(products->productsScreen(), nullptr) << products->failure().value_or(QString()).toStdString();
        DictatedProductsScreen& list = *products->productsScreen();
        // Fetched again because opening the product sheet may have replaced the dialog that the
        // pointer referred to.
        window = run.adminView().coordinatorSheet().sheet();
        ASSERT_EQ(list.lines().size(), 4U);
        int linesHeight = 0;
        for (const DictatedProductLine* line : list.lines()) {
            for (QWidget* field : std::initializer_list<QWidget*>{
                     line->labelField(), line->quantityField(), line->priceField(), line->originLabel()}) {
                EXPECT_TRUE(standsInside(*field, *window)) << field->objectName().toStdString();
            }
            // An ellipsis at the end would mean that the origin had been cut to fit, which must
            // not happen at the narrower size either.
            EXPECT_FALSE(line->originLabel()->text().endsWith(u'…')) << line->originLabel()->text().toStdString();
            linesHeight += line->height();
        }
        EXPECT_EQ(list.lines()[1]->labelField()->text(), QStringLiteral("Bouteille de cidre"));
        EXPECT_EQ(list.lines()[1]->quantityField()->text(), QStringLiteral("6"));
        // The third product came with an empty origin, which is shown as a dash and not as a
        // blank.
        EXPECT_EQ(list.lines()[2]->originLabel()->text(), QStringLiteral("—"));
        EXPECT_EQ(list.addButton()->text(), QStringLiteral("Ajouter 4 produits"));
        // The two-line comment stands above the list, so this height check shows that it leaves
        // room for four full lines even in the smaller window.
        EXPECT_GE(list.list()->height(), linesHeight) << "every product whole, unsqueezed";
        for (QWidget* part :
             std::initializer_list<QWidget*>{list.commentBox(), list.list(), list.addButton(), list.backButton()}) {
            EXPECT_TRUE(standsInside(*part, *window)) << part->objectName().toStdString();
        }
        saveScreenRender(*window, QStringLiteral("assistant"), QStringLiteral("dictation-products-proposal-") + width);
    }
}
