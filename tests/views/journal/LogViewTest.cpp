/*
 * Runs the journal's row model and its sheet over a real engine, from the style of a line to the
 * filter, the copy, the PDF export and the closing of the sheet. JournalStand holds the engine and
 * the interface; playedNight() plays enough to write journal lines, and open() puts a LogView in a
 * dialog. The model tests skip open() and build a LogRowsModel directly on the engine. Expected
 * rows are mostly recomputed from the night's own log by newestFirst() rather than spelled out.
 * After a change in the engine, settle() has to run before the model or the view is read.
 */
#include "views/journal/LogView.h"

#include "app/Interface.h"
#include "app/ScriptedPrompts.h"
#include "hall/ScreenManager.h"
#include "model/FrenchDates.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/LogEntry.h"
#include "model/ObjectContext.h"
#include "support/TestEnvironment.h"
#include "views/LookFixture.h"
#include "views/frame/AdminView.h"
#include "views/frame/SheetPresenter.h"
#include "views/frame/SheetRegistry.h"
#include "views/journal/LogRowsModel.h"
#include "views/stand/FrameParts.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "PlayHelpers.h"

namespace
{
// The journal sheet over the real engine on a store file and the coordinator in presenter mode (numbers
// drawn count for real), in a window-modal dialog as the admin window opens it.
struct JournalStand
{
    // The comma expression stores presenterMode before it yields the engine, so the setting is
    // already in the defaults when the Interface constructor runs. The inner parentheses keep the
    // pair a single argument.
    JournalStand()
        : h(EngineHarness::StoreKind::file)
        , screens(h.scheduler())
        , interface((f.defaults.setValue(QStringLiteral("presenterMode"), true), h.engine()),
                    screens,
                    f.defaults,
                    h.scheduler(),
                    prompts)
    {}

    // Two games, three numbers in the first, then one in the second.
    GameNight* playedNight()
    {
        // Three games are set up and two are played. The third gets no line in the journal, and
        // the filter tests rely on that for their empty case.
        GameNight* night = startNight(h, 3);
        drawByHand(h, {17, 42, 5});
        h.engine().advanceGame(true);
        // A welcome may come up with the next game. It is ended first so that the following number
        // is drawn in play.
        if (h.engine().showsWelcome()) {
            h.engine().endWelcome();
        }
        drawByHand(h, {60});
        return night;
    }

    // The sheet's layout makes the view a child of the dialog, so the raw view pointer lives only
    // as long as the sheet. A second call would replace both.
    LogView& open()
    {
        sheet = std::make_unique<QDialog>();
        f.look.applyTo(*sheet);
        // As the admin window paints its sheets.
        sheet->setAutoFillBackground(true);
        // Starting from the sheet's own palette changes the window colour alone and keeps the
        // other roles set by the look.
        QPalette surface = sheet->palette();
        surface.setColor(QPalette::Window, f.look.theme().surface);
        sheet->setPalette(surface);
        // Without margins the dialog adds nothing around the view, which the check on the view's
        // exact size depends on.
        auto* layout = new QVBoxLayout(sheet.get());
        layout->setContentsMargins(0, 0, 0, 0);
        view = new LogView(f.look, interface, *sheet);
        layout->addWidget(view);
        sheet->open();
        settle();
        return *view;
    }

    // Handling one event can queue others, such as a refresh that then asks for a new layout.
    // Several passes let such follow-ups run before a test reads the result.
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
        }
    }

    // Reads the display role of the rows in model order, through the same index and data calls a
    // list view makes.
    std::vector<QString> labels(const LogRowsModel& model) const
    {
        std::vector<QString> shown;
        for (int row = 0; row < model.rowCount(); ++row) {
            shown.push_back(model.index(row).data().toString());
        }
        return shown;
    }

    // The order of these members matters. The interface is built from the look fixture's defaults,
    // the engine, the screens and the prompts, so they come before it. Destruction runs the other
    // way: the sheet goes first, while all that its view refers to still exists.
    LookFixture f;
    EngineHarness h;
    ScreenManager screens;
    ScriptedPrompts prompts;
    Interface interface;
    std::unique_ptr<QDialog> sheet;
    LogView* view = nullptr;
};

// The journal's labels, newest first, of the lines for which `keep` holds.
std::vector<QString> newestFirst(const GameNight& night, const std::function<bool(const LogEntry&)>& keep)
{
    std::vector<QString> labels;
    // sortedLog() runs from the oldest line to the newest, so walking it backwards gives the order
    // the sheet shows.
    const std::vector<LogEntry*> log = night.sortedLog();
    for (auto entry = log.rbegin(); entry != log.rend(); ++entry) {
        if (keep(**entry)) {
            labels.push_back((*entry)->label());
        }
    }
    return labels;
}
} // namespace

TEST(LogViewTest, TheStyleOfALineFollowsItsKind)
{
    struct Case
    {
        const char* kind;
        AdminWeight weight;
        // A pointer to a theme member, not a colour: the comparison says which entry of the theme
        // is used, whatever its value, and tells apart two entries that happen to share a colour.
        QColor AdminTheme::*colour;
    };
    // The kind is matched as a whole: gameEnded is semibold while gameNightEnded stays regular. A
    // kind the style does not know, such as somethingNew, falls back to regular ink instead of
    // failing.
    const Case cases[] = {
        {"gameStarted", AdminWeight::semibold, &AdminTheme::ink},
        {"validation", AdminWeight::semibold, &AdminTheme::ink},
        {"targetClosed", AdminWeight::semibold, &AdminTheme::ink},
        {"gameEnded", AdminWeight::semibold, &AdminTheme::ink},
        {"winCancelled", AdminWeight::semibold, &AdminTheme::alert},
        {"reopened", AdminWeight::semibold, &AdminTheme::alert},
        {"draw", AdminWeight::regular, &AdminTheme::ink},
        {"gameNightEnded", AdminWeight::regular, &AdminTheme::ink},
        {"claim", AdminWeight::regular, &AdminTheme::ink},
        {"somethingNew", AdminWeight::regular, &AdminTheme::ink},
        {"", AdminWeight::regular, &AdminTheme::ink},
    };
    for (const Case& c : cases) {
        const LogLineStyle style = logLineStyle(QString::fromLatin1(c.kind));
        EXPECT_EQ(style.weight, c.weight) << c.kind;
        EXPECT_TRUE(style.colour == c.colour) << c.kind;
    }
}

TEST(LogViewTest, RowsAreTheJournalNewestFirstAndFollowTheEngine)
{
    JournalStand stand;
    GameNight* night = stand.playedNight();
    LogRowsModel model(stand.h.engine());
    // The tester listens to the model's signals and aborts on an inconsistent insertion, removal
    // or reset. Created right after the model, it watches the changes that follow.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    EXPECT_EQ(stand.labels(model), newestFirst(*night, [](const LogEntry&) { return true; }));
    EXPECT_EQ(model.countText(), QString::number(night->log().size()) + QStringLiteral(" événements · non modifiable"));
    // The creation line names no game: no game column for it.
    const QModelIndex oldest = model.index(model.rowCount() - 1);
    EXPECT_EQ(oldest.data(LogRowsModel::kindRole).toString(), QStringLiteral("gameNightCreated"));
    EXPECT_FALSE(oldest.data(LogRowsModel::gameRole).isValid());
    // The last number of playedNight() was drawn in the second game, so the top row carries that
    // game's short name.
    EXPECT_EQ(model.index(0).data(LogRowsModel::gameRole).toString(), QStringLiteral("P2"));
    EXPECT_EQ(model.index(0).data(LogRowsModel::timeRole).toString(),
              frenchTimeWithSeconds(night->sortedLog().back()->timestamp()));

    // A number drawn meanwhile comes on top; the rows below stay.
    const QString previousTop = model.index(0).data().toString();
    // The old top row must end up at index 1 exactly, so the draw has to add one line and no more,
    // and must not reorder what was there.
    drawByHand(stand.h, {61});
    stand.settle();
    EXPECT_EQ(model.index(0).data().toString(), night->sortedLog().back()->label());
    EXPECT_EQ(model.index(1).data().toString(), previousTop);
}

TEST(LogViewTest, AChosenGameNarrowsTheRowsAndDropsTheGameColumn)
{
    JournalStand stand;
    GameNight* night = stand.playedNight();
    LogRowsModel model(stand.h.engine());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const std::vector<Game*> games = night->sortedGames();

    // The first two games have lines and the third has none, so the last pass expects an empty
    // list and its row loop does not run. The filter stays on that third game for the count below.
    for (const Game* game : {games.at(0), games.at(1), games.at(2)}) {
        model.setFilter(game->id());
        const std::vector<QString> expected =
            newestFirst(*night, [game](const LogEntry& entry) { return entry.gameID() == game->id(); });
        EXPECT_EQ(stand.labels(model), expected) << game->label().toStdString();
        // Once one game is chosen, its name would be the same on each row, so the model gives no
        // value for it.
        for (int row = 0; row < model.rowCount(); ++row) {
            EXPECT_FALSE(model.index(row).data(LogRowsModel::gameRole).isValid());
        }
    }
    // The third game named by no line: nothing, in the singular.
    EXPECT_EQ(model.countText(), QStringLiteral("0 événement · non modifiable"));
    // No value means no filter: the rows of the whole journal return, including the lines that
    // name no game.
    model.setFilter(std::nullopt);
    EXPECT_EQ(model.rowCount(), int(night->log().size()));
}

TEST(LogViewTest, TheCountKeepsTheSingularUpToOne)
{
    JournalStand stand;
    GameNight* night = stand.playedNight();
    const std::vector<Game*> games = night->sortedGames();
    ObjectContext& context = stand.h.context();
    // Lines for the third game written by hand, as an imported journal could hold them.
    auto line = [&](const QString& label) {
        // The counter moves first and the entry takes the new value, so each line gets its own
        // number and sorts after the ones before it.
        night->setLogCounter(night->logCounter() + 1);
        night->appendLog(
            context.make<LogEntry>(LogEventKind::draw, label, night->logCounter(), games.at(2), stand.h.clock().now()));
        // The save, followed by settle() in the loop below, is what comes between the new line and
        // the reading of the count.
        stand.h.engine().save();
    };
    LogRowsModel model(stand.h.engine());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The filter is set while the third game still has no line, so the count starts from 0 and
    // grows only by the lines added below.
    model.setFilter(games.at(2)->id());
    const QString expected[] = {QStringLiteral("0 événement · non modifiable"),
                                QStringLiteral("1 événement · non modifiable"),
                                QStringLiteral("2 événements · non modifiable")};
    // The first pass adds nothing and reads 0. The next two add one line each, which takes the
    // text from the singular at 1 to the plural at 2.
    for (int count = 0; count < 3; ++count) {
        if (count > 0) {
            line(QStringLiteral("Ligne %1").arg(count));
            stand.settle();
        }
        EXPECT_EQ(model.countText(), expected[count]);
    }
}

TEST(LogViewTest, TheFilterOffersTheGamesTheJournalNamesInProgramOrder)
{
    JournalStand stand;
    GameNight* night = startNight(stand.h, 3);
    const std::vector<Game*> games = night->sortedGames();
    ObjectContext& context = stand.h.context();
    // The third game's line comes first in the journal; the second game is named by none.
    for (Game* game : {games.at(2), games.at(0)}) {
        night->setLogCounter(night->logCounter() + 1);
        night->appendLog(context.make<LogEntry>(
            LogEventKind::program, QStringLiteral("Programme"), night->logCounter(), game, stand.h.clock().now()));
    }
    stand.h.engine().save();
    // The log names the third game before the first, yet the result follows the program: first,
    // then third. The second game is left out because no line names it.
    EXPECT_EQ(logFilterGames(*night), (std::vector<Game*>{games.at(0), games.at(2)}));

    LogView& view = stand.open();
    QComboBox* filter = view.filterBox();
    // Three entries: the one for all the games, then the two games named by the journal.
    ASSERT_EQ(filter->count(), 3);
    EXPECT_EQ(filter->itemText(0), QStringLiteral("Toutes les parties"));
    EXPECT_EQ(filter->itemText(1), games.at(0)->label());
    EXPECT_EQ(filter->itemText(2), games.at(2)->label());
}

TEST(LogViewTest, TheSheetShowsTheJournalAndFollowsTheEngine)
{
    JournalStand stand;
    GameNight* night = stand.playedNight();
    LogView& view = stand.open();
    EXPECT_EQ(view.size(), QSize(760, 620));
    EXPECT_FALSE(view.emptyView()->isVisible());
    EXPECT_TRUE(view.exportButton()->isEnabled());
    EXPECT_EQ(view.countLabel()->text(), view.model().countText());
    // The entry for all the games takes index 0, so the second game of the program is found at
    // index 2. The third game, which has no line, is not offered.
    ASSERT_EQ(view.filterBox()->count(), 3);
    EXPECT_EQ(view.filterBox()->itemText(2), night->sortedGames().at(1)->label());

    drawByHand(stand.h, {61});
    stand.settle();
    EXPECT_EQ(view.list()->model()->index(0, 0).data().toString(), night->sortedLog().back()->label());
    EXPECT_EQ(view.countLabel()->text(), view.model().countText());

    // Choosing the second game leaves its lines alone.
    view.filterBox()->setCurrentIndex(2);
    // QComboBox emits activated for a choice made by the user, not for setCurrentIndex(), so the
    // test sends the signal itself after moving the index.
    emit view.filterBox()->activated(2);
    stand.settle();
    const Game* second = night->sortedGames().at(1);
    EXPECT_EQ(view.model().filter(), second->id());
    EXPECT_EQ(view.model().rowCount(),
              int(newestFirst(*night, [second](const LogEntry& e) { return e.gameID() == second->id(); }).size()));

    // Selected lines copy as text, in list order.
    view.list()->selectionModel()->select(QItemSelection(view.model().index(0), view.model().index(1)),
                                          QItemSelectionModel::Select);
    // The copy shortcut is sent to the list, which is given the focus first, as it would have when
    // someone selects lines in it.
    view.list()->setFocus();
    QTest::keyClick(view.list(), Qt::Key_C, Qt::ControlModifier);
    // Each copied line is the time, a tab and the label, with a line feed between lines. Two
    // selected rows therefore split into two strings, the newest first.
    const QStringList copied = QApplication::clipboard()->text().split(u'\n');
    ASSERT_EQ(copied.size(), 2);
    EXPECT_EQ(copied.at(0),
              frenchTimeWithSeconds(night->sortedLog().back()->timestamp()) + u'\t' +
                  night->sortedLog().back()->label());
}

TEST(LogViewTest, WithoutAnOpenLotoTheJournalIsEmptyAndCannotBeExported)
{
    JournalStand stand;
    // No night was started on this stand, so the sheet has to cope with an engine without a loto.
    // The filter then holds its entry for all the games and nothing else.
    LogView& view = stand.open();
    EXPECT_TRUE(view.emptyView()->isVisible());
    EXPECT_EQ(view.emptyView()->findChild<QLabel*>(QStringLiteral("emptyTitle"))->text(),
              QStringLiteral("Journal vide"));
    EXPECT_EQ(view.countLabel()->text(), QStringLiteral("0 événement · non modifiable"));
    EXPECT_FALSE(view.exportButton()->isEnabled());
    EXPECT_EQ(view.filterBox()->count(), 1);

    // A finalized loto is no longer the journal's.
    JournalStand closed;
    GameNight* night = closed.playedNight();
    // The night is closed before it is finalized. Its lines still exist afterwards, but the sheet
    // shows the journal of the loto in progress and so comes up empty.
    closed.h.engine().closeNight();
    closed.h.engine().finalizeNight();
    ASSERT_TRUE(night->finalized());
    LogView& finalized = closed.open();
    EXPECT_TRUE(finalized.emptyView()->isVisible());
    EXPECT_FALSE(finalized.exportButton()->isEnabled());
    EXPECT_EQ(finalized.filterBox()->count(), 1);
}

TEST(LogViewTest, ExportingSavesThePdfAndKeepsTheSheetOpen)
{
    JournalStand stand;
    GameNight* night = stand.playedNight();
    LogView& view = stand.open();
    QTest::mouseClick(view.exportButton(), Qt::LeftButton);
    // The scripted prompts stand in for the system's file dialog: the click leaves a request open,
    // and pick() answers it with the path.
    ASSERT_TRUE(stand.prompts.hasOpenPanel());
    const QString path = TestEnvironment::root() + QStringLiteral("/journal.pdf");
    stand.prompts.pick(path);
    ASSERT_TRUE(QFileInfo(path).isFile());
    QProcess text;
    // pdftotext has to be installed on the machine running the test. The dash sends the text to
    // standard output, and if the program cannot start, the output is empty and the search below
    // fails.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-q"), path, QStringLiteral("-")});
    text.waitForFinished();
    // The label looked for is that of the oldest line, at the far end of the journal from what the
    // sheet shows at the top.
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains(night->sortedLog().front()->label()));
    EXPECT_TRUE(stand.sheet->isVisible());
}

TEST(LogViewTest, FermerAndEscapeCloseTheCoordinatorsSheet)
{
    // Each way of closing gets its own stand and window, so the second pass does not start from
    // what the first one left behind.
    for (const bool escape : {false, true}) {
        JournalStand stand;
        stand.playedNight();
        SheetRegistry registry;
        registry.set(AdminSheet::log, LogView::content(stand.f.look, stand.interface));
        AdminView window({stand.f.look,
                          stand.interface,
                          stand.h.engine(),
                          stand.screens,
                          stand.f.defaults,
                          registry,
                          {[] { return StepSource::Step::play; },
                           [] { return nullptr; },
                           [] {
                               return false;
                           }}},
                         placeholderParts(stand.f.look),
                         false);
        window.resize(1440, 900);
        window.show();
        // The sheet is not opened directly. Setting it in the interface makes the window look up
        // its content in the registry and show the dialog, which exists once events have run.
        stand.interface.setActiveSheet(AdminSheet::log);
        stand.settle();
        QDialog* sheet = window.coordinatorSheet().sheet();
        ASSERT_NE(sheet, nullptr);
        auto* view = sheet->findChild<LogView*>();
        ASSERT_NE(view, nullptr);
        // The key goes to the list, not to the dialog, so Escape must get through the list to
        // close the sheet.
        if (escape) {
            QTest::keyClick(view->list(), Qt::Key_Escape);
        } else {
            QTest::mouseClick(view->closeButton(), Qt::LeftButton);
        }
        stand.settle();
        // Both sides must agree that the sheet is gone: the window no longer holds a dialog, and
        // the interface no longer names an active sheet.
        EXPECT_EQ(window.coordinatorSheet().sheet(), nullptr) << escape;
        EXPECT_FALSE(stand.interface.activeSheet()) << escape;
    }
}
