#include "app/Interface.h"
#include "app/StepNavigator.h"
#include "engine/GameNightController.h"
#include "hall/HallWindow.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/LogEntry.h"
#include "model/Sponsor.h"
#include "model/UserDefaults.h"
#include "support/ScreenRender.h"
#include "views/frame/AdminView.h"
#include "views/frame/BannerStrip.h"
#include "views/frame/Banners.h"
#include "views/look/AdminButton.h"
#include "views/look/Popover.h"
#include "views/prepare/ClampedLabel.h"
#include "views/prepare/PrepareHeader.h"
#include "views/prepare/PrepareStepView.h"
#include "views/prepare/PrepareTabButton.h"
#include "views/prepare/SearchField.h"
#include "views/settings/Segmented.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "LudoraStand.h"
#include "WindowRenders.h"

namespace
{
const QString firstNumberNotice =
    QStringLiteral("Mode présentateur : le premier numéro démarre le vrai loto. Pour un test fictif, passez en mode "
                   "admin avant le premier numéro.");

struct ApplicationWindowTest : ::testing::Test
{
    ApplicationRun& run() { return stand.run(); }
    GameNightController& ctl() { return run().environment().ctl(); }
    Interface& ui() { return run().environment().interface(); }
    StepNavigator& navigator() { return run().environment().navigator(); }

    void show(GameNightStep step)
    {
        navigator().show(step);
        LudoraStand::settle();
        ASSERT_EQ(navigator().step(), step);
    }

    bool journalHas(const QString& label)
    {
        for (const LogEntry* entry : ctl().night()->sortedLog()) {
            if (entry->label() == label) {
                return true;
            }
        }
        return false;
    }

    // The welcome screen of the play step, then the real-start sheet's way to a test in admin mode.
    void rehearse(int numbers)
    {
        show(GameNightStep::play);
        LudoraStand::press(Qt::Key_Space);
        ASSERT_EQ(ui().activeSheet(), AdminSheet::realStart);
        stand.click(QStringLiteral("rehearseButton"));
        stand.activate();
        for (int i = 0; i < numbers; ++i) {
            stand.waitForDrawReady();
            LudoraStand::press(Qt::Key_Space);
        }
        ASSERT_TRUE(ctl().rehearsalRunning());
    }

    LudoraStand stand;
};
} // namespace

// The play step reached in admin mode plays for real: presenter mode comes on by itself with its notice, the
// first Space asks for the real start, and going back to the preparation before it gives admin mode back.
TEST_F(ApplicationWindowTest, ThePlayStepEntersPresenterModeAndItsFirstSpaceAsksForTheRealStart)
{
    stand.start();
    playableLoto(ctl());
    LudoraStand::settle();
    ASSERT_FALSE(ui().presenterMode());

    show(GameNightStep::play);
    EXPECT_TRUE(ui().presenterMode());
    EXPECT_EQ(ui().information(), firstNumberNotice);
    EXPECT_TRUE(stand.find<QWidget>(QStringLiteral("noticeToast")).isVisible());
    EXPECT_TRUE(journalHas(QStringLiteral("Mode présentateur")));
    EXPECT_FALSE(run().environment().defaults().boolValue(QStringLiteral("presenterMode")));
    // The render shows the window once the notice has come in and the step's layout has followed.
    LudoraStand::settle(500);
    saveScreenRender(run().adminWindow(), QStringLiteral("frame"), QStringLiteral("app-play-presenter-notice"));

    LudoraStand::press(Qt::Key_Space);
    ASSERT_EQ(ui().activeSheet(), AdminSheet::realStart);
    EXPECT_TRUE(ctl().showsWelcome());
    EXPECT_FALSE(ctl().rehearsalRunning());
    saveScreenRender(run().adminWindow(), QStringLiteral("sheets"), QStringLiteral("app-real-start"));
    LudoraStand::press(Qt::Key_Space);
    EXPECT_FALSE(ui().activeSheet());
    stand.activate();

    show(GameNightStep::prepare);
    EXPECT_FALSE(ui().presenterMode());
    EXPECT_EQ(ui().information(), QStringLiteral("Mode admin : la préparation peut être modifiée."));
    EXPECT_TRUE(journalHas(QStringLiteral("Mode admin")));
}

// Each strip is its wrapped message plus its padding, never cut, and the play controls stay whole under the
// three strips of a rehearsal.
TEST_F(ApplicationWindowTest, BannerStripsAreAsTallAsTheirMessage)
{
    stand.start();
    playableLoto(ctl());
    rehearse(2);
    for (const QSize size : {QSize(1440, 900), QSize(1920, 1080)}) {
        run().adminWindow().resize(size);
        LudoraStand::settle();
        auto& banners = *run().adminWindow().findChild<Banners*>();
        const std::vector<BannerStrip*> strips = banners.shownStrips();
        ASSERT_EQ(strips.size(), 3u) << "no password, the rehearsal, a single screen";
        int total = 0;
        for (BannerStrip* strip : strips) {
            auto* message = strip->findChild<QLabel*>();
            const int padding = strip == strips[1] ? 2 * 12 : 2 * 8;
            const int wrapped = message->heightForWidth(message->width());
            // The symbol, or the small button, stands beside a one-line message.
            int tallest = wrapped;
            for (const QWidget* part : strip->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (part != message) {
                    tallest = std::max(tallest, part->sizeHint().height());
                }
            }
            EXPECT_LE(tallest, std::max(wrapped, 22)) << message->text().toStdString();
            EXPECT_EQ(message->height(), wrapped) << message->text().toStdString();
            EXPECT_EQ(strip->height(), tallest + padding + 1) << message->text().toStdString();
            total += strip->height();
        }
        EXPECT_EQ(banners.height(), total);
        auto& controls = stand.find<QScrollArea>(QStringLiteral("playControlsScroll"));
        EXPECT_FALSE(controls.verticalScrollBar()->isVisible()) << "the play controls at " << size.width();
        saveScreenRender(
            run().adminWindow(), QStringLiteral("frame"), QStringLiteral("app-banners-rehearsal-%1").arg(size.width()));
    }
}

// A strip dismissed by a click keeps its room while the click may go on: the second press of a double click
// lands where the first did, never on a play control moved up under the pointer; the room goes right after.
TEST_F(ApplicationWindowTest, ADismissedStripKeepsItsRoomUntilTheClickIsOver)
{
    stand.start();
    playableLoto(ctl());
    show(GameNightStep::play);
    ui().setUnexpectedRestart(true);
    LudoraStand::settle();
    auto& notice = stand.find<QWidget>(QStringLiteral("resumeNotice"));
    auto& controls = stand.find<QWidget>(QStringLiteral("playControls"));
    const auto place = [&] {
        return controls.mapTo(&run().adminWindow(), QPoint());
    };
    const QPoint before = place();

    stand.clickText(QStringLiteral("bannerAction"), QStringLiteral("OK"));
    EXPECT_FALSE(notice.isVisible());
    EXPECT_EQ(place(), before) << "the controls moved under the click";
    LudoraStand::waitFor([&] { return place().y() < before.y(); }, QStringLiteral("the controls up"));
}

// The presenter clicked the hall window on the projector: the menu's keys still answer.
TEST_F(ApplicationWindowTest, MenuShortcutsAnswerWithTheHallWindowInFront)
{
    stand.start();
    playableLoto(ctl());
    show(GameNightStep::night);
    HallWindow& hall = run().hallWindow();
    hall.show();
    const auto hallInFront = [&hall] {
        hall.activateWindow();
        QApplication::setActiveWindow(&hall);
        return QTest::qWaitForWindowActive(&hall, LudoraStand::patience);
    };
    struct Case
    {
        QKeyCombination keys;
        std::function<bool()> answered;
        std::function<void()> undo;
    };
    UserDefaults& defaults = run().environment().defaults();
    const std::vector<Case> cases = {
        {Qt::CTRL | Qt::Key_L,
         [&] { return navigator().step() == GameNightStep::prepare; },
         [&] {
             navigator().show(GameNightStep::night);
         }},
        {Qt::CTRL | Qt::Key_J,
         [&] { return ui().activeSheet() == AdminSheet::log; },
         [&] {
             ui().setActiveSheet(std::nullopt);
         }},
        {Qt::CTRL | Qt::Key_Comma,
         [&] { return ui().activeSheet() == AdminSheet::settings; },
         [&] {
             ui().setActiveSheet(std::nullopt);
         }},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_S,
         [&] { return !defaults.boolValue(QStringLiteral("stepsColumnVisible")); },
         [&] {
             defaults.setValue(QStringLiteral("stepsColumnVisible"), true);
         }},
        {Qt::CTRL | Qt::Key_Q,
         [&] { return stand.quitAccepted || stand.prompts.hasOpenQuestion(); },
         [] {
         }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(hallInFront());
        QTest::keyClick(&hall, c.keys.key(), c.keys.keyboardModifiers());
        LudoraStand::settle();
        EXPECT_TRUE(c.answered()) << QKeySequence(c.keys).toString().toStdString();
        c.undo();
        LudoraStand::settle();
    }
}

// Under a rehearsal's strips on a small laptop the column is taller than its room: it scrolls with the wheel,
// with no scroll bar to cut its cards.
TEST_F(ApplicationWindowTest, ThePlayControlsScrollWithoutABar)
{
    stand.start();
    playableLoto(ctl());
    rehearse(2);
    run().adminWindow().resize(1280, 800);
    LudoraStand::settle();
    auto& controls = stand.find<QScrollArea>(QStringLiteral("playControlsScroll"));
    ASSERT_GT(controls.widget()->height(), controls.viewport()->height()) << "the rehearsal's strips take the room";
    EXPECT_FALSE(controls.verticalScrollBar()->isVisible());
    const QPoint middle = controls.viewport()->rect().center();
    QWheelEvent wheel(middle,
                      controls.viewport()->mapToGlobal(middle),
                      QPoint(),
                      QPoint(0, -120),
                      Qt::NoButton,
                      Qt::NoModifier,
                      Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(controls.viewport(), &wheel);
    EXPECT_GT(controls.verticalScrollBar()->value(), 0);
}

namespace
{
// A popover opened by `anchor`: inside the window, on the anchor's edge, every control of it within reach.
void expectPopoverInside(const QWidget& window, const QWidget& anchor, const Popover& popover, const QString& what)
{
    ASSERT_TRUE(popover.isVisible()) << what.toStdString();
    const QRect inWindow(window.mapToGlobal(QPoint(0, 0)), window.size());
    EXPECT_TRUE(inWindow.contains(popover.geometry())) << what.toStdString();
    const QRect anchorRect(anchor.mapToGlobal(QPoint(0, 0)), anchor.size());
    EXPECT_EQ(popover.opensAbove() ? popover.geometry().bottom() + 1 : popover.geometry().top() - 1,
              popover.opensAbove() ? anchorRect.top() : anchorRect.bottom())
        << what.toStdString();
    for (const QWidget* child : popover.findChildren<QWidget*>()) {
        if (!child->isVisible()) {
            continue;
        }
        const QRect shown(child->mapToGlobal(QPoint(0, 0)), child->size());
        EXPECT_TRUE(inWindow.contains(shown)) << what.toStdString() << " " << child->metaObject()->className();
    }
}
} // namespace

// The hall pill stands low in the steps column: its panel opens above it on a laptop's window, every control
// of it inside the window, its arrow on the pill's edge.
TEST_F(ApplicationWindowTest, TheHallPanelOpensInsideTheWindow)
{
    stand.start();
    playableLoto(ctl());
    show(GameNightStep::play);
    ui().startRealLoto();
    ui().drawNext();
    LudoraStand::settle();
    for (const QSize size : {QSize(1440, 900), QSize(1280, 800)}) {
        QWidget& window = run().adminWindow();
        window.resize(size);
        LudoraStand::settle();
        auto& pill = stand.find<QWidget>(QStringLiteral("hallPill"));
        QTest::mouseClick(&pill, Qt::LeftButton);
        LudoraStand::settle();
        auto* panel = pill.parentWidget()->findChild<Popover*>();
        ASSERT_TRUE(panel) << size.width();
        expectPopoverInside(window, pill, *panel, QString::number(size.width()));
        saveScreenRender(window, QStringLiteral("frame"), QStringLiteral("app-hall-panel-%1").arg(size.width()));
        panel->hide();
        LudoraStand::settle();
    }
}

// The new loto's date field stands low in its card: the calendar opens where its last week stays inside the
// window on a laptop's display.
TEST_F(ApplicationWindowTest, TheNewLotosCalendarOpensInsideTheWindow)
{
    stand.start();
    for (const QSize size : {QSize(1440, 900), QSize(1280, 800)}) {
        QWidget& window = run().adminWindow();
        window.resize(size);
        LudoraStand::settle();
        if (!stand.findShown<QWidget>(QStringLiteral("dateButton"))) {
            QTest::mouseClick(stand.find<QWidget>(QStringLiteral("newLotoButton")).findChild<QAbstractButton*>(),
                              Qt::LeftButton);
            LudoraStand::settle();
        }
        auto& dateButton = stand.find<QWidget>(QStringLiteral("dateButton"));
        stand.click(QStringLiteral("dateButton"));
        auto& calendar = stand.find<Popover>(QStringLiteral("calendarPopover"));
        expectPopoverInside(window, dateButton, calendar, QString::number(size.width()));
        saveScreenRender(window, QStringLiteral("frame"), QStringLiteral("app-calendar-%1").arg(size.width()));
        calendar.close();
        LudoraStand::settle();
    }
}

namespace
{
// The shown texts of the window and of the sheets and boxes over it (labels, buttons, fields' prompts, tooltips,
// accessible names, menu commands) in which an ordinary space stands inside guillemets, where a line may break.
QStringList guillemetsApart(QWidget& window)
{
    QStringList found;
    const auto check = [&found](const QString& text) {
        if (text.contains(QStringLiteral("« ")) || text.contains(QStringLiteral(" »"))) {
            found << text;
        }
    };
    std::vector<QWidget*> windows{&window};
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top != &window && top->isVisible()) {
            windows.push_back(top);
        }
    }
    for (QWidget* shown : windows) {
        for (const QWidget* widget : shown->findChildren<QWidget*>()) {
            if (!widget->isVisibleTo(shown)) {
                continue;
            }
            check(widget->toolTip());
            check(widget->accessibleName());
            if (const auto* label = qobject_cast<const QLabel*>(widget)) {
                check(label->text());
            } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
                check(button->text());
            } else if (const auto* field = qobject_cast<const QLineEdit*>(widget)) {
                check(field->placeholderText());
            } else if (const auto* clamped = qobject_cast<const ClampedLabel*>(widget)) {
                check(clamped->text());
            }
        }
        for (const QAction* action : shown->findChildren<QAction*>()) {
            check(action->text());
            check(action->toolTip());
        }
    }
    found.removeDuplicates();
    return found;
}
} // namespace

// French typography: « and » hold to their words in every text of the evening, from the first screen to a
// cancelled win.
TEST_F(ApplicationWindowTest, GuillemetsNeverPartFromTheirWords)
{
    stand.start();
    QWidget& window = run().adminWindow();
    const auto expectTogether = [&window](const char* where) {
        LudoraStand::settle();
        EXPECT_EQ(guillemetsApart(window).join(u'\n').toStdString(), std::string()) << where;
    };
    expectTogether("first start");
    playableLoto(ctl());
    show(GameNightStep::night);
    expectTogether("loto step");
    show(GameNightStep::prepare);
    auto& step = stand.find<PrepareStepView>(QStringLiteral("prepareStepView"));
    for (const PrepareSection section : prepareSections) {
        QTest::mouseClick(&step.header().tab(section), Qt::LeftButton);
        expectTogether("preparation tab");
    }
    show(GameNightStep::play);
    // The texts are the concern here, not the pace of the draws.
    ctl().setDrawPacing(false);
    ui().startRealLoto();
    for (int i = 0; i < 6; ++i) {
        ui().drawNext();
    }
    ui().dismissNotice();
    expectTogether("play");
    ui().startClaim();
    expectTogether("verification");
    ctl().validateWin();
    ui().startClaim();
    ctl().validateWin();
    expectTogether("two winners");
    const auto cancels = window.findChildren<QAbstractButton*>(QStringLiteral("cancelWinButton"));
    ASSERT_EQ(cancels.size(), 2);
    QTest::mouseClick(cancels.front(), Qt::LeftButton);
    expectTogether("cancelling a win");
}

// The preparation's lists on a laptop: each opens at its top, its cards keep their padding clear of the scroll
// bar, and what they hold shows whole.
TEST_F(ApplicationWindowTest, PreparationListsOpenAtTheirTop)
{
    stand.start();
    playableLoto(ctl());
    const QStringList names{QStringLiteral("Boulangerie Martin"),
                            QStringLiteral("Garage Central"),
                            QStringLiteral("Bar-Tabac du Centre-Ville"),
                            QStringLiteral("Fleurs de Lise")};
    for (int i = 0; i < names.size(); ++i) {
        ctl().addSponsor(names[i], i == 1 ? Sponsor::Role::supplier : Sponsor::Role::donor, std::nullopt);
    }
    for (int i = 0; i < 30; ++i) {
        InventoryProduct* product = ctl().addProduct();
        ctl().setProductLabel(product, QStringLiteral("Panier garni n° %1").arg(i + 1));
        ctl().setProductQuantity(product, 1);
        ctl().setProductUnitPrice(product, 4.0 + i);
        ctl().setProductDonor(product, names[i % names.size()]);
    }
    ctl().addCompleteLoto();
    ctl().save();
    for (const QSize size : {QSize(1440, 900), QSize(1280, 800)}) {
        run().adminWindow().resize(size);
        show(GameNightStep::prepare);
        auto& step = stand.find<PrepareStepView>(QStringLiteral("prepareStepView"));
        struct Tab
        {
            PrepareSection section;
            const char* list;
            const char* render;
        };
        for (const Tab& tab : {Tab{PrepareSection::partners, nullptr, "partners"},
                               Tab{PrepareSection::products, "productList", "products"},
                               Tab{PrepareSection::lots, "poolList", "lots"}}) {
            QTest::mouseClick(&step.header().tab(tab.section), Qt::LeftButton);
            LudoraStand::settle();
            if (tab.list) {
                auto& list = stand.find<QAbstractScrollArea>(QString::fromLatin1(tab.list));
                EXPECT_EQ(list.verticalScrollBar()->value(), 0) << tab.list << " at " << size.width();
            }
            // The lists of cards end clear of their bar: their cards narrow to the room left.
            for (const char* name : {"partnersList", "programScroll", "poolList"}) {
                const auto* area = step.findChild<QAbstractScrollArea*>(QString::fromLatin1(name));
                const QScrollBar* bar = area ? area->verticalScrollBar() : nullptr;
                if (!bar || !area->isVisible() || !bar->isVisible()) {
                    continue;
                }
                const auto* scroll = qobject_cast<const QScrollArea*>(area);
                const QWidget* content = scroll ? scroll->widget() : area->viewport();
                const QRect shown = scroll ? content->contentsRect().translated(content->mapTo(area, QPoint(0, 0)))
                                           : content->geometry();
                EXPECT_LE(shown.right() + 8, bar->mapTo(area, QPoint(0, 0)).x() - 1)
                    << area->objectName().toStdString() << " at " << size.width();
            }
            // A name of some twenty-five letters shows whole on a small laptop too: the logo's switch goes under
            // its texts when name, role and switch do not fit side by side.
            for (const auto* field : step.findChildren<QLineEdit*>(QStringLiteral("partnerNameEdit"))) {
                if (field->isVisible()) {
                    EXPECT_GE(field->width(), field->fontMetrics().horizontalAdvance(field->text()))
                        << field->text().toStdString() << " at " << size.width();
                }
            }
            if (tab.section == PrepareSection::lots) {
                // The bowl rule's choices show whole inside the program's column, one under the other when they
                // do not fit side by side.
                const auto& program = stand.find<QAbstractScrollArea>(QStringLiteral("programScroll"));
                const int right =
                    program.viewport()->mapTo(&run().adminWindow(), QPoint(0, 0)).x() + program.viewport()->width();
                const auto& choice = stand.find<SegmentedControl>(QStringLiteral("bowlRuleChoice"));
                int lowest = 0;
                for (const SegmentOption* option : choice.options()) {
                    EXPECT_EQ(option->height(), option->sizeHint().height()) << option->text().toStdString();
                    EXPECT_GE(option->width(), option->sizeHint().width()) << option->text().toStdString();
                    EXPECT_LE(option->mapTo(&run().adminWindow(), QPoint(option->width(), 0)).x(), right)
                        << option->text().toStdString() << " at " << size.width();
                    // The control clips what goes past its own rectangle.
                    EXPECT_TRUE(choice.rect().contains(option->geometry()))
                        << option->text().toStdString() << " at " << size.width();
                    lowest = std::max(lowest, option->mapTo(&run().adminWindow(), QPoint(0, option->height())).y());
                }
                EXPECT_TRUE(choice.parentWidget()->rect().contains(choice.geometry())) << "at " << size.width();
                // Neither an empty band under the choices nor the search field over them: it follows at the
                // column's spacing.
                const auto* search = choice.parentWidget()->parentWidget()->findChild<SearchField*>();
                ASSERT_NE(search, nullptr);
                const int gap = search->mapTo(&run().adminWindow(), QPoint(0, 0)).y() - lowest;
                EXPECT_GE(gap, 12) << "at " << size.width();
                EXPECT_LE(gap, 12 + 3 + 1) << "at " << size.width();
            }
            saveScreenRender(run().adminWindow(),
                             QStringLiteral("prepare"),
                             QStringLiteral("app-%1-%2").arg(QString::fromLatin1(tab.render)).arg(size.width()));
        }
    }
}

// A partner's name typed and confirmed with Return reads from its first letter, and the cards hold whole in the
// list on a small laptop: the role goes under a name that needs the room.
TEST_F(ApplicationWindowTest, APartnerNameReadsFromItsFirstLetter)
{
    stand.start();
    playableLoto(ctl());
    ctl().addSponsor(QStringLiteral("Garage"), Sponsor::Role::donor, std::nullopt);
    ctl().addSponsor(QStringLiteral("Fleurs de Lise"), Sponsor::Role::supplier, std::nullopt);
    ctl().save();
    for (const QSize size : {QSize(1440, 900), QSize(1280, 800)}) {
        run().adminWindow().resize(size);
        show(GameNightStep::prepare);
        auto& step = stand.find<PrepareStepView>(QStringLiteral("prepareStepView"));
        QTest::mouseClick(&step.header().tab(PrepareSection::partners), Qt::LeftButton);
        LudoraStand::settle();
        auto& field = *run().adminWindow().findChildren<QLineEdit*>(QStringLiteral("partnerNameEdit")).front();
        QTest::mouseClick(&field, Qt::LeftButton);
        QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
        LudoraStand::type(field, QStringLiteral("Boulangerie Martin"));
        LudoraStand::press(Qt::Key_Return);
        LudoraStand::settle();
        EXPECT_EQ(field.text(), QStringLiteral("Boulangerie Martin"));
        EXPECT_EQ(field.cursorPosition(), 0) << size.width();
        for (const QWidget* card : run().adminWindow().findChildren<QWidget*>(QStringLiteral("partnerCard"))) {
            const QWidget* scroll = card->parentWidget();
            while (!qobject_cast<const QScrollArea*>(scroll)) {
                scroll = scroll->parentWidget();
            }
            const QWidget* viewport = qobject_cast<const QScrollArea*>(scroll)->viewport();
            const QRect inViewport(card->mapTo(viewport, QPoint(0, 0)), card->size());
            EXPECT_LE(inViewport.right(), viewport->width() - 1) << size.width();
        }
        saveScreenRender(
            run().adminWindow(), QStringLiteral("partners"), QStringLiteral("app-name-returned-%1").arg(size.width()));
        LudoraStand::press(Qt::Key_Tab);
    }
}
