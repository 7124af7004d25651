#include "app/AdminSheet.h"
#include "app/ConfirmationRequest.h"
#include "app/DocumentsFolder.h"
#include "app/Interface.h"
#include "app/StepNavigator.h"
#include "documents/ExportKind.h"
#include "engine/GameNightController.h"
#include "hall/HallWindow.h"
#include "model/Draw.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/Sponsor.h"
#include "model/Target.h"
#include "model/UserDefaults.h"
#include "support/ScreenRender.h"
#include "views/documents/ExportCard.h"
#include "views/documents/ExportPreviewSheet.h"
#include "views/look/AdminButton.h"
#include "views/prepare/PrepareHeader.h"
#include "views/prepare/PrepareStepView.h"
#include "views/prepare/PrepareTabButton.h"
#include "views/settings/SettingsPane.h"
#include "views/settings/SettingsPaneRow.h"
#include "views/settings/SettingsSheet.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LudoraStand.h"
#include "WindowRenders.h"

// Every area's main states as the organiser and the hall meet them: the application as the executable builds it,
// the admin window at 1440 × 900 with its top bar, column, banners and step, the hall window at 1920 × 1080,
// each state reached through the engine and the coordinator the windows follow, then written as a render.
namespace
{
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

    // A question of the window's own, its button doing nothing.
    void confirm(const QString& title, const QString& button)
    {
        ConfirmationRequest request;
        request.title = title;
        request.message = QStringLiteral("Les lots déjà composés restent tels quels.");
        request.button = button;
        request.destructive = true;
        request.action = [] {};
        ui().setConfirmation(request);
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

    LudoraStand stand;
};

enum class Shown
{
    admin,
    hall,
    // The hall window on a 4K projector.
    hall4K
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
    s.stand.waitForWinCardsAtRest();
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
    {"frame",
     "error-over-box",
     Shown::admin,
     [](Screens& s) {
         playableLoto(s.ctl());
         s.show(GameNightStep::prepare);
         s.confirm(QStringLiteral("Passer en mode présentateur ?"), QStringLiteral("Passer"));
         s.ui().setErrorMessage(QStringLiteral("Une vérification est en cours : terminez-la d’abord."));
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
    // Step 2.
    {"prepare",
     "products-list",
     Shown::admin,
     [](Screens& s) {
         s.stockedLoto();
         s.prepareSection(PrepareSection::products);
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
    // The themes of the admin window.
    {"look",
     "villageFair",
     Shown::admin,
     [](Screens& s) {
         s.defaults().setValue(QStringLiteral("adminTheme"), QStringLiteral("villageFair"));
         s.stockedLoto();
         s.prepareSection(PrepareSection::products);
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
};

// The table, and every state of the hall window again on a 4K projector.
std::vector<ScreenState> everyState()
{
    std::vector<ScreenState> all(std::begin(states), std::end(states));
    for (const ScreenState& state : states) {
        if (state.window == Shown::hall) {
            all.push_back({state.area, state.state + "-4k", Shown::hall4K, state.setUp});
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
