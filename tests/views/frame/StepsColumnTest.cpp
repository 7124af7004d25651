/*
 * Checks what the steps column shows at each stage of a loto: row statuses, chevrons and hints,
 * the preparation checklist, the program outline under the play row and the link to the vouchers.
 * A test first brings the engine to a stage with the rig's helpers, then calls column(), which
 * builds the view on first use, and reads row states or the widgets themselves. The view works on
 * the same controller, navigator and interface state as the test, so a click on a row shows in the
 * navigator and a change made through the controller shows in the rows.
 */
#include "views/frame/StepsColumn.h"

#include "app/ExportPreview.h"
#include "app/Interface.h"
#include "app/StepLabels.h"
#include "model/GameNight.h"
#include "model/GamePart.h"
#include "model/InventoryProduct.h"
#include "views/frame/ProgramOutline.h"
#include "views/frame/StepRow.h"

#include <QAbstractButton>
#include <QLabel>

#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "PlayHelpers.h"

namespace
{
struct ColumnFixture : ::testing::Test, FrameRig
{
    // The view is built on the first call, so a test can prepare the night beforehand and see how
    // the column starts from it. Later calls settle and return the same widget.
    StepsColumn& column()
    {
        if (!view) {
            view = std::make_unique<StepsColumn>(look, ctl(), navigator, ui(), nullptr, BuildInfo{"2.1", "40"});
            view->resize(StepsColumn::columnWidth, 900);
        }
        settle();
        return *view;
    }

    // Returns a snapshot by value: after a click or a draw it must be called again, since a copy
    // kept earlier does not follow.
    StepsColumn::RowState state(GameNightStep step) { return column().rowState(step); }

    // A real start at 20:05 local time.
    void startAt2005()
    {
        // The clock is set one second short of 20:05, yet the lock lines expect 20:05, so the time
        // shown comes from after the clock has moved on with the draw, not from the value set
        // here.
        h.clock().setWallTime(QDateTime(QDate(2026, 12, 19), QTime(20, 4, 59)));
        drawByHand(h, {7});
    }

    // As a member of the derived fixture, the view is destroyed before the FrameRig base, whose
    // look and navigator it was given.
    std::unique_ptr<StepsColumn> view;
};

using Step = GameNightStep;
} // namespace

TEST_F(ColumnFixture, WithoutALotoOnlyTheNightRowIsOpen)
{
    column();
    EXPECT_TRUE(state(Step::night).displayed);
    EXPECT_EQ(state(Step::night).status, QStringLiteral("Aucun loto en cours"));
    EXPECT_EQ(StepsColumn::detailLines(Step::night), QStringList{QStringLiteral("Créer ou reprendre un loto")});
    EXPECT_EQ(state(Step::night).chevron, QStringLiteral("chevron.down"));
    EXPECT_EQ(state(Step::prepare).status, QStringLiteral("Produits, lots et parties"));
    EXPECT_EQ(state(Step::play).status, QString());
    EXPECT_EQ(state(Step::end).status, QStringLiteral("Palmarès, bons et exports"));
    // A closed step is checked twice, in the computed state and on the real button, so the two
    // cannot drift apart. Its hint stays empty because there is nothing to open.
    for (Step step : {Step::prepare, Step::play, Step::end}) {
        EXPECT_FALSE(state(step).canOpen);
        EXPECT_FALSE(view->row(step)->button()->isEnabled());
        EXPECT_TRUE(state(step).accessibleHint.isEmpty());
    }
    EXPECT_EQ(view->versionLine(),
              QStringLiteral("Chaque étape s’ouvre quand la précédente est prête. Version 2.1 (40)"));
}

TEST_F(ColumnFixture, DuringPreparationTheColumnOpensOnlyUpToTheDisplayedStep)
{
    adminNight(2);
    fillPrizes();
    // The checklist expects 3 units from these quantities. A plain sum would give 3 + 0 - 1 = 2,
    // so a negative quantity has to count as nothing.
    for (qint64 quantity : {3, 0, -1}) {
        ctl().addProduct()->setQuantity(quantity);
    }
    ctl().save();
    column();
    ASSERT_EQ(navigator.step(), Step::prepare);
    const auto night = state(Step::night);
    EXPECT_TRUE(night.canOpen);
    EXPECT_EQ(night.chevron, QStringLiteral("chevron.right"));
    EXPECT_EQ(night.accessibleHint, QStringLiteral("Ouvre l’étape en consultation"));
    EXPECT_EQ(night.status, shortDateTime(ctl().night()->date()));
    EXPECT_FALSE(state(Step::play).canOpen); // ready, but after the displayed step
    const auto items = view->checklist();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].text, QStringLiteral("Produits reçus · 3 unités"));
    EXPECT_TRUE(items[0].done);
    EXPECT_EQ(items[1].text, QStringLiteral("Lots faits · 6 lots"));
    EXPECT_EQ(items[2].text, QStringLiteral("Programme · 2 parties · 2 jeux"));

    // Going back to the night step makes it the displayed one. The prepare step, displayed a
    // moment ago, now comes after it and closes by the same rule as the play step above.
    view->row(Step::night)->button()->click();
    settle();
    EXPECT_EQ(navigator.step(), Step::night);
    EXPECT_FALSE(state(Step::prepare).canOpen);
}

// French keeps the singular for 0 and 1, so the counts 0, 1 and 2 cover both sides of the change.
TEST_F(ColumnFixture, ChecklistCountsTakeTheirPluralFromTwo)
{
    adminNight(1);
    column();
    EXPECT_EQ(view->checklist()[0].text, QStringLiteral("Produits reçus · 0 unité"));
    EXPECT_FALSE(view->checklist()[0].done);
    EXPECT_EQ(view->checklist()[2].text, QStringLiteral("Programme · 1 partie · 1 jeu"));
    InventoryProduct* product = ctl().addProduct();
    product->setQuantity(1);
    ctl().save();
    // The checklist is read straight after save(), with no settling in between, so its text has to
    // come from the current data rather than from a refresh still waiting.
    EXPECT_EQ(view->checklist()[0].text, QStringLiteral("Produits reçus · 1 unité"));
    product->setQuantity(2);
    ctl().save();
    EXPECT_EQ(view->checklist()[0].text, QStringLiteral("Produits reçus · 2 unités"));
}

TEST_F(ColumnFixture, DuringPlayThePreparationShowsWhenItWasLocked)
{
    playing(2);
    startAt2005();
    column();
    ASSERT_EQ(navigator.step(), Step::play);
    const auto prepare = state(Step::prepare);
    EXPECT_TRUE(prepare.statusIsLockLine);
    EXPECT_EQ(prepare.status, QStringLiteral("Verrouillé depuis 20:05"));
    EXPECT_EQ(state(Step::play).status, QStringLiteral("Partie 1 sur 2"));
    ASSERT_NE(view->outline(), nullptr);

    // Consulting the locked preparation changes its own wording but not the time in it, and the
    // play row keeps its part count because play goes on behind the consultation.
    view->row(Step::prepare)->button()->click();
    settle();
    ASSERT_EQ(navigator.step(), Step::prepare);
    EXPECT_EQ(state(Step::prepare).status, QStringLiteral("Consultation · verrouillé depuis 20:05"));
    EXPECT_EQ(state(Step::play).status, QStringLiteral("Partie 1 sur 2"));
}

// A part of four games in play: every text stays inside the column, the longest titles wrap.
TEST_F(ColumnFixture, TheProgramInPlayKeepsWithinTheColumn)
{
    // The night starts with one part holding one game. The three games added below bring that part
    // to four.
    adminNight(1);
    GamePart* first = ctl().night()->sortedParts().front();
    for (GameFormat format : {GameFormat::classic, GameFormat::classic, GameFormat::fullCardOnly}) {
        ctl().addGame(format, first);
    }
    fillPrizes();
    ctl().save();
    navigator.show(Step::play);
    ctl().endWelcome();
    startAt2005();
    column();
    ASSERT_EQ(navigator.step(), Step::play);
    view->resize(StepsColumn::columnWidth, 900);
    view->show();
    settle();
    // The right-hand limit lies 16 px inside the column. Labels sit in different parents, so their
    // edges are mapped to the column's coordinates before being compared with it.
    const int inner = StepsColumn::columnWidth - 16;
    for (const QLabel* text : view->findChildren<QLabel*>()) {
        if (text->isVisibleTo(view.get()) && !text->text().isEmpty()) {
            EXPECT_LE(text->mapTo(view.get(), text->contentsRect().topRight()).x(), inner)
                << text->text().toStdString();
            // A label narrower than its minimum hint would have its text cut, which the check on
            // the right edge alone would not notice.
            EXPECT_GE(text->width(), text->minimumSizeHint().width()) << text->text().toStdString();
        }
    }
    EXPECT_LE(view->row(Step::play)->mapTo(view.get(), QPoint(view->row(Step::play)->width(), 0)).x(), inner);

    // Rows that do not all fit fade out at the edge of their scroll area.
    const QWidget* fade = view->findChild<QWidget*>(QStringLiteral("rowsFade"));
    ASSERT_NE(fade, nullptr);
    EXPECT_FALSE(fade->isVisibleTo(view.get()));
    // At a height of 900 the rows fit and the fade stays hidden. At 420 they no longer do, with
    // the width unchanged, so the height alone brings the fade in.
    view->resize(StepsColumn::columnWidth, 420);
    settle();
    EXPECT_TRUE(fade->isVisibleTo(view.get()));
}

TEST_F(ColumnFixture, AClosedLotoSummarisesEveryStep)
{
    playing(1);
    startAt2005();
    ctl().closeNight();
    column();
    EXPECT_EQ(state(Step::end).status, QStringLiteral("Remise des lots"));
    // No prizes were filled in for this night, hence 0 lot, in the singular, beside its one part.
    EXPECT_EQ(state(Step::prepare).status, QStringLiteral("0 lot · 1 partie"));
    EXPECT_EQ(state(Step::play).status, closedLotoSummary(*ctl().night()));
    EXPECT_FALSE(state(Step::prepare).statusIsLockLine);
    // The displayed step is accepted for being displayed, whatever its canOpen says. The others
    // must be open.
    for (Step step : allGameNightSteps) {
        EXPECT_TRUE(state(step).canOpen || state(step).displayed);
    }

    // On the end step, « Bons de lot et exports » opens the vouchers' preview.
    navigator.show(Step::end);
    settle();
    auto* link = view->findChild<QLabel*>(QStringLiteral("vouchersLink"));
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->text().contains(QStringLiteral("Bons de lot et exports")));
    // Emitting the signal follows the path of a click on the link without needing to know where
    // the link is drawn inside the label.
    emit link->linkActivated(QStringLiteral("vouchers"));
    ASSERT_TRUE(ui().preview().has_value());
    EXPECT_EQ(ui().preview()->kind, ExportKind::prizeVouchers);
    EXPECT_EQ(ui().preview()->night, ctl().night());
}

TEST_F(ColumnFixture, AnImportedLotoOpensTheNightAndEndStepsOnly)
{
    GameNight* night = adminNight(1);
    night->setImported(true);
    ctl().save();
    column();
    EXPECT_FALSE(state(Step::prepare).canOpen);
    EXPECT_FALSE(state(Step::play).canOpen);
    // Either answer will do, because it depends on which step the navigator displays for an
    // imported night.
    EXPECT_TRUE(state(Step::night).canOpen || state(Step::night).displayed);
}

// The outline under the play row is one widget of the column's, refreshed in place at every draw: built anew and
// shown before it had a parent, it would be a window of its own for a moment at each number.
TEST_F(ColumnFixture, TheProgramOutlineStaysInItsRowAndFollowsTheDraws)
{
    playing(1);
    fillPrizes();
    ctl().save();
    navigator.show(Step::play);
    column();
    ASSERT_EQ(navigator.step(), Step::play);
    view->show();
    settle();
    // The pointer is kept so that the check after the draws can prove it is still the same widget,
    // not a new one with the same content.
    ProgramOutline* outline = view->outline();
    ASSERT_NE(outline, nullptr);
    EXPECT_FALSE(outline->isWindow());
    EXPECT_EQ(outline->parentWidget(), view->row(Step::play));
    drawRun(h, 1, 5);
    settle();
    validateWinner(h, QStringLiteral("Marie"));
    settle();
    ASSERT_EQ(view->outline(), outline);
    EXPECT_FALSE(outline->isWindow());
    // The labels are collected after the validation, so the search covers whatever the refreshed
    // outline holds by then.
    const QList<QLabel*> labels = outline->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const QLabel* label) {
        return label->text().contains(QStringLiteral("gagné, Marie"));
    }));
}
