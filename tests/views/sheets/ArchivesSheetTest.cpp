/*
 * Drives the archives sheet from the outside: lotos are made through the coordinator, the sheet is
 * opened, and the tests then read the list's rows, the selected row and the detail pane. Two
 * selections are told apart throughout. One belongs to the open sheet and follows clicks; the
 * other is stored in the ui coordinator, is read on opening, and is filled in with the newest loto
 * when it is empty and there are lotos. Both are ids, so they hold while rows move and even once
 * their loto is deleted. The last fixture works on a file store instead, to count how many lotos
 * are read into memory.
 */
#include "views/sheets/ArchivesSheet.h"

#include "model/GameNight.h"
#include "model/ObjectContext.h"
#include "views/frame/AdminView.h"
#include "views/frame/BoxStack.h"
#include "views/frame/MessageBox.h"
#include "views/frame/NavigatorSteps.h"
#include "views/frame/SheetRegistry.h"
#include "views/look/AdminButton.h"
#include "views/sheets/ArchivedNightsModel.h"
#include "views/sheets/GameNightRecap.h"
#include "views/sheets/RecapTexts.h"
#include "views/stand/FrameParts.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QListView>
#include <QStackedWidget>

#include <gtest/gtest.h>
#include <map>

#include "CoordinatorFixture.h"
#include "SheetStand.h"

namespace
{
// The three loto pointers stay null until threeLotos() has run. The test on an empty store relies
// on not calling it.
class ArchivesSheetTest : public ::testing::Test, public SheetStand
{
protected:
    // Lotos of 9 November 2024 (closed), 14 December 2024 (imported) and 18 January 2025 (the open one, with
    // the complete program of three parts and fifteen games), created oldest first.
    void threeLotos()
    {
        // Oldest first matters: the list must show the reverse, so a model that kept the order of
        // creation would fail the title checks.
        november = night(QStringLiteral("Loto d’automne"), QDate(2024, 11, 9));
        november->setStatusRaw(QStringLiteral("closed"));
        december = night(QStringLiteral("Loto de Noël"), QDate(2024, 12, 14));
        december->setImported(true);
        january = night(QStringLiteral("Loto des rois"), QDate(2025, 1, 18));
        // The program goes to the loto created last, so january gets the fifteen games and the two
        // others stay at none. The count checks on rows 0 and 2 rest on this.
        ctl().addCompleteLoto();
        ctl().save();
    }

    // Venue and hour are the same for each loto made here, which leaves the day alone to decide
    // the order of the rows.
    GameNight* night(const QString& title, const QDate& day)
    {
        return ctl().createNight(title, QStringLiteral("Salle des fêtes"), QDateTime(day, QTime(20, 30)), false);
    }

    QListView* list() const { return find<QListView>("nightList"); }
    // Reads the display text through the model attached to the view, so it tells what the list
    // shows from top to bottom.
    QStringList titles() const
    {
        QStringList shown;
        for (int row = 0; row < list()->model()->rowCount(); ++row) {
            shown.append(list()->model()->index(row, 0).data().toString());
        }
        return shown;
    }
    // Gives a null string when no row is selected; the tests compare with QString() to say that
    // the selection matches no row.
    QString selectedTitle() const
    {
        const QModelIndexList selected = list()->selectionModel()->selectedIndexes();
        return selected.isEmpty() ? QString() : selected.front().data().toString();
    }
    // The detail is a stack of pages, and the page in front is recognised by its object name.
    bool showsEmptyState() const
    {
        return find<QStackedWidget>("nightDetail")->currentWidget()->objectName() == QStringLiteral("emptyState");
    }
    // visualRect() answers in viewport coordinates, so the click is sent to the viewport and not
    // to the list. The row must be scrolled into view, or the point would fall outside what can be
    // clicked.
    void click(int row)
    {
        const QRect box = list()->visualRect(list()->model()->index(row, 0));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, box.center());
        settle();
    }

    GameNight* november = nullptr;
    GameNight* december = nullptr;
    GameNight* january = nullptr;
};
} // namespace

TEST_F(ArchivesSheetTest, ListsEveryLotoNewestFirstAndSelectsTheNewestOnTheFirstOpening)
{
    threeLotos();
    ArchivesSheet& sheet = open<ArchivesSheet>(AdminSheet::archives);
    // From here on the tester watches the model's signals and aborts the run at the first
    // inconsistent one, even where no expectation looks.
    QAbstractItemModelTester tester(&sheet.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(sheet.size(), QSize(940, 620));
    EXPECT_EQ(titles(),
              (QStringList{
                  QStringLiteral("Loto des rois"), QStringLiteral("Loto de Noël"), QStringLiteral("Loto d’automne")}));
    EXPECT_EQ(selectedTitle(), QStringLiteral("Loto des rois"));
    // Nothing was stored before, so the opening itself stores the newest loto. This is the value
    // that the second opening below finds again.
    EXPECT_EQ(ui().archivesSelection(), january->id());
    ASSERT_TRUE(sheet.recap());
    EXPECT_EQ(text("recapTitleLabel"), QStringLiteral("Loto des rois"));

    // Asks the sheet's model directly, since status, count and import mark are roles of their own
    // and not part of the display text.
    const auto row = [&sheet](int r, ArchivedNightsModel::Role role) {
        return sheet.model().index(r, 0).data(role);
    };
    EXPECT_EQ(row(0, ArchivedNightsModel::dateRole).toString(), QStringLiteral("samedi 18 janvier 2025"));
    EXPECT_EQ(row(0, ArchivedNightsModel::statusRole).toString(), QStringLiteral("ouverte"));
    EXPECT_EQ(row(0, ArchivedNightsModel::gameCountRole).toString(), QStringLiteral("15 partie(s)"));
    EXPECT_TRUE(row(1, ArchivedNightsModel::importedRole).toBool());
    EXPECT_FALSE(row(0, ArchivedNightsModel::importedRole).toBool());
    EXPECT_EQ(row(2, ArchivedNightsModel::statusRole).toString(), QStringLiteral("clôturée"));
    EXPECT_EQ(row(2, ArchivedNightsModel::gameCountRole).toString(), QStringLiteral("0 partie(s)"));

    // A click selects here only; the next opening selects what the first one stored.
    click(1);
    EXPECT_EQ(sheet.selection(), december->id());
    EXPECT_EQ(text("recapTitleLabel"), QStringLiteral("Loto de Noël"));
    EXPECT_EQ(ui().archivesSelection(), january->id());
    find<AdminButton>("closeButton")->click();
    EXPECT_FALSE(ui().activeSheet());

    open<ArchivesSheet>(AdminSheet::archives);
    EXPECT_EQ(selectedTitle(), QStringLiteral("Loto des rois"));
}

TEST_F(ArchivesSheetTest, FollowsLotosCreatedAndDeletedWhileOpenAndKeepsTheSelectionById)
{
    threeLotos();
    // Stored before the opening, so the sheet starts on row 1 instead of falling back to the
    // newest loto.
    ui().setArchivesSelection(december->id());
    ArchivesSheet& sheet = open<ArchivesSheet>(AdminSheet::archives);
    QAbstractItemModelTester tester(&sheet.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(selectedTitle(), QStringLiteral("Loto de Noël"));

    // 12 April 2025 is later than the three other dates, so the new row goes in at the top and
    // pushes december from row 1 to row 2. A selection kept by row number would now point at
    // january.
    ctl().createNight(QStringLiteral("Loto de printemps"),
                      QStringLiteral("Salle des fêtes"),
                      QDateTime(QDate(2025, 4, 12), QTime(20, 0)),
                      false);
    settle();
    EXPECT_EQ(titles().front(), QStringLiteral("Loto de printemps"));
    EXPECT_EQ(selectedTitle(), QStringLiteral("Loto de Noël"));
    // A date moved past another loto moves its row; the selection goes with it.
    december->setDate(QDateTime(QDate(2025, 2, 1), QTime(20, 0)));
    ctl().save();
    settle();
    // The order is now 12 April, 1 February, 18 January, 9 November, which puts december at index
    // 1.
    EXPECT_EQ(titles()[1], QStringLiteral("Loto de Noël"));
    EXPECT_EQ(selectedTitle(), QStringLiteral("Loto de Noël"));

    // The id is copied first because the object must not be used once deleteNight() has run.
    const QUuid decemberId = december->id();
    ctl().deleteNight(december, false);
    settle();
    // Three lotos plus the one created above, less the one deleted.
    EXPECT_EQ(titles().size(), 3);
    // The loto is gone but stays the selection: the detail says to choose another.
    EXPECT_EQ(sheet.selection(), decemberId);
    EXPECT_TRUE(showsEmptyState());
    EXPECT_FALSE(sheet.recap());
    EXPECT_EQ(selectedTitle(), QString());
}

TEST_F(ArchivesSheetTest, AnUnknownStoredLotoAndAnEmptyStoreShowTheEmptyState)
{
    threeLotos();
    // A fresh random id matches none of the three lotos, as if the stored one had been deleted
    // since.
    const QUuid gone = QUuid::createUuid();
    ui().setArchivesSelection(gone);
    ArchivesSheet& sheet = open<ArchivesSheet>(AdminSheet::archives);
    EXPECT_EQ(sheet.selection(), gone);
    EXPECT_TRUE(showsEmptyState());
    EXPECT_EQ(selectedTitle(), QString());
    // Row 2 is the oldest loto. An unknown selection doesn't block the list: a click replaces it
    // in the sheet, while the stored id stays as it was.
    click(2);
    EXPECT_EQ(text("recapTitleLabel"), QStringLiteral("Loto d’automne"));
    EXPECT_EQ(ui().archivesSelection(), gone);
}

TEST_F(ArchivesSheetTest, AnEmptyStoreListsNothingAndEscapeCloses)
{
    ArchivesSheet& sheet = open<ArchivesSheet>(AdminSheet::archives);
    EXPECT_EQ(sheet.model().rowCount(), 0);
    EXPECT_FALSE(sheet.selection());
    // With no loto to fall back on, the opening stores nothing, so the selection stays empty
    // rather than holding a null id.
    EXPECT_FALSE(ui().archivesSelection());
    EXPECT_TRUE(showsEmptyState());
    EXPECT_EQ(text("emptyTitleLabel"), QStringLiteral("Choisissez une soirée"));
    press(Qt::Key_Escape);
    EXPECT_FALSE(ui().activeSheet());
}

TEST_F(ArchivesSheetTest, AFailedExportShowsItsBoxOverTheArchivesSheet)
{
    threeLotos();
    // A whole AdminView is built here because the message boxes belong to it. The registry tells
    // it which content to put in the archives sheet.
    SheetRegistry registry;
    registry.set(AdminSheet::archives, ArchivesSheet::content(look, ui()));
    AdminView view(
        {look, ui(), ctl(), screens, defaults, registry, navigatorSteps(navigator)}, placeholderParts(look), false);
    look.applyTo(view);
    view.resize(1440, 900);
    view.show();
    settle();
    ui().setActiveSheet(AdminSheet::archives);
    QDialog* shown = view.coordinatorSheet().sheet();
    ASSERT_TRUE(shown);
    auto* archives = shown->findChild<ArchivesSheet*>();
    ASSERT_TRUE(archives && archives->recap());

    TempFolder folder;
    // A plain file stands where the export needs a folder. A path such as notes.txt/recap.pdf
    // can't be created under it, whatever the rights of the user running the test.
    const QString plainFile = folder.filePath(QStringLiteral("notes.txt"));
    QFile file(plainFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The export takes two steps: this call asks for a path, and the answer given by pick() sets
    // off the writing, which then fails.
    archives->recap()->exportSummary();
    prompts.pick(plainFile + QStringLiteral("/recap.pdf"));
    settle();
    ASSERT_TRUE(ui().errorMessage());
    EXPECT_TRUE(ui().errorMessage()->startsWith(QStringLiteral("Échec de l’export : ")));
    // The box must hang on the open sheet's dialog and not on the window behind it, and the
    // failure must leave the sheet open.
    EXPECT_EQ(view.boxes().errorBox().host(), shown);
    EXPECT_TRUE(view.boxes().errorBox().isVisible());
    EXPECT_EQ(ui().activeSheet(), AdminSheet::archives);
}

namespace
{
// A file store is needed because the test restarts the harness and expects to find the lotos
// again.
class ArchivesOverAStoreTest : public CoordinatorFixture
{
protected:
    ArchivesOverAStoreTest()
        : CoordinatorFixture(EngineHarness::StoreKind::file)
    {}
};
} // namespace

// Over a store of many lotos read back from its file, the list shows every loto with its count of games and
// reads none of them in; the recap of a past loto reads that loto in while it shows it, and lets it go after.
TEST_F(ArchivesOverAStoreTest, TheListReadsNoLotoInAndARecapHoldsItsLotoWhileShown)
{
    h.writePastLotos(30);
    // What each loto should show is noted before the restart, while going through all of them is
    // still allowed to read them in. Later comparisons then set the file's content against these
    // notes.
    std::map<QUuid, RecapTexts> recaps;
    std::map<QUuid, QString> gameCounts;
    for (const GameNight* night : h.context().fetch<GameNight>()) {
        recaps[night->id()] = recapTexts(*night);
        gameCounts[night->id()] = QString::number(night->games().size()) + QStringLiteral(" partie(s)");
    }
    h.restart();
    ASSERT_NE(ctl().night(), nullptr);
    // Only the current loto is in memory after the restart; this is the base that the counts below
    // are measured from.
    EXPECT_EQ(h.lotosReadIn(), 1);

    ArchivedNightsModel model(ctl().context());
    ASSERT_EQ(model.rowCount(), 30);
    for (int row = 0; row < model.rowCount(); ++row) {
        EXPECT_EQ(model.index(row, 0).data(ArchivedNightsModel::gameCountRole).toString(), gameCounts[model.idAt(row)]);
    }
    // Still one after asking thirty rows for their count of games, so the counts come without
    // reading the lotos in.
    EXPECT_EQ(h.lotosReadIn(), 1);

    // The current loto is already in memory and would not move the counter, so another one is
    // taken: row 1 if row 0 is the current loto, row 0 otherwise.
    const QUuid shown = model.idAt(0) == ctl().night()->id() ? model.idAt(1) : model.idAt(0);
    AdminThemed look{defaults};
    // Held by pointer so that the recap can be destroyed in the middle of the test, which is what
    // must let its loto go.
    auto recap = std::make_unique<GameNightRecap>(look, ui(), shown);
    QCoreApplication::processEvents();
    EXPECT_TRUE(recap->texts() == recaps[shown]);
    // The current loto plus the one shown; the count falls back to one after the reset.
    EXPECT_EQ(h.lotosReadIn(), 2);
    recap.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(h.lotosReadIn(), 1);
}
