#include "app/AdminSheet.h"
#include "app/ConfirmationRequest.h"
#include "app/DocumentsFolder.h"
#include "app/Interface.h"
#include "app/MessageBoxPrompts.h"
#include "app/PrizeEditing.h"
#include "app/StepNavigator.h"
#include "documents/ExportKind.h"
#include "engine/GameNightController.h"
#include "hall/HallWindow.h"
#include "hall/ScreenManager.h"
#include "model/Claim.h"
#include "model/Draw.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/Sponsor.h"
#include "model/Target.h"
#include "model/UserDefaults.h"
#include "support/OffscreenDisplays.h"
#include "support/ScreenRender.h"
#include "support/TestImages.h"
#include "views/documents/ExportCard.h"
#include "views/documents/ExportPreviewSheet.h"
#include "views/look/AdminButton.h"
#include "views/prepare/PrepareHeader.h"
#include "views/prepare/PrepareStepView.h"
#include "views/prepare/PrepareTabButton.h"
#include "views/prepare/ProductListModel.h"
#include "views/settings/SettingsPane.h"
#include "views/settings/SettingsPaneRow.h"
#include "views/settings/SettingsSheet.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QTableView>

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "LudoraStand.h"
#include "WindowRenders.h"

// Every area's main states as the organiser and the hall meet them: the application as the executable builds it,
// the admin window at 1440 × 900 with its top bar, column, banners and step, the hall window at 1920 × 1080,
// each state reached through the engine and the coordinator the windows follow, then written as a render.
namespace
{
// The suite's one display, and a projector plugged beside it while a state runs.
const QJsonObject laptop = offscreenDisplay(QStringLiteral("Portable"), 0, 1920, 1080);
const QJsonObject projector = offscreenDisplay(QStringLiteral("Projecteur"), 1920, 1920, 1080);

// Gives the suite back its one display once the application of a state has gone.
struct DisplaysBack
{
    DisplaysBack() = default;
    DisplaysBack(const DisplaysBack&) = delete;
    DisplaysBack& operator=(const DisplaysBack&) = delete;
    ~DisplaysBack()
    {
        if (changed) {
            setOffscreenDisplays({laptop});
        }
    }
    bool changed = false;
};

struct Screens
{
    ApplicationRun& run() { return stand.run(); }
    GameNightController& ctl() { return run().environment().ctl(); }
    Interface& ui() { return run().environment().interface(); }
    UserDefaults& defaults() { return run().environment().defaults(); }

    void show(GameNightStep step)
    {
        run().environment().navigator().show(step);
        LudoraStand::settle();
        ASSERT_EQ(run().environment().navigator().step(), step);
    }

    void open(AdminSheet sheet)
    {
        ui().setActiveSheet(sheet);
        LudoraStand::settle();
        ASSERT_EQ(ui().activeSheet(), sheet);
    }

    void prepareSection(PrepareSection section)
    {
        show(GameNightStep::prepare);
        auto& step = stand.find<PrepareStepView>(QStringLiteral("prepareStepView"));
        QTest::mouseClick(&step.header().tab(section), Qt::LeftButton);
        LudoraStand::settle();
    }

    // The playable loto started for real in presenter mode, with `numbers` numbers drawn.
    void play(int numbers)
    {
        if (!ctl().night()) {
            playableLoto(ctl());
        }
        show(GameNightStep::play);
        ui().startRealLoto();
        // The renders need numbers, not the pace of a hall that shows each one.
        ctl().setDrawPacing(false);
        for (int i = 0; i < numbers; ++i) {
            ui().drawNext();
        }
        // The presenter mode's notice lasts 7 s: an organiser is well past it once numbers have been drawn.
        if (numbers > 0) {
            ui().dismissNotice();
        }
        LudoraStand::settle();
        ASSERT_EQ(drawn().size(), static_cast<size_t>(numbers));
    }

    std::vector<qint64> drawn()
    {
        std::vector<qint64> values;
        if (const Game* game = ctl().currentGame()) {
            for (const Draw* draw : game->sortedDraws()) {
                values.push_back(draw->value());
            }
        }
        return values;
    }

    // A claim whose card holds five of the numbers drawn, a line the goal takes.
    void declareLine()
    {
        ctl().startClaim();
        const std::vector<qint64> numbers = drawn();
        for (size_t i = 0; i < 5 && i < numbers.size(); ++i) {
            ctl().toggleDeclaredNumber(numbers[i]);
        }
    }

    // A claim on a line of the numbers drawn, validated: the hall's win card.
    void winLine(const QString& winner)
    {
        declareLine();
        ctl().startClaim()->setName(winner);
        ctl().validateWin();
        LudoraStand::settle();
    }

    // A full program with a lot on every goal, the hall's partners with their logos.
    void fullProgram(int logos)
    {
        playableLoto(ctl());
        ctl().addCompleteLoto();
        for (Game* game : ctl().night()->sortedGames()) {
            for (Target* target : game->sortedTargets()) {
                if (target->sortedPrizes().empty()) {
                    ctl().addPrize(target, QStringLiteral("Panier garni\nBouteille de cidre"), false);
                }
            }
        }
        for (int i = 1; i <= logos; ++i) {
            ctl().addSponsor(QStringLiteral("Partenaire %1").arg(i),
                             Sponsor::Role::sponsor,
                             encoded(filledImage(QSize(200 + 40 * i, 120), Qt::GlobalColor(Qt::red + i % 12)), "PNG"));
        }
        ctl().save();
    }

    // The loto's hall in its light theme.
    void lightHall()
    {
        if (GameNight* night = ctl().night()) {
            night->setPublicThemeRaw(QStringLiteral("light"));
            ctl().save();
            LudoraStand::settle();
        }
    }

    // The current game played to its end without a winner on any of its goals.
    void finishGame()
    {
        play(12);
        const size_t goals = ctl().currentGame()->sortedTargets().size();
        for (size_t i = 0; i < goals; ++i) {
            ctl().closeTarget(true);
        }
        LudoraStand::settle();
    }

    // The "Consulter" button of one end document on the step 4 card.
    AdminButton& endDocument(ExportKind kind)
    {
        auto& card = stand.find<ExportCard>(QStringLiteral("exportCard"));
        AdminButton* consult = card.consultButton(kind);
        if (!consult) {
            throw std::runtime_error("no end document of that kind on the card");
        }
        return *consult;
    }

    void closeLoto()
    {
        play(5);
        ctl().closeNight();
        show(GameNightStep::end);
    }

    // A loto with its partners and received products, before any prize is placed.
    void stockedLoto()
    {
        playableLoto(ctl());
        const QStringList names{QStringLiteral("Boulangerie Martin"),
                                QStringLiteral("Garage Central"),
                                QStringLiteral("Fleurs de Lise")};
        for (int i = 0; i < names.size(); ++i) {
            ctl().addSponsor(names[i], i == 1 ? Sponsor::Role::supplier : Sponsor::Role::donor, std::nullopt);
        }
        for (int i = 0; i < 12; ++i) {
            InventoryProduct* product = ctl().addProduct();
            ctl().setProductLabel(product, QStringLiteral("Panier garni n° %1").arg(i + 1));
            ctl().setProductQuantity(product, 1 + i % 3);
            ctl().setProductUnitPrice(product, 4.0 + i);
            ctl().setProductDonor(product, names[i % names.size()]);
        }
        ctl().save();
    }

    // A question of the window's own, its buttons doing nothing.
    void confirm(const QString& title, const QString& button, const std::optional<QString>& secondary = std::nullopt)
    {
        ConfirmationRequest request;
        request.title = title;
        request.message = QStringLiteral("Les lots déjà composés restent tels quels.");
        request.button = button;
        request.destructive = true;
        request.action = [] {};
        request.secondaryButton = secondary;
        request.secondaryAction = [] {};
        ui().setConfirmation(request);
    }

    // The last question the application asked, in the box a real run shows it in, standing over the admin window
    // (the stand's prompts keep the questions instead of showing them).
    void showAskedBox()
    {
        ASSERT_TRUE(stand.prompts.hasOpenQuestion());
        QMessageBox* box = MessageBoxPrompts::makeBox(stand.prompts.asked.back()).release();
        box->setParent(&run().adminWindow(), box->windowFlags());
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->show();
        LudoraStand::settle();
    }

    // A pane of the settings of a loto being prepared.
    void settingsPane(SettingsPane pane)
    {
        playableLoto(ctl());
        show(GameNightStep::prepare);
        open(AdminSheet::settings);
        auto& sheet = stand.find<SettingsSheet>(QStringLiteral("settingsSheet"));
        for (SettingsPaneRow* row : sheet.paneRows()) {
            if (row->pane() == pane) {
                row->click();
            }
        }
        LudoraStand::settle();
        ASSERT_EQ(sheet.pane(), pane);
    }

    // Plugs or unplugs displays the way the organiser does, and lets the screen manager react.
    void setDisplays(const QJsonArray& displays)
    {
        displaysBack.changed = true;
        setOffscreenDisplays(displays);
        LudoraStand::settle();
    }

    DisplaysBack displaysBack;
    LudoraStand stand;
};

enum class Shown
{
    admin,
    hall,
    // The hall window on a 4K projector, and on a small one.
    hall4K,
    hall720
};

QSize windowSize(Shown window)
{
    switch (window) {
    case Shown::admin:
        return {1440, 900};
    case Shown::hall:
        return {1920, 1080};
    case Shown::hall4K:
        return {3840, 2160};
    case Shown::hall720:
        return {1280, 720};
    }
    return {};
}

struct ScreenState
{
    std::string area;
    std::string state;
    Shown window;
    std::function<void(Screens&)> setUp;
};

void PrintTo(const ScreenState& state, std::ostream* out)
{
    *out << state.area << '/' << state.state;
}

class ScreensInApplicationTest : public ::testing::TestWithParam<ScreenState>
{};

TEST_P(ScreensInApplicationTest, RendersTheStateInTheApplicationsWindow)
{
    Screens s;
    s.stand.start();
    s.run().adminWindow().resize(1440, 900);
    LudoraStand::settle();
    GetParam().setUp(s);
    ASSERT_FALSE(HasFatalFailure());
    const Shown shown = GetParam().window;
    QWidget& window = shown == Shown::admin ? static_cast<QWidget&>(s.run().adminWindow())
                                            : static_cast<QWidget&>(s.run().hallWindow());
    if (shown != Shown::admin) {
        window.resize(windowSize(shown));
        window.show();
        // The hall's last number comes in with an animation: the render shows where it ends.
        LudoraStand::settle(1500);
    }
    // Live texts set as they come on screen lay their rows out again in the passes that follow.
    LudoraStand::settle(300);
    s.stand.waitForRest();
    EXPECT_EQ(window.size(), windowSize(shown));
    EXPECT_FALSE(saveScreenRender(
                     window, QString::fromStdString(GetParam().area), QString::fromStdString(GetParam().state))
                     .isEmpty());
}

// A view painted alone or a window of the test's own is no render, and takes an older render of its name away;
// a widget of a sheet renders the whole admin window the sheet stands over.
TEST(ScreenRenderTest, OnlyTheApplicationsWindowsAreRendered)
{
    LudoraStand stand;
    ApplicationRun& run = stand.start();
    run.adminWindow().resize(1440, 900);
    run.environment().interface().setActiveSheet(AdminSheet::settings);
    LudoraStand::settle();
    auto& inSheet = stand.find<QWidget>(QStringLiteral("doneButton"));
    ASSERT_NE(inSheet.window(), &run.adminWindow());
    const QString path = saveScreenRender(inSheet, QStringLiteral("frame"), QStringLiteral("render-probe"));
    EXPECT_EQ(QImage(path).size(), QSize(1440, 900));

    QWidget alone;
    alone.resize(1440, 900);
    alone.show();
    LudoraStand::settle();
    EXPECT_TRUE(saveScreenRender(alone, QStringLiteral("frame"), QStringLiteral("render-probe")).isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

const ScreenState states[] = {
    // The frame: its banners, boxes and column around the step.
    {"frame",
     "confirmation-box",
     Shown::admin,
     [](Screens& s) {
         playableLoto(s.ctl());
         s.show(GameNightStep::prepare);
         s.confirm(QStringLiteral("Vider la liste des produits ?"), QStringLiteral("Vider"));
     }},
    // The window's own box with its most answers: the main one, a second one and "Annuler".
    {"frame",
     "confirmation-box-three-answers",
     Shown::admin,
     [](Screens& s) {
         s.stockedLoto();
         s.prepareSection(PrepareSection::products);
         s.confirm(QStringLiteral("Importer une nouvelle liste de produits ?"),
                   QStringLiteral("Importer sans exporter"),
                   QStringLiteral("Exporter puis importer…"));
     }},
    // Emptying the products list offers to export them first: three answers.
    {"frame",
     "three-button-box",
     Shown::admin,
     [](Screens& s) {
         s.stockedLoto();
         s.prepareSection(PrepareSection::products);
         s.stand.click(QStringLiteral("clearProductsButton"));
         s.showAskedBox();
     }},
    {"frame",
     "error-over-box",
     Shown::admin,
     [](Screens& s) {
         playableLoto(s.ctl());
         s.show(GameNightStep::prepare);
         s.confirm(QStringLiteral("Passer en mode présentateur ?"), QStringLiteral("Passer"));
         s.ui().setErrorMessage(QStringLiteral("Une vérification est en cours : terminez-la d’abord."));
     }},
    // The banner of a start after the program stopped unexpectedly.
    {"frame",
     "resume-banner",
     Shown::admin,
     [](Screens& s) {
         s.play(3);
         s.ui().setUnexpectedRestart(true);
     }},
    // The loto started for real, back in admin mode.
    {"frame",
     "banner-started-in-admin-mode",
     Shown::admin,
     [](Screens& s) {
         s.play(3);
         s.ui().setPresenterMode(false);
     }},
    // A store file the program could not read: the run goes on in memory and says so.
    {"frame",
     "store-degraded-banner",
     Shown::admin,
     [](Screens& s) {
         s.stand.stop();
         QFile garbage(QDir(s.stand.dataFolder()).filePath(QStringLiteral("Falvane.store")));
         ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
         garbage.write(QByteArray(8192, '\x5a'));
         garbage.close();
         testing::internal::CaptureStdout();
         s.stand.start();
         testing::internal::GetCapturedStdout();
         ASSERT_TRUE(s.run().environment().degradedStorage());
         s.run().adminWindow().resize(1440, 900);
         playableLoto(s.ctl());
         s.show(GameNightStep::prepare);
     }},
    // The display manager's message: a projector plugged in during play takes the hall.
    {"frame",
     "display-plugged-banner",
     Shown::admin,
     [](Screens& s) {
         s.play(3);
         s.setDisplays({laptop, projector});
         ASSERT_TRUE(s.run().environment().screens().warning().has_value());
         EXPECT_TRUE(s.run().environment().screens().warning()->contains(QStringLiteral("Projecteur")));
     }},
    // The projector unplugged during play: the hall comes back on the laptop, and with one display left the
    // single-screen strip stands over the message.
    {"frame",
     "display-unplugged-banner",
     Shown::admin,
     [](Screens& s) {
         s.play(3);
         s.setDisplays({laptop, projector});
         s.setDisplays({laptop});
         ASSERT_TRUE(s.run().environment().screens().warning().has_value());
         EXPECT_TRUE(s.run().environment().screens().warning()->contains(QStringLiteral("débranché")));
     }},
    {"frame",
     "hall-pill-closed",
     Shown::admin,
     [](Screens& s) {
         s.play(3);
         s.run().hallWindow().close();
     }},
    {"frame",
     "help-guide",
     Shown::admin,
     [](Screens& s) {
         s.play(3);
         s.stand.click(QStringLiteral("helpButton"));
     }},
    {"frame",
     "steps-column-hidden",
     Shown::admin,
     [](Screens& s) {
         playableLoto(s.ctl());
         s.show(GameNightStep::prepare);
         s.defaults().setValue(QStringLiteral("stepsColumnVisible"), false);
     }},
    {"frame",
     "hall-pill-panel",
     Shown::admin,
     [](Screens& s) {
         s.play(3);
         s.stand.click(QStringLiteral("hallPill"));
     }},
    {"frame",
     "top-bar-long-title",
     Shown::admin,
     [](Screens& s) {
         playableLoto(s.ctl(),
                      QStringLiteral("Grand loto de Noël du comité des fêtes et de l’association des parents d’élèves"));
         s.show(GameNightStep::prepare);
     }},
    // The steps column at each moment of a loto.
    {"steps",
     "column-preparation",
     Shown::admin,
     [](Screens& s) {
         s.stockedLoto();
         s.show(GameNightStep::prepare);
     }},
    {"steps",
     "column-playing",
     Shown::admin,
     [](Screens& s) {
         s.play(4);
     }},
    {"steps",
     "column-closed",
     Shown::admin,
     [](Screens& s) {
         s.closeLoto();
     }},
    // Step 1.
    {"night",
     "empty-store",
     Shown::admin,
     [](Screens&) {
     }},
    {"night",
     "previous-lotos",
     Shown::admin,
     [](Screens& s) {
         const QString root = *s.ui().documentsFolder().root();
         for (int i = 1; i <= 3; ++i) {
             GameNight* night = s.ctl().createNight(QStringLiteral("Loto %1").arg(i),
                                                    QStringLiteral("Salle des fêtes"),
                                                    QDateTime::currentDateTime().addDays(-7 * i),
                                                    false);
             ASSERT_TRUE(QDir().mkpath(root + u'/' + DocumentsFolder::lotoFolderName(*night)));
         }
         s.ctl().save();
         s.show(GameNightStep::night);
     }},
    // The calendar of the new loto's date.
    {"night",
     "calendar",
     Shown::admin,
     [](Screens& s) {
         QTest::mouseClick(s.stand.find<QWidget>(QStringLiteral("newLotoButton")).findChild<QAbstractButton*>(),
                           Qt::LeftButton);
         LudoraStand::settle();
         s.stand.click(QStringLiteral("dateButton"));
     }},
    // A loto under way: no other one may be made meanwhile.
    {"night",
     "new-loto-locked",
     Shown::admin,
     [](Screens& s) {
         s.play(3);
         s.show(GameNightStep::night);
     }},
    // Presenter mode has no "Nouveau loto" button: back in admin mode, it shows locked with its caption.
    {"night",
     "new-loto-locked-admin-mode",
     Shown::admin,
     [](Screens& s) {
         s.play(3);
         s.ui().setPresenterMode(false);
         s.show(GameNightStep::night);
         ASSERT_FALSE(
             s.stand.find<QWidget>(QStringLiteral("newLotoButton")).findChild<QAbstractButton*>()->isEnabled());
     }},
    // Step 2.
    {"prepare",
     "prize-editor",
     Shown::admin,
     [](Screens& s) {
         s.stockedLoto();
         s.prepareSection(PrepareSection::lots);
         Target* goal = s.ctl().night()->sortedGames().front()->sortedTargets().front();
         s.ui().setPrizeEditing(PrizeEditing{QUuid::createUuid(), goal->sortedPrizes().front(), goal, false});
     }},
    {"prepare",
     "products-list",
     Shown::admin,
     [](Screens& s) {
         s.stockedLoto();
         s.prepareSection(PrepareSection::products);
     }},
    // Deleting a product already placed in lots asks first.
    {"prepare",
     "products-delete-confirmation",
     Shown::admin,
     [](Screens& s) {
         s.stockedLoto();
         s.ctl().addCompleteLoto();
         s.ctl().placeProductsAutomatically();
         s.ctl().save();
         s.prepareSection(PrepareSection::products);
         auto& list = s.stand.find<QTableView>(QStringLiteral("productList"));
         const QRect cell = list.visualRect(list.model()->index(0, ProductListModel::removeColumn));
         QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
         LudoraStand::settle();
     }},
    {"prepare",
     "products-empty",
     Shown::admin,
     [](Screens& s) {
         playableLoto(s.ctl());
         s.prepareSection(PrepareSection::products);
     }},
    {"prepare",
     "products-read-only",
     Shown::admin,
     [](Screens& s) {
         s.stockedLoto();
         s.play(2);
         s.prepareSection(PrepareSection::products);
     }},
    {"prepare",
     "lots-placed",
     Shown::admin,
     [](Screens& s) {
         s.stockedLoto();
         s.ctl().addCompleteLoto();
         s.ctl().placeProductsAutomatically();
         s.ctl().save();
         s.prepareSection(PrepareSection::lots);
     }},
    {"partners",
     "remove-confirmation",
     Shown::admin,
     [](Screens& s) {
         s.stockedLoto();
         s.prepareSection(PrepareSection::partners);
         const QList<QWidget*> removes =
             LudoraStand::shownUnder<QWidget>(s.run().adminWindow(), QStringLiteral("removePartnerButton"));
         ASSERT_FALSE(removes.isEmpty());
         QTest::mouseClick(removes.front(), Qt::LeftButton);
         LudoraStand::settle();
     }},
    {"partners",
     "empty",
     Shown::admin,
     [](Screens& s) {
         playableLoto(s.ctl());
         s.prepareSection(PrepareSection::partners);
     }},
    {"partners",
     "cards",
     Shown::admin,
     [](Screens& s) {
         s.stockedLoto();
         s.prepareSection(PrepareSection::partners);
     }},
    {"partners",
     "locked",
     Shown::admin,
     [](Screens& s) {
         s.stockedLoto();
         s.play(2);
         s.prepareSection(PrepareSection::partners);
     }},
    // Step 3.
    {"play",
     "playing",
     Shown::admin,
     [](Screens& s) {
         s.play(8);
     }},
    {"play",
     "manual",
     Shown::admin,
     [](Screens& s) {
         s.play(3);
         s.ui().setManualDraw(true);
     }},
    {"play",
     "bowl-empty",
     Shown::admin,
     [](Screens& s) {
         s.play(90);
     }},
    {"play",
     "game-over",
     Shown::admin,
     [](Screens& s) {
         s.finishGame();
     }},
    {"play",
     "intermission",
     Shown::admin,
     [](Screens& s) {
         s.finishGame();
         s.ctl().toggleIntermission();
         ASSERT_TRUE(s.ctl().intermissionStart().has_value());
     }},
    {"claim",
     "card-check",
     Shown::admin,
     [](Screens& s) {
         s.defaults().setValue(QStringLiteral("cardCheckOn"), true);
         s.play(6);
         s.declareLine();
     }},
    // A claim with fewer numbers drawn than the goal's rule asks for.
    {"claim",
     "too-few-numbers",
     Shown::admin,
     [](Screens& s) {
         s.defaults().setValue(QStringLiteral("cardCheckOn"), true);
         s.play(2);
         s.ctl().startClaim();
     }},
    // Escape on a verification where something was entered asks first.
    {"claim",
     "close-confirmation",
     Shown::admin,
     [](Screens& s) {
         s.defaults().setValue(QStringLiteral("cardCheckOn"), true);
         s.play(6);
         s.declareLine();
         LudoraStand::settle();
         QTest::keyClick(&s.stand.find<QWidget>(QStringLiteral("verificationSheet")), Qt::Key_Escape);
         LudoraStand::settle();
     }},
    // Step 4.
    {"end",
     "closed",
     Shown::admin,
     [](Screens& s) {
         s.closeLoto();
     }},
    {"end",
     "finalized",
     Shown::admin,
     [](Screens& s) {
         s.closeLoto();
         s.ctl().finalizeNight();
     }},
    {"end",
     "consultation",
     Shown::admin,
     [](Screens& s) {
         s.closeLoto();
         GameNight* closed = s.ctl().night();
         s.ctl().createNight(QStringLiteral("Loto de printemps"),
                             QStringLiteral("Salle des fêtes"),
                             QDateTime::currentDateTime().addDays(90),
                             true);
         s.ctl().save();
         s.run().environment().navigator().setConsulted(closed);
         LudoraStand::settle();
         ASSERT_EQ(s.run().environment().navigator().consulted(), closed);
     }},
    // A loto brought from another computer is the open loto, read only: its night and end steps only.
    {"end",
     "imported-consultation",
     Shown::admin,
     [](Screens& s) {
         s.play(5);
         s.ctl().night()->setImported(true);
         s.ctl().save();
         s.show(GameNightStep::end);
     }},
    // The sheets of the window.
    {"sheets",
     "next-game",
     Shown::admin,
     [](Screens& s) {
         s.play(3);
         s.open(AdminSheet::nextGame);
     }},
    {"sheets",
     "archives",
     Shown::admin,
     [](Screens& s) {
         playableLoto(s.ctl());
         s.open(AdminSheet::archives);
     }},
    {"password",
     "unlock",
     Shown::admin,
     [](Screens& s) {
         ASSERT_TRUE(s.ui().setAdminPassword(QStringLiteral("salle"), std::nullopt));
         s.play(2);
         s.open(AdminSheet::adminUnlock);
     }},
    {"journal",
     "played-loto",
     Shown::admin,
     [](Screens& s) {
         s.play(6);
         s.open(AdminSheet::log);
     }},
    {"documents",
     "end-step-card",
     Shown::admin,
     [](Screens& s) {
         s.closeLoto();
         LudoraStand::waitFor([&] { return s.endDocument(ExportKind::summary).isEnabled(); },
                              QStringLiteral("the summary written"));
     }},
    {"documents",
     "summary-preview",
     Shown::admin,
     [](Screens& s) {
         s.closeLoto();
         AdminButton& consult = s.endDocument(ExportKind::summary);
         LudoraStand::waitFor([&] { return consult.isEnabled(); }, QStringLiteral("the summary written"));
         QTest::mouseClick(&consult, Qt::LeftButton);
         auto& preview = s.stand.find<ExportPreviewSheet>(QStringLiteral("exportPreviewSheet"));
         LudoraStand::waitFor([&] { return preview.state() == ExportPreviewSheet::State::shown; },
                              QStringLiteral("the summary shown"));
     }},
    {"settings",
     "pane-hall",
     Shown::admin,
     [](Screens& s) {
         s.settingsPane(SettingsPane::hall);
     }},
    {"settings",
     "pane-draw",
     Shown::admin,
     [](Screens& s) {
         s.settingsPane(SettingsPane::draw);
     }},
    {"settings",
     "pane-documents",
     Shown::admin,
     [](Screens& s) {
         s.settingsPane(SettingsPane::documents);
     }},
    {"settings",
     "pane-association",
     Shown::admin,
     [](Screens& s) {
         s.settingsPane(SettingsPane::association);
     }},
    {"settings",
     "pane-app",
     Shown::admin,
     [](Screens& s) {
         s.settingsPane(SettingsPane::app);
     }},
    {"settings",
     "feedback",
     Shown::admin,
     [](Screens& s) {
         s.settingsPane(SettingsPane::app);
         s.stand.click(QStringLiteral("feedbackButton"));
     }},
    {"assistant",
     "lot-assistant",
     Shown::admin,
     [](Screens& s) {
         s.stockedLoto();
         s.prepareSection(PrepareSection::lots);
         s.open(AdminSheet::lotAssistant);
     }},
    {"assistant",
     "products-dictation",
     Shown::admin,
     [](Screens& s) {
         playableLoto(s.ctl());
         s.prepareSection(PrepareSection::products);
         s.open(AdminSheet::productDictation);
     }},
    {"assistant",
     "suppliers-dictation",
     Shown::admin,
     [](Screens& s) {
         playableLoto(s.ctl());
         s.prepareSection(PrepareSection::partners);
         s.open(AdminSheet::supplierDictation);
     }},
    // The hall window.
    {"hall",
     "none",
     Shown::hall,
     [](Screens&) {
     }},
    {"hall",
     "welcome",
     Shown::hall,
     [](Screens& s) {
         playableLoto(s.ctl());
     }},
    {"hall",
     "upcoming",
     Shown::hall,
     [](Screens& s) {
         s.play(0);
     }},
    {"hall",
     "game-dark",
     Shown::hall,
     [](Screens& s) {
         s.defaults().setValue(QStringLiteral("hallShowsOtherTargets"), true);
         s.play(9);
     }},
    {"hall",
     "game-light",
     Shown::hall,
     [](Screens& s) {
         playableLoto(s.ctl())->setPublicThemeRaw(QStringLiteral("light"));
         s.ctl().save();
         s.play(9);
     }},
    {"hall",
     "verifying",
     Shown::hall,
     [](Screens& s) {
         s.defaults().setValue(QStringLiteral("cardCheckOn"), false);
         s.play(6);
         s.ctl().startClaim();
     }},
    {"hall",
     "card-check",
     Shown::hall,
     [](Screens& s) {
         s.defaults().setValue(QStringLiteral("cardCheckOn"), true);
         s.play(6);
         s.declareLine();
     }},
    {"hall",
     "card-check-720",
     Shown::hall720,
     [](Screens& s) {
         s.defaults().setValue(QStringLiteral("cardCheckOn"), true);
         s.play(6);
         s.declareLine();
     }},
    {"hall",
     "between",
     Shown::hall,
     [](Screens& s) {
         s.finishGame();
     }},
    {"hall",
     "intermission",
     Shown::hall,
     [](Screens& s) {
         s.finishGame();
         s.ctl().toggleIntermission();
     }},
    {"hall",
     "closed",
     Shown::hall,
     [](Screens& s) {
         s.closeLoto();
     }},
    {"hall",
     "win",
     Shown::hall,
     [](Screens& s) {
         s.play(6);
         s.winLine(QStringLiteral("Léa"));
     }},
    // A goal won and still open once the win card is gone: its lots say who won them.
    {"hall",
     "won-by",
     Shown::hall,
     [](Screens& s) {
         s.play(6);
         s.winLine(QStringLiteral("Léa"));
         LudoraStand::waitFor([&] { return !s.ctl().winAnnouncement(); }, QStringLiteral("the win card's end"));
     }},
    {"hall",
     "between-next-game",
     Shown::hall,
     [](Screens& s) {
         s.fullProgram(0);
         s.finishGame();
     }},
    {"hall",
     "intermission-next-game-logos",
     Shown::hall,
     [](Screens& s) {
         s.fullProgram(8);
         s.finishGame();
         s.ctl().toggleIntermission();
     }},
    {"hall",
     "game-grid-previous",
     Shown::hall,
     [](Screens& s) {
         playableLoto(s.ctl());
         s.ctl().night()->setShowGridPublicly(true);
         s.ctl().night()->setShowRecentNumbersPublicly(true);
         s.ctl().save();
         s.play(9);
     }},
    {"hall",
     "game-countdown",
     Shown::hall,
     [](Screens& s) {
         s.defaults().setValue(QStringLiteral("hallShowsAutoDrawCountdown"), true);
         s.play(4);
         s.ui().setAutoDrawInterval(60);
         s.ui().toggleAutoDraw();
     }},
    // The first number drawn, held back from the hall until the voice has said it.
    {"hall",
     "game-number-held",
     Shown::hall,
     [](Screens& s) {
         s.defaults().setValue(QStringLiteral("hallRevealsNumberAfterVoice"), true);
         s.play(0);
         s.ui().drawNext();
         s.ui().dismissNotice();
         LudoraStand::settle();
         ASSERT_EQ(s.ctl().hallLastDraw(), nullptr);
     }},
    {"hall",
     "game-one-column",
     Shown::hall,
     [](Screens& s) {
         playableLoto(s.ctl())->setShowPrizesPublicly(false);
         s.ctl().save();
         s.play(4);
     }},
    // Six lots on the goal: four rows, the others counted.
    {"hall",
     "game-many-lots",
     Shown::hall,
     [](Screens& s) {
         Target* goal = playableLoto(s.ctl())->sortedGames().front()->sortedTargets().front();
         for (int i = 2; i <= 6; ++i) {
             s.ctl().addPrize(goal, QStringLiteral("Bon d’achat n° %1").arg(i), false);
         }
         s.ctl().save();
         s.play(4);
     }},
    {"hall",
     "card-check-error",
     Shown::hall,
     [](Screens& s) {
         s.defaults().setValue(QStringLiteral("cardCheckOn"), true);
         s.play(6);
         s.ctl().startClaim();
         const std::vector<qint64> numbers = s.drawn();
         for (size_t i = 0; i < 4; ++i) {
             s.ctl().toggleDeclaredNumber(numbers[i]);
         }
         qint64 missing = 1;
         while (std::find(numbers.begin(), numbers.end(), missing) != numbers.end()) {
             ++missing;
         }
         s.ctl().toggleDeclaredNumber(missing);
     }},
};

// Each theme of the admin window on the products of a stocked loto.
ScreenState themed(const char* theme)
{
    return {"look", theme, Shown::admin, [name = QString::fromLatin1(theme)](Screens& s) {
                s.defaults().setValue(QStringLiteral("adminTheme"), name);
                s.stockedLoto();
                s.prepareSection(PrepareSection::products);
            }};
}

// The table, the admin window in each of its themes, every state of the hall window again in the light theme (a loto's
// choice, so not the hall with no loto), then each of them again on a 4K projector.
std::vector<ScreenState> everyState()
{
    std::vector<ScreenState> all(std::begin(states), std::end(states));
    for (const char* theme : {"classic", "lotoNight", "villageFair", "powderPink", "sky", "apricot"}) {
        all.push_back(themed(theme));
    }
    for (const ScreenState& state : states) {
        const bool themed = state.state != "none" && !state.state.ends_with("-light");
        if (state.window == Shown::hall && themed) {
            all.push_back({state.area, state.state + "-light", Shown::hall, [setUp = state.setUp](Screens& s) {
                               setUp(s);
                               s.lightHall();
                           }});
        }
    }
    for (size_t i = 0, count = all.size(); i < count; ++i) {
        if (all[i].window == Shown::hall) {
            all.push_back({all[i].area, all[i].state + "-4k", Shown::hall4K, all[i].setUp});
        }
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Areas,
                         ScreensInApplicationTest,
                         ::testing::ValuesIn(everyState()),
                         [](const ::testing::TestParamInfo<ScreenState>& state) {
                             std::string name = state.param.area + '_' + state.param.state;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });
} // namespace
