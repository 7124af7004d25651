#include "app/AdminSheet.h"
#include "app/DocumentsFolder.h"
#include "app/Interface.h"
#include "app/StepNavigator.h"
#include "documents/ExportKind.h"
#include "engine/GameNightController.h"
#include "hall/GameViewState.h"
#include "hall/HallPreferences.h"
#include "hall/PublicView.h"
#include "hall/VerificationNumbers.h"
#include "hall/WaitingView.h"
#include "model/Draw.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/LogEntry.h"
#include "model/Prize.h"
#include "model/PrizeItem.h"
#include "model/Sponsor.h"
#include "model/Target.h"
#include "model/UserDefaults.h"
#include "support/ScreenRender.h"
#include "views/claim/CardCheckBoard.h"
#include "views/night/NewLotoButton.h"
#include "views/prepare/ItemLine.h"
#include "views/prepare/PrizeCard.h"
#include "views/prepare/ProductListModel.h"

#include <QAccessible>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QDirIterator>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QSaveFile>
#include <QTableView>
#include <QTimeEdit>

#include <SQLiteCpp/SQLiteCpp.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <signal.h>

#include "LudoraStand.h"
#include "PdfProbe.h"

// A whole evening driven through the windows only: keys, clicks and typing on widgets found by their
// names, the panels and boxes answered through the prompts. The test reads the engine, never drives it.
namespace
{
using Screen = PublicView::Screen;

struct TypedProduct
{
    QString label;
    qint64 quantity;
    QString price;
};

// The child process of the interrupted evening finds its folders here.
const char* const childDataVariable = "LUDORA_EVENING_CHILD_DATA";
const char* const childSettingsVariable = "LUDORA_EVENING_CHILD_SETTINGS";

std::unique_ptr<LudoraStand> makeStand()
{
    if (qEnvironmentVariableIsSet(childDataVariable)) {
        return std::make_unique<LudoraStand>(qEnvironmentVariable(childDataVariable),
                                             qEnvironmentVariable(childSettingsVariable));
    }
    return std::make_unique<LudoraStand>();
}

class EveningTest : public ::testing::Test
{
protected:
    // --- What the organiser and the hall look at ------------------------------------------------------------
    GameNightController& ctl() { return stand.run().environment().ctl(); }
    Interface& ui() { return stand.run().environment().interface(); }
    GameNightStep step() { return stand.run().environment().navigator().step(); }
    Screen hallScreen() { return stand.run().hallWindow().publicView().shownScreen(); }

    // The hall window's state in the words of the evening: waiting, welcome, upcoming, game, verification,
    // win, intermission or closing.
    QString hallState()
    {
        PublicView& hall = stand.run().hallWindow().publicView();
        // The win stands over whatever screen is under it, the end of the game's last goal included.
        const QWidget* win = hall.findChild<QWidget*>(QStringLiteral("winOverlay"));
        if (win && win->isVisible()) {
            return QStringLiteral("win");
        }
        switch (hall.shownScreen()) {
        case Screen::waiting: {
            const WaitingView::Content& waiting = hall.findChild<WaitingView*>()->content();
            if (waiting.showsCredit) {
                return QStringLiteral("closing");
            }
            return waiting.startsAt ? QStringLiteral("welcome") : QStringLiteral("waiting");
        }
        case Screen::upcoming:
            return QStringLiteral("upcoming");
        case Screen::intermission:
            return QStringLiteral("intermission");
        case Screen::game:
            break;
        }
        return hallGame().verifying ? QStringLiteral("verification") : QStringLiteral("game");
    }

    GameViewState hallGame()
    {
        return GameViewState::of(ctl(), HallPreferences::of(stand.run().environment().defaults()), nullptr);
    }

    // The number the hall shows as the last one, once the announcement let it show.
    std::optional<qint64> hallLastNumber()
    {
        const GameViewState game = hallGame();
        return game.last ? std::optional<qint64>(game.last->value) : std::nullopt;
    }

    std::vector<QString> journal()
    {
        std::vector<QString> labels;
        if (const GameNight* night = ctl().night()) {
            for (const LogEntry* entry : night->sortedLog()) {
                labels.push_back(entry->label());
            }
        }
        return labels;
    }

    bool journalHas(const QString& start)
    {
        const std::vector<QString> labels = journal();
        return std::any_of(labels.begin(), labels.end(), [&](const QString& label) { return label.startsWith(start); });
    }

    qint64 drawsInGame()
    {
        const Game* game = ctl().currentGame();
        return game ? static_cast<qint64>(game->sortedDraws().size()) : 0;
    }

    void expectHall(const QString& state)
    {
        LudoraStand::waitFor([&] { return hallState() == state; }, QStringLiteral("the hall showing ") + state);
    }

    // Both windows as they stand at this turn of the evening, numbered in order: the admin window with the
    // sheets over it, and the hall window once it is open.
    void grabTurn(const QString& state)
    {
        // The interrupted evening's child walks the same turns: the renders are the whole evening's.
        if (qEnvironmentVariableIsSet(childDataVariable)) {
            return;
        }
        LudoraStand::settle();
        // A render of record shows the state, not a frame of a number, a card or a page on its way.
        stand.waitForRest();
        const QString name = QStringLiteral("%1-%2").arg(++turns, 2, 10, QLatin1Char('0')).arg(state);
        const QString area = platformArea(QStringLiteral("evening"));
        // The admin window as the display shows it: its frame, and its sheets where the window manager put them.
        saveScreenPixelsRender(stand.run().adminWindow(), area, name + QStringLiteral("-admin"));
        if (stand.run().hallWindow().isVisible()) {
            saveScreenRender(stand.run().hallWindow(), area, name + QStringLiteral("-hall"));
        }
    }

    // --- Step 1 -------------------------------------------------------------------------------------------------
    void startOnEmptyFolder()
    {
        stand.start();
        ASSERT_EQ(step(), GameNightStep::night);
        EXPECT_EQ(hallScreen(), Screen::waiting);
        grabTurn(QStringLiteral("night-empty"));
    }

    void createLoto(const QString& title, const QString& venue, QTime time)
    {
        QTest::mouseClick(&stand.find<NewLotoButton>(QStringLiteral("newLotoButton")).button(), Qt::LeftButton);
        LudoraStand::settle();
        auto& titleField = stand.find<QLineEdit>(QStringLiteral("titleField"));
        auto& venueField = stand.find<QLineEdit>(QStringLiteral("venueField"));
        auto& timeEdit = stand.find<QTimeEdit>(QStringLiteral("timeEdit"));
        LudoraStand::type(titleField, title);
        LudoraStand::type(venueField, venue);
        timeEdit.setFocus();
        timeEdit.setTime(time);
        venueField.setFocus();
        grabTurn(QStringLiteral("night-new-loto"));
        QTest::keyClick(&venueField, Qt::Key_Return);
        // Past the busy action's wait and hold.
        LudoraStand::waitFor([&] { return ctl().night() != nullptr; }, QStringLiteral("the new loto"));
        ASSERT_EQ(ctl().night()->title(), title);
        EXPECT_EQ(ctl().night()->venue(), venue);
        EXPECT_EQ(ctl().night()->date().toLocalTime().time(), time);
        EXPECT_EQ(ctl().night()->date().toLocalTime().date(), QDate::currentDate());
        grabTurn(QStringLiteral("night-loto-created"));
    }

    // Forward through the top bar's main action, back through the step's row of the steps column.
    void openStep(GameNightStep wanted)
    {
        if (step() == wanted) {
            return;
        }
        QWidget* button = nullptr;
        if (stepRawValue(wanted) > stepRawValue(step())) {
            button = &stand.find<QWidget>(QStringLiteral("stepMainAction"));
        } else {
            auto& row = stand.find<QWidget>(QStringLiteral("stepRow%1").arg(stepRawValue(wanted)));
            button = row.findChild<QWidget*>(QStringLiteral("stepRowButton"));
        }
        LudoraStand::waitFor([&] { return button->isEnabled(); }, QStringLiteral("the way to ") + stepTitle(wanted));
        QTest::mouseClick(button, Qt::LeftButton);
        LudoraStand::waitFor([&] { return step() == wanted; }, QStringLiteral("step ") + stepTitle(wanted));
        LudoraStand::settle();
    }

    // --- Step 2 -------------------------------------------------------------------------------------------------
    static std::vector<TypedProduct> typedProducts()
    {
        return {{QStringLiteral("Panier garni"), 1, QStringLiteral("45")},
                {QStringLiteral("Bouteille de vin rouge"), 8, QStringLiteral("7,5")},
                {QStringLiteral("Boîte de chocolats"), 8, QStringLiteral("8.9")},
                {QStringLiteral("Paquet de café"), 10, QStringLiteral("4")},
                {QStringLiteral("Cafetière"), 1, QStringLiteral("35")},
                {QStringLiteral("Bon d’achat boulangerie"), 6, QStringLiteral("10")},
                {QStringLiteral("Jeu de société"), 4, QStringLiteral("25")},
                {QStringLiteral("Plante verte"), 5, QStringLiteral("12")},
                {QStringLiteral("Pot de miel"), 10, QStringLiteral("6")},
                {QStringLiteral("Lampe de chevet"), 2, QStringLiteral("30")},
                {QStringLiteral("Set de serviettes"), 6, QStringLiteral("9")},
                {QStringLiteral("Filet garni «\u00A0terroir\u00A0»"), 3, QStringLiteral("20")}};
    }

    // Opens the cell's editor with a click, selects what it holds and types over it.
    void typeInCell(QTableView& list, int row, int column, const QString& text)
    {
        const QModelIndex index = list.model()->index(row, column);
        list.scrollTo(index);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(index).center());
        LudoraStand::settle();
        QLineEdit* editor = nullptr;
        LudoraStand::waitFor(
            [&] {
                editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                return editor && list.isAncestorOf(editor);
            },
            QStringLiteral("the cell's editor"));
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        LudoraStand::type(*editor, text);
    }

    void typeProducts()
    {
        QTest::mouseClick(&stand.find<QWidget>(QStringLiteral("prepareTab1")), Qt::LeftButton);
        LudoraStand::settle();
        auto& list = stand.find<QTableView>(QStringLiteral("productList"));
        const std::vector<TypedProduct> products = typedProducts();
        for (size_t row = 0; row < products.size(); ++row) {
            stand.click(QStringLiteral("addProductButton"));
            LudoraStand::waitFor([&] { return ctl().night()->products().size() == row + 1; },
                                 QStringLiteral("a new product row"));
            QLineEdit* label = nullptr;
            LudoraStand::waitFor(
                [&] {
                    label = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                    return label && label->objectName() == QStringLiteral("productLabelField");
                },
                QStringLiteral("the new row's label field"));
            LudoraStand::type(*label, products[row].label);
            typeInCell(
                list, static_cast<int>(row), ProductListModel::quantityColumn, QString::number(products[row].quantity));
            typeInCell(list, static_cast<int>(row), ProductListModel::priceColumn, products[row].price);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        LudoraStand::settle();
        const std::vector<InventoryProduct*> stored = ctl().night()->sortedProducts();
        ASSERT_EQ(stored.size(), products.size());
        EXPECT_EQ(stored[1]->label(), QStringLiteral("Bouteille de vin rouge"));
        EXPECT_EQ(stored[1]->quantity(), 8);
        EXPECT_DOUBLE_EQ(stored[1]->unitPrice(), 7.5);
        EXPECT_DOUBLE_EQ(stored[2]->unitPrice(), 8.9);
        EXPECT_EQ(stored[11]->label(), QStringLiteral("Filet garni «\u00A0terroir\u00A0»"));
        grabTurn(QStringLiteral("prepare-products"));
    }

    // A product list file as another loto's export writes it, picked in the open panel.
    void importProductList()
    {
        const QString file = QDir(stand.documentsFolder()).filePath(QStringLiteral("produits.json"));
        QJsonArray products;
        for (const auto& [label, quantity, price] : {std::tuple{QStringLiteral("Cidre brut"), 3, 2.5},
                                                     std::tuple{QStringLiteral("Panier «\u00A0garni\u00A0»"), 1, 24.0},
                                                     std::tuple{QStringLiteral("Bouquet de fleurs"), 2, 15.0}}) {
            products.append(QJsonObject{{QStringLiteral("label"), label},
                                        {QStringLiteral("quantity"), quantity},
                                        {QStringLiteral("unitPrice"), price},
                                        {QStringLiteral("donor"), QString()}});
        }
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QJsonDocument(QJsonObject{{QStringLiteral("format"), QStringLiteral("loto-produits")},
                                            {QStringLiteral("version"), 1},
                                            {QStringLiteral("products"), products}})
                      .toJson());
        out.close();

        const size_t before = ctl().night()->products().size();
        stand.click(QStringLiteral("importProductsButton"));
        ASSERT_TRUE(stand.prompts.hasOpenPanel());
        stand.prompts.pick(file);
        LudoraStand::settle();
        EXPECT_EQ(ctl().night()->products().size(), before + 3);
        grabTurn(QStringLiteral("prepare-products-imported"));
    }

    // A partner added under its kind's chip, named in its card; Return commits the name.
    void addPartner(Sponsor::Kind kind, const QString& name)
    {
        stand.click(QStringLiteral("filterChip%1").arg(static_cast<int>(kind) + 1));
        const size_t before = ctl().sponsors().size();
        stand.click(QStringLiteral("addPartnerButton"));
        LudoraStand::waitFor([&] { return ctl().sponsors().size() == before + 1; }, QStringLiteral("a new partner"));
        QLineEdit* field = nullptr;
        LudoraStand::waitFor(
            [&] {
                field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                return field && field->objectName() == QStringLiteral("partnerNameEdit");
            },
            QStringLiteral("the new partner's name field"));
        LudoraStand::type(*field, name);
        QTest::keyClick(field, Qt::Key_Return);
        LudoraStand::waitFor([&] { return ctl().sponsors().back().name == name; }, name + QStringLiteral(" saved"));
    }

    // The shown card's logo menu, its file entry, and a PNG file picked in the panel.
    void giveLogo(const QString& file)
    {
        auto& card = stand.find<QWidget>(QStringLiteral("partnerCard"));
        auto* menu = card.findChild<QMenu*>(QStringLiteral("logoMenu"));
        ASSERT_NE(menu, nullptr);
        menu->actions().at(0)->trigger();
        LudoraStand::waitFor([&] { return stand.prompts.hasOpenPanel(); }, QStringLiteral("the logo file panel"));
        stand.prompts.pick(file);
        LudoraStand::waitFor([&] { return ctl().sponsors().back().logo.has_value(); }, QStringLiteral("the logo"));
    }

    void addPartners()
    {
        QTest::mouseClick(&stand.find<QWidget>(QStringLiteral("prepareTab0")), Qt::LeftButton);
        LudoraStand::settle();
        addPartner(Sponsor::Kind::supplier, QStringLiteral("Épicerie Martin"));
        addPartner(Sponsor::Kind::donor, QStringLiteral("Boulangerie Dupont"));
        addPartner(Sponsor::Kind::sponsor, QStringLiteral("Garage Central"));
        QImage logo(240, 120, QImage::Format_ARGB32);
        logo.fill(logoColour);
        {
            QPainter painter(&logo);
            painter.setPen(Qt::white);
            painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 20, QFont::Bold));
            painter.drawText(logo.rect(), Qt::AlignCenter, QStringLiteral("GARAGE\nCENTRAL"));
        }
        const QString file = QDir(stand.documentsFolder()).filePath(QStringLiteral("garage.png"));
        ASSERT_TRUE(logo.save(file));
        giveLogo(file);
        const std::vector<Sponsor> partners = ctl().sponsors();
        ASSERT_EQ(partners.size(), 3u);
        EXPECT_EQ(partners[0].role, Sponsor::Role::supplier);
        EXPECT_EQ(partners[1].role, Sponsor::Role::donor);
        EXPECT_TRUE(partners[2].alsoSponsor);
        grabTurn(QStringLiteral("prepare-partners"));
    }

    // « Ajouter un loto complet (31 lots) », then « Placer automatiquement ».
    void makeProgram()
    {
        QTest::mouseClick(&stand.find<QWidget>(QStringLiteral("prepareTab2")), Qt::LeftButton);
        LudoraStand::settle();
        stand.click(QStringLiteral("completeLotoButton"));
        LudoraStand::waitFor([&] { return ctl().night()->games().size() == 15; }, QStringLiteral("the 15 games"));
        stand.click(QStringLiteral("placeAutomaticallyButton"));
        LudoraStand::waitFor([&] { return ctl().programComplete(); }, QStringLiteral("every prize made"));
        EXPECT_EQ(ctl().emptyPrizeCount(), 0);
        grabTurn(QStringLiteral("prepare-program"));
    }

    static qint64 unitsIn(const Prize* prize)
    {
        qint64 units = 0;
        for (const PrizeItem* item : prize->items()) {
            units += item->quantity();
        }
        return units;
    }

    // One unit dragged from a prize card and dropped on another one.
    void dragUnitBetweenPrizes()
    {
        const QList<PrizeCard*> cards =
            LudoraStand::shownUnder<PrizeCard>(stand.run().adminWindow(), QStringLiteral("prizeCard"));
        ASSERT_GE(cards.size(), 2);
        PrizeCard* from = cards[0];
        PrizeCard* to = cards[1];
        const Prize* source = from->prize();
        const Prize* target = to->prize();
        const qint64 sourceUnits = unitsIn(source);
        const qint64 targetUnits = unitsIn(target);
        auto* line = from->findChild<ItemLine*>(QStringLiteral("itemLine"));
        ASSERT_NE(line, nullptr);
        QMimeData data;
        data.setText(line->payload());
        const QPoint at = to->rect().center();
        QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(to, &enter);
        QDragMoveEvent move(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(to, &move);
        QDropEvent drop(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(to, &drop);
        ASSERT_TRUE(drop.isAccepted());
        LudoraStand::settle();
        EXPECT_EQ(unitsIn(source), sourceUnits - 1);
        EXPECT_EQ(unitsIn(target), targetUnits + 1);
        grabTurn(QStringLiteral("prepare-lots"));
    }

    // The loto's folder in the documents folder, made as the organiser would make it.
    QString lotoFolder()
    {
        const QString folder = QDir(stand.documentsFolder()).filePath(DocumentsFolder::lotoFolderName(*ctl().night()));
        QDir().mkpath(folder);
        return folder;
    }

    // The PDF files under the documents folder, by name.
    QStringList documentFiles()
    {
        QStringList names;
        QDirIterator found(
            stand.documentsFolder(), {QStringLiteral("*.pdf")}, QDir::Files, QDirIterator::Subdirectories);
        while (found.hasNext()) {
            names << QFileInfo(found.next()).fileName();
        }
        return names;
    }

    // The main action of step 2 shows the printables sheet, which saves vouchers, labels and the host's
    // sheet into the loto's folder; « Continuer » opens the play step.
    void printablesThenPlay()
    {
        stand.click(QStringLiteral("stepMainAction"));
        LudoraStand::waitFor([&] { return ui().activeSheet() == AdminSheet::printables; },
                             QStringLiteral("the printables sheet"));
        stand.find<QWidget>(QStringLiteral("savedBox"));
        grabTurn(QStringLiteral("printables"));
        const QString folder = lotoFolder();
        for (const ExportKind kind : {ExportKind::prizeVouchers, ExportKind::labels, ExportKind::programSheet}) {
            const QString file = QDir(folder).filePath(DocumentsFolder::documentFileName(*ctl().night(), kind));
            EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
        }
        stand.click(QStringLiteral("continueButton"));
        LudoraStand::waitFor([&] { return step() == GameNightStep::play; }, QStringLiteral("step 3"));
        LudoraStand::waitFor([&] { return !ui().activeSheet(); }, QStringLiteral("the printables sheet closed"));
        stand.activate();
        hallFullScreenOnTheProjector();
        grabTurn(QStringLiteral("play-welcome"));
    }

    // --- Step 3 -------------------------------------------------------------------------------------------------
    // The hall window opens on the other display, the projector; the organiser puts it full screen there.
    void hallFullScreenOnTheProjector()
    {
        QWidget& hall = stand.run().hallWindow();
        LudoraStand::waitFor([&] { return hall.isVisible() && hall.screen()->name() == QStringLiteral("Projecteur"); },
                             QStringLiteral("the hall window on the projector"));
        // The hall window left the keyboard with the admin window, whose shortcut puts the hall full screen.
        EXPECT_TRUE(stand.run().adminWindow().isActiveWindow());
        LudoraStand::press(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        LudoraStand::waitFor([&] { return hall.isFullScreen() && hall.geometry() == hall.screen()->geometry(); },
                             QStringLiteral("the hall window full screen"));
        EXPECT_EQ(hall.size(), QSize(1920, 1080));
        stand.activate();
    }

    void space()
    {
        stand.waitForDrawReady();
        LudoraStand::press(Qt::Key_Space);
    }

    // The play step comes up in presenter mode by itself: the first Space asks for the real start, whose sheet
    // offers a test in admin mode instead; the welcome ends, then rehearsal numbers that nothing keeps.
    void rehearseThreeNumbers()
    {
        EXPECT_EQ(step(), GameNightStep::play);
        EXPECT_TRUE(ui().presenterMode());
        EXPECT_TRUE(journalHas(QStringLiteral("Mode présentateur")));
        expectHall(QStringLiteral("welcome"));
        space();
        LudoraStand::waitFor([&] { return ui().activeSheet() == AdminSheet::realStart; },
                             QStringLiteral("the real start sheet"));
        stand.click(QStringLiteral("rehearseButton"));
        LudoraStand::waitFor([&] { return !ui().presenterMode(); }, QStringLiteral("admin mode"));
        LudoraStand::waitFor([&] { return !ui().activeSheet(); }, QStringLiteral("the real start sheet closed"));
        stand.activate();
        expectHall(QStringLiteral("upcoming"));
        for (qint64 count = 1; count <= 3; ++count) {
            space();
            LudoraStand::waitFor([&] { return drawsInGame() == count; }, QStringLiteral("a rehearsal number"));
        }
        EXPECT_TRUE(ctl().rehearsalRunning());
        EXPECT_FALSE(ctl().realLotoStarted());
        LudoraStand::waitFor([&] { return hallLastNumber() == ctl().lastDraw()->value(); },
                             QStringLiteral("the hall's last number"));
        EXPECT_EQ(hallState(), QStringLiteral("game"));
        grabTurn(QStringLiteral("play-rehearsal"));
    }

    // The banner of admin mode offers the admin password; presenter mode then wipes the rehearsal.
    void enterPresenterModeWithPassword()
    {
        stand.clickText(QStringLiteral("bannerAction"), QStringLiteral("Créer le mot de passe admin…"));
        stand.typeInto(QStringLiteral("passwordEdit"), password);
        stand.typeInto(QStringLiteral("confirmationEdit"), password);
        grabTurn(QStringLiteral("password-sheet"));
        stand.click(QStringLiteral("submitButton"));
        LudoraStand::waitFor([&] { return ui().hasAdminPassword(); }, QStringLiteral("the admin password"));
        LudoraStand::waitFor([&] { return !ui().activeSheet(); }, QStringLiteral("the password sheet closed"));
        stand.activate();

        const bool rehearsed = ctl().rehearsalRunning();
        stand.click(QStringLiteral("presenterModeButton"));
        // Only a rehearsal to wipe needs the question.
        if (rehearsed) {
            stand.clickText(QStringLiteral("messageBoxButton"), QStringLiteral("Passer en mode présentateur"));
        }
        LudoraStand::waitFor([&] { return ui().presenterMode(); }, QStringLiteral("presenter mode"));
        EXPECT_FALSE(ctl().rehearsalRunning());
        EXPECT_EQ(drawsInGame(), 0);
        expectHall(QStringLiteral("welcome"));
        grabTurn(QStringLiteral("presenter-welcome"));
    }

    // The first Space in presenter mode asks for the real start; « loto » typed, Return starts it.
    void startRealLoto()
    {
        space();
        LudoraStand::waitFor([&] { return ui().activeSheet() == AdminSheet::realStart; },
                             QStringLiteral("the real start sheet"));
        stand.typeInto(QStringLiteral("wordEdit"), QStringLiteral("loto"));
        grabTurn(QStringLiteral("real-start"));
        // Return in the field the word was typed in, wherever a window manager moved the keyboard meanwhile.
        QTest::keyClick(&stand.find<QLineEdit>(QStringLiteral("wordEdit")), Qt::Key_Return);
        LudoraStand::settle();
        LudoraStand::waitFor([&] { return !ui().activeSheet(); }, QStringLiteral("the real start sheet closed"));
        stand.activate();
        expectHall(QStringLiteral("upcoming"));
        EXPECT_TRUE(journalHas(QStringLiteral("Mode présentateur")));
    }

    // Numbers drawn with Space, one of them with the key held down: one press, one number.
    void drawWithSpace(qint64 presses)
    {
        for (qint64 i = 0; i < presses; ++i) {
            const qint64 before = drawsInGame();
            space();
            LudoraStand::waitFor([&] { return drawsInGame() == before + 1; }, QStringLiteral("a drawn number"));
        }
        const qint64 before = drawsInGame();
        stand.waitForDrawReady();
        LudoraStand::hold(Qt::Key_Space, 5);
        LudoraStand::waitFor([&] { return drawsInGame() == before + 1; }, QStringLiteral("the held key's number"));
        LudoraStand::settle(200);
        EXPECT_EQ(drawsInGame(), before + 1) << "a held Space draws one number";
        EXPECT_TRUE(ctl().realLotoStarted());
        LudoraStand::waitFor([&] { return hallLastNumber() == ctl().lastDraw()->value(); },
                             QStringLiteral("the hall's last number"));
        EXPECT_EQ(hallScreen(), Screen::game);
    }

    std::vector<qint64> drawnInGame()
    {
        std::vector<qint64> numbers;
        for (const Draw* draw : ctl().currentGame()->sortedDraws()) {
            numbers.push_back(draw->value());
        }
        return numbers;
    }

    Target* goal() { return ctl().currentGame()->activeTarget(); }

    // « Quelqu’un annonce ! »: the verification sheet over the window, the hall in verification.
    void announceClaim()
    {
        stand.click(QStringLiteral("claimButton"));
        stand.find<QWidget>(QStringLiteral("verificationSheet"));
        expectHall(QStringLiteral("verification"));
    }

    // The card's numbers ticked on the check board, the winner named, the win validated.
    void validateClaimOnBoard(const QString& winner, const std::vector<qint64>& card)
    {
        announceClaim();
        for (const qint64 number : card) {
            stand.click(QStringLiteral("cardCheckCell%1").arg(number));
        }
        stand.typeInto(QStringLiteral("claimNameEdit"), winner);
        grabTurn(QStringLiteral("verification"));
        stand.click(QStringLiteral("validateWinButton"));
        stand.find<QWidget>(QStringLiteral("winSheet"));
        expectHall(QStringLiteral("win"));
        grabTurn(QStringLiteral("win"));
    }

    // The card check switched off in the settings, as an organiser who compares by eye would.
    void switchCardCheckOff()
    {
        stand.click(QStringLiteral("settingsButton"));
        LudoraStand::waitFor([&] { return ui().activeSheet() == AdminSheet::settings; },
                             QStringLiteral("the settings sheet"));
        stand.click(QStringLiteral("paneRow-draw"));
        auto& cardCheck = stand.find<QAbstractButton>(QStringLiteral("cardCheckSwitch"));
        if (cardCheck.isChecked()) {
            QTest::mouseClick(&cardCheck, Qt::LeftButton);
            LudoraStand::settle();
        }
        EXPECT_FALSE(stand.run().environment().defaults().boolValue(QStringLiteral("cardCheckOn")));
        stand.click(QStringLiteral("doneButton"));
        LudoraStand::waitFor([&] { return !ui().activeSheet(); }, QStringLiteral("the settings sheet closed"));
        stand.activate();
    }

    // The pill of the game's goal of that kind as the trail reads it out.
    QString trailPill(const QString& kind)
    {
        QAccessibleInterface* row =
            QAccessible::queryAccessibleInterface(&stand.find<QWidget>(QStringLiteral("trailRow")));
        for (int i = 0; row && i < row->childCount(); ++i) {
            const QString name = row->child(i)->text(QAccessible::Name);
            if (name.startsWith(QStringLiteral("Tirage ") + kind + QStringLiteral(", "))) {
                return name;
            }
        }
        return {};
    }

    // The full card after two wins, compared by eye: the hall and the sheet show every number of the game, the
    // ones drawn for the lines included, as the card is checked against all of them.
    void validateFullCardByEye(const QString& winner)
    {
        switchCardCheckOff();
        announceClaim();
        const std::vector<qint64> all = drawnInGame();
        const QString count = QString::number(all.size());
        QStringList spoken;
        for (const qint64 number : all) {
            spoken << QString::number(number);
        }
        const std::optional<VerificationNumbersState> hall = hallGame().verification;
        ASSERT_TRUE(hall.has_value());
        EXPECT_EQ(hall->values, all);
        EXPECT_EQ(verificationHeader(*hall), QStringLiteral("Numéros sortis pour «\u00A0carton plein\u00A0» (") + count + u')');
        EXPECT_EQ(stand.find<QWidget>(QStringLiteral("numbersOutPanel")).accessibleName(),
                  QStringLiteral("Numéros sortis : ") + spoken.join(QStringLiteral(", ")));
        stand.typeInto(QStringLiteral("claimNameEdit"), winner);
        grabTurn(QStringLiteral("verification-full-card"));
        stand.click(QStringLiteral("validateWinButton"));
        stand.find<QWidget>(QStringLiteral("winSheet"));
        expectHall(QStringLiteral("win"));
        grabTurn(QStringLiteral("win-full-card"));
    }

    void closeWonGoal()
    {
        const Target* won = goal();
        stand.click(QStringLiteral("closeTargetButton"));
        LudoraStand::waitFor([&] { return won->status() == TargetStatus::closed; }, QStringLiteral("the goal closed"));
        LudoraStand::waitFor([&] { return !stand.findShown<QWidget>(QStringLiteral("winSheet")); },
                             QStringLiteral("the win sheet gone"));
        // The hall keeps the win up a few seconds of its own; play goes on meanwhile.
    }

    void rejectClaim(const QString& reason)
    {
        announceClaim();
        stand.typeInto(QStringLiteral("claimNameEdit"), QStringLiteral("Gérard"));
        stand.typeInto(QStringLiteral("rejectionReasonEdit"), reason);
        grabTurn(QStringLiteral("rejection"));
        stand.click(QStringLiteral("rejectClaimButton"));
        LudoraStand::waitFor([&] { return !stand.findShown<QWidget>(QStringLiteral("verificationSheet")); },
                             QStringLiteral("the verification sheet gone"));
        expectHall(QStringLiteral("game"));
        EXPECT_TRUE(journalHas(QStringLiteral("Réclamation rejetée"))) << journal().back().toStdString();
    }

    void cancelWin()
    {
        stand.click(QStringLiteral("cancelWinButton"));
        stand.find<QWidget>(QStringLiteral("cancelWinBox"));
        grabTurn(QStringLiteral("cancel-win"));
        LudoraStand::press(Qt::Key_Return);
        LudoraStand::waitFor([&] { return goal()->status() == TargetStatus::inProgress; },
                             QStringLiteral("the goal back in play"));
        expectHall(QStringLiteral("game"));
    }

    // How many pixels of the hall window have the colour of the sponsor's logo.
    qint64 logoPixelsOnTheHall()
    {
        const QImage shown = stand.run().hallWindow().publicView().grab().toImage();
        qint64 count = 0;
        for (int y = 0; y < shown.height(); y += 2) {
            for (int x = 0; x < shown.width(); x += 2) {
                const QColor pixel = shown.pixelColor(x, y);
                if (std::abs(pixel.red() - logoColour.red()) < 12 &&
                    std::abs(pixel.green() - logoColour.green()) < 12 &&
                    std::abs(pixel.blue() - logoColour.blue()) < 12) {
                    ++count;
                }
            }
        }
        return count;
    }

    // The intermission shows the sponsor's logo on the hall window.
    void holdIntermission()
    {
        stand.click(QStringLiteral("intermissionButton"));
        expectHall(QStringLiteral("intermission"));
        stand.find<QWidget>(QStringLiteral("intermissionBanner"));
        LudoraStand::waitFor([&] { return logoPixelsOnTheHall() > 500; }, QStringLiteral("the sponsor's logo"));
        grabTurn(QStringLiteral("intermission"));
        stand.click(QStringLiteral("resumeButton"));
        expectHall(QStringLiteral("game"));
    }

    // The automatic draw at its shortest interval, chosen in the button's menu, stopped after a few numbers.
    void drawAutomatically(qint64 numbers)
    {
        auto& button = stand.find<QWidget>(QStringLiteral("autoDrawButton"));
        LudoraStand::waitFor([&] { return button.isEnabled(); }, QStringLiteral("the automatic draw offered"));
        QContextMenuEvent menuClick(
            QContextMenuEvent::Mouse, button.rect().center(), button.mapToGlobal(button.rect().center()));
        QApplication::sendEvent(&button, &menuClick);
        auto& menu = stand.find<QMenu>(QStringLiteral("autoDrawIntervalMenu"));
        const QList<QAction*> intervals = menu.actions();
        const auto shortest = std::find_if(intervals.begin(), intervals.end(), [](const QAction* item) {
            return item->text() == QStringLiteral("Toutes les 5 s");
        });
        ASSERT_NE(shortest, intervals.end());
        (*shortest)->trigger();
        menu.close();
        LudoraStand::waitFor([&] { return ui().autoDrawInterval() == 5; }, QStringLiteral("the 5 s interval"));

        const qint64 before = drawsInGame();
        stand.click(QStringLiteral("autoDrawButton"));
        LudoraStand::waitFor([&] { return ui().autoDrawOn(); }, QStringLiteral("the automatic draw"));
        LudoraStand::waitFor([&] { return drawsInGame() >= before + numbers; },
                             QStringLiteral("numbers drawn automatically"));
        grabTurn(QStringLiteral("auto-draw"));
        stand.click(QStringLiteral("autoDrawButton"));
        LudoraStand::waitFor([&] { return !ui().autoDrawOn(); }, QStringLiteral("the automatic draw stopped"));
    }

    // The game in play stopped through its sheet, « NOUVELLE » typed.
    void nextGameThroughSheet()
    {
        const Game* first = ctl().currentGame();
        stand.trigger(QStringLiteral("nextGameAction"));
        LudoraStand::waitFor([&] { return ui().activeSheet() == AdminSheet::nextGame; },
                             QStringLiteral("the next game sheet"));
        stand.typeInto(QStringLiteral("confirmationEdit"), QStringLiteral("NOUVELLE"));
        grabTurn(QStringLiteral("next-game"));
        stand.click(QStringLiteral("confirmButton"));
        LudoraStand::waitFor([&] { return ctl().currentGame() != first; }, QStringLiteral("the next game"));
        stand.activate();
    }

    // Each goal of the game in its turn: numbers drawn with Space until a card can hold it, the claim
    // checked on the board and validated, the goal closed; the last one ends the game.
    void playGameToTheEnd(const QStringList& winners)
    {
        expectHall(QStringLiteral("upcoming"));
        qsizetype winner = 0;
        while (ctl().playPhase() != PlayPhase::over) {
            const Target* playing = ctl().currentGame()->activeTarget();
            ASSERT_NE(playing, nullptr);
            const qint64 needed = playing->kind() == TargetKind::oneLine    ? 5
                                  : playing->kind() == TargetKind::twoLines ? 10
                                                                            : 15;
            while (drawsInGame() < needed) {
                const qint64 before = drawsInGame();
                space();
                LudoraStand::waitFor([&] { return drawsInGame() == before + 1; }, QStringLiteral("a drawn number"));
            }
            const std::vector<qint64> drawn = drawnInGame();
            if (playing->kind() == TargetKind::fullCard) {
                validateFullCardByEye(winners.at(winner++));
            } else {
                validateClaimOnBoard(winners.at(winner++), {drawn.begin(), drawn.begin() + needed});
            }
            closeWonGoal();
        }
        EXPECT_EQ(ctl().currentGame()->status(), GameStatus::finished);
        // The trail counts the whole game for the full card won after the lines.
        const QString count = QString::number(drawsInGame());
        const QString pill = trailPill(QStringLiteral("Carton plein"));
        EXPECT_TRUE(pill.endsWith(QStringLiteral(" (") + count + QStringLiteral(" numéros tirés)")) ||
                    pill.endsWith(QStringLiteral(" (") + count + u')'))
            << pill.toStdString();
        grabTurn(QStringLiteral("game-over"));
    }

    // The games still to come left out through the lighter program, the admin password asked first.
    void lightenProgramToTheEnd()
    {
        stand.click(QStringLiteral("lighterProgramButton"));
        LudoraStand::waitFor([&] { return ui().activeSheet() == AdminSheet::lighterProgramUnlock; },
                             QStringLiteral("the password asked"));
        stand.typeInto(QStringLiteral("passwordEdit"), password);
        stand.click(QStringLiteral("submitButton"));
        LudoraStand::waitFor([&] { return ui().activeSheet() == AdminSheet::lighterProgram; },
                             QStringLiteral("the lighter program sheet"));
        auto& sheet = stand.find<QWidget>(QStringLiteral("lighterProgramSheet"));
        for (QCheckBox* part : LudoraStand::shownUnder<QCheckBox>(sheet, QStringLiteral("partBox"))) {
            if (part->isEnabled() && part->isChecked()) {
                QTest::mouseClick(part, Qt::LeftButton, {}, QPoint(8, part->height() / 2));
                LudoraStand::settle();
            }
        }
        grabTurn(QStringLiteral("lighter-program"));
        stand.click(QStringLiteral("validateButton"));
        LudoraStand::waitFor([&] { return ctl().programOver(); }, QStringLiteral("the program over"));
        stand.activate();
    }

    // --- Step 4 -------------------------------------------------------------------------------------------------
    // The play step's main action leads to the prize giving: no more numbers, the hall says goodbye.
    void handOutPrizes()
    {
        stand.click(QStringLiteral("stepMainAction"));
        stand.clickText(QStringLiteral("messageBoxButton"), QStringLiteral("Aller à la remise des lots"));
        LudoraStand::waitFor([&] { return step() == GameNightStep::end; }, QStringLiteral("step 4"));
        EXPECT_EQ(ctl().night()->status(), GameNightStatus::closed);
        expectHall(QStringLiteral("closing"));
        stand.find<QWidget>(QStringLiteral("palmaresTable"));
        grabTurn(QStringLiteral("prize-giving"));
    }

    // Only the admin closes the loto for good: back to admin mode behind the password, then the closing.
    void closeLotoForGood()
    {
        stand.click(QStringLiteral("adminModeButton"));
        LudoraStand::waitFor([&] { return ui().activeSheet() == AdminSheet::adminUnlock; },
                             QStringLiteral("the password asked"));
        stand.typeInto(QStringLiteral("passwordEdit"), password);
        stand.click(QStringLiteral("submitButton"));
        LudoraStand::waitFor([&] { return !ui().presenterMode(); }, QStringLiteral("admin mode"));
        stand.activate();
        stand.click(QStringLiteral("closeLotoButton"));
        grabTurn(QStringLiteral("close-loto"));
        stand.clickText(QStringLiteral("messageBoxButton"), QStringLiteral("Clôturer ce loto"));
        LudoraStand::waitFor([&] { return ctl().night()->finalized(); }, QStringLiteral("the loto closed for good"));
        LudoraStand::waitFor([&] { return step() == GameNightStep::night; }, QStringLiteral("back to step 1"));
        EXPECT_TRUE(journalHas(QStringLiteral("Loto clôturé définitivement")));
        grabTurn(QStringLiteral("closed"));
    }

    // Every PDF of the loto's folder read back; the vouchers' QR codes decoded.
    void checkEndDocuments()
    {
        const QDir folder(lotoFolder());
        const GameNight& night = *ctl().night();
        for (const ExportKind kind : {ExportKind::summary, ExportKind::log}) {
            EXPECT_TRUE(folder.exists(DocumentsFolder::documentFileName(night, kind))) << rawText(kind).toStdString();
        }
        const QStringList pdfs = folder.entryList({QStringLiteral("*.pdf")}, QDir::Files);
        EXPECT_TRUE(std::any_of(pdfs.begin(), pdfs.end(), [](const QString& name) {
            return name.startsWith(QStringLiteral("Attestation - Garage Central"));
        })) << pdfs.join(QStringLiteral(", ")).toStdString();
        for (const QString& name : pdfs) {
            QFile file(folder.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const PdfProbe probe(file.readAll(), name);
            EXPECT_GE(probe.pageCount(), 1) << name.toStdString();
            // The labels and the host's sheet name the lots and parts, the other documents the loto.
            const QString expected = name.contains(QStringLiteral("etiquettes"))  ? QStringLiteral("Lot 1")
                                     : name.contains(QStringLiteral("animateur")) ? QStringLiteral("PARTIE")
                                                                                  : QStringLiteral("Loto de printemps");
            EXPECT_TRUE(probe.text().contains(expected)) << name.toStdString();
        }
        QFile vouchers(folder.filePath(DocumentsFolder::documentFileName(night, ExportKind::prizeVouchers)));
        ASSERT_TRUE(vouchers.open(QIODevice::ReadOnly));
        const PdfProbe probe(vouchers.readAll(), QStringLiteral("vouchers.pdf"));
        const QStringList codes = probe.qrCodes(1);
        ASSERT_FALSE(codes.isEmpty());
        for (const QString& code : codes) {
            EXPECT_TRUE(code.contains(QStringLiteral("/q/"))) << code.toStdString();
        }
    }

    // The store file as SQLite itself checks it.
    void checkStoreIntegrity()
    {
        SQLite::Database store(QDir(stand.dataFolder()).filePath(QStringLiteral("Falvane.store")).toStdString(),
                               SQLite::OPEN_READONLY);
        EXPECT_EQ(store.execAndGet("PRAGMA integrity_check").getString(), "ok");
    }

    // Closing the admin window asks to quit; during a game the box asks first.
    void quitThroughTheWindow()
    {
        stand.run().adminWindow().close();
        LudoraStand::settle();
        if (stand.prompts.hasOpenQuestion()) {
            EXPECT_EQ(stand.prompts.asked.back().message, QStringLiteral("Une partie est en cours"));
            stand.prompts.choose(QStringLiteral("Quitter"));
        }
        LudoraStand::waitFor([&] { return stand.quitAccepted; }, QStringLiteral("the quit"));
        stand.stop();
    }

    // Step 1 and 2 as the organiser goes through them: the loto, its products, program and printables.
    void prepareLoto()
    {
        startOnEmptyFolder();
        createLoto(QStringLiteral("Loto de printemps"), QStringLiteral("Salle des fêtes"), QTime(20, 0));
        openStep(GameNightStep::prepare);
        addPartners();
        typeProducts();
        importProductList();
        makeProgram();
        dragUnitBetweenPrizes();
        printablesThenPlay();
    }

    const QString password = QStringLiteral("salle2024");
    int turns = 0;
    const QColor logoColour{20, 90, 160};
    std::unique_ptr<LudoraStand> ownStand = makeStand();
    LudoraStand& stand = *ownStand;
};
} // namespace

TEST_F(EveningTest, AWholeEveningThroughTheWindows)
{
    prepareLoto();
    rehearseThreeNumbers();
    enterPresenterModeWithPassword();
    startRealLoto();
    drawWithSpace(5);
    grabTurn(QStringLiteral("game"));
    const std::vector<qint64> firstSix = drawnInGame();
    validateClaimOnBoard(QStringLiteral("Julie"), {firstSix.begin(), firstSix.begin() + 5});
    closeWonGoal();
    drawWithSpace(4);
    rejectClaim(QStringLiteral("numéro non sorti"));
    const std::vector<qint64> drawn = drawnInGame();
    validateClaimOnBoard(QStringLiteral("Paul"), {drawn.begin(), drawn.begin() + 10});
    cancelWin();
    holdIntermission();
    drawAutomatically(2);
    nextGameThroughSheet();
    playGameToTheEnd({QStringLiteral("Martine"), QStringLiteral("Louis"), QStringLiteral("Chantal")});
    lightenProgramToTheEnd();
    handOutPrizes();
    closeLotoForGood();
    checkEndDocuments();
    const std::vector<QString> journalAtQuit = journal();

    quitThroughTheWindow();

    stand.start();
    ASSERT_NE(ctl().night(), nullptr);
    EXPECT_EQ(ctl().night()->title(), QStringLiteral("Loto de printemps"));
    EXPECT_FALSE(ui().unexpectedRestart());
    const std::vector<QString> journalAfter = journal();
    ASSERT_GE(journalAfter.size(), journalAtQuit.size());
    EXPECT_TRUE(std::equal(journalAtQuit.begin(), journalAtQuit.end(), journalAfter.begin()));
    EXPECT_EQ(ctl().night()->status(), GameNightStatus::closed);
    EXPECT_TRUE(ctl().night()->finalized());
    EXPECT_EQ(step(), GameNightStep::night);
    stand.stop();
    checkStoreIntegrity();
}

// The evening of a child process, killed in the middle of the game by the test below: it stops once it has
// written the marker file with the last number drawn.
TEST_F(EveningTest, ChildRunsIntoTheGameUntilKilled)
{
    if (!qEnvironmentVariableIsSet(childDataVariable)) {
        GTEST_SKIP() << "run by the interrupted evening only";
    }
    prepareLoto();
    // The play step is in presenter mode by itself.
    startRealLoto();
    drawWithSpace(4);
    // The hall is full screen on the projector since the play step came, as the players see it.
    ASSERT_TRUE(stand.run().hallWindow().isFullScreen());
    QSaveFile marker(QDir(stand.dataFolder()).filePath(QStringLiteral("in-game")));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.write(QByteArray::number(ctl().lastDraw()->value()) + ' ' + QByteArray::number(drawsInGame()));
    ASSERT_TRUE(marker.commit());
    // The parent kills the process from here on.
    QTest::qWait(LudoraStand::patience * 10);
    FAIL() << "never killed";
}

TEST_F(EveningTest, AGameKilledMidwayGoesOnFromTheSameNumberAtTheNextStart)
{
    if (qEnvironmentVariableIsSet(childDataVariable)) {
        GTEST_SKIP() << "the parent's test";
    }
    TempFolder data;
    TestSettings settings;
    settings.settings().setValue(QStringLiteral("printablesFolderPath"), stand.documentsFolder());
    settings.settings().sync();

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childDataVariable), data.path());
    environment.insert(QString::fromLatin1(childSettingsVariable), settings.fileName());
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=EveningTest.ChildRunsIntoTheGameUntilKilled")});
    ASSERT_TRUE(child.waitForStarted(LudoraStand::patience));
    const QString markerFile = QDir(data.path()).filePath(QStringLiteral("in-game"));
    // The child walks the whole preparation first: as long as the evening takes on a loaded machine.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(markerFile) || child.state() == QProcess::NotRunning; },
                                LudoraStand::patience * 5));
    ASSERT_EQ(child.state(), QProcess::Running) << "the child ended before it was killed";
    QFile marker(markerFile);
    ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
    const QList<QByteArray> written = marker.readAll().split(' ');
    ASSERT_EQ(written.size(), 2);
    const qint64 lastNumber = written[0].toLongLong();
    const qint64 draws = written[1].toLongLong();
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished(LudoraStand::patience));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    settings.settings().sync();
    LudoraStand resumed(data.path(), settings.fileName());
    resumed.start();
    // The hall comes back at once where the players saw it: on the projector, full screen.
    const HallWindow& hall = resumed.run().hallWindow();
    EXPECT_TRUE(hall.isVisible());
    EXPECT_TRUE(hall.isFullScreen());
    if (QGuiApplication::screens().size() > 1) {
        EXPECT_NE(hall.screen(), resumed.run().adminWindow().screen());
        // A window manager gives the full screen frame after a round trip of its own.
        LudoraStand::waitFor([&] { return hall.geometry() == hall.screen()->geometry(); },
                             QStringLiteral("the hall covering the projector"));
    }
    GameNightController& engine = resumed.run().environment().ctl();
    Interface& coordinator = resumed.run().environment().interface();
    EXPECT_TRUE(coordinator.unexpectedRestart());
    EXPECT_TRUE(resumed.find<QWidget>(QStringLiteral("resumeNotice")).isVisible());
    QFile queue(QDir(data.path()).filePath(QStringLiteral("telemetry-queue.json")));
    LudoraStand::waitFor([&] { return queue.exists(); }, QStringLiteral("the telemetry queue"));
    ASSERT_TRUE(queue.open(QIODevice::ReadOnly));
    EXPECT_TRUE(queue.readAll().contains("reprise_apres_plantage"));

    ASSERT_NE(engine.lastDraw(), nullptr);
    EXPECT_EQ(engine.lastDraw()->value(), lastNumber);
    ASSERT_NE(engine.currentGame(), nullptr);
    EXPECT_EQ(static_cast<qint64>(engine.currentGame()->sortedDraws().size()), draws);
    EXPECT_TRUE(coordinator.presenterMode());
    EXPECT_TRUE(engine.realLotoStarted());

    // Space goes on with the next number of the same game.
    resumed.waitForDrawReady();
    LudoraStand::press(Qt::Key_Space);
    LudoraStand::waitFor([&] { return static_cast<qint64>(engine.currentGame()->sortedDraws().size()) == draws + 1; },
                         QStringLiteral("the number after the resume"));
    EXPECT_NE(engine.lastDraw()->value(), lastNumber);
    resumed.stop();
}
