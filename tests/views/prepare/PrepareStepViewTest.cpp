/*
 * Drives the preparation step inside the admin window with mouse clicks and engine calls, then
 * reads back what the tabs, the header, the lots page and the preferences hold. A test builds a
 * PrepareStand, puts the engine in the wanted state, calls open(), and only after that asks for
 * the page, since the view does not exist earlier. Changes made later reach the widgets through
 * the event loop, so settle() has to run before the next check.
 */
#include "views/prepare/PrepareStepView.h"

#include "documents/PrintRecords.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/ObjectContext.h"
#include "views/look/AdminButton.h"
#include "views/look/BusyIcon.h"
#include "views/look/GuideSteps.h"
#include "views/look/HelpButton.h"
#include "views/prepare/BowlRuleRow.h"
#include "views/prepare/PrepareHeader.h"
#include "views/prepare/PrepareTabButton.h"
#include "views/prepare/RulesLine.h"
#include "views/prepare/SectionIntro.h"
#include "views/settings/Segmented.h"

#include <QLabel>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include "PlayHelpers.h"
#include "PrepareStand.h"

namespace
{
// Finds the first descendant of type T. A function that returns a value cannot use the ASSERT
// macros, so a miss is recorded as a failure and null goes back to the caller.
template <typename T> T* child(QWidget& parent)
{
    T* found = parent.findChild<T*>();
    EXPECT_NE(found, nullptr);
    return found;
}

// Clicks the tab button itself instead of setting the section, so the path from button to page is
// tested too. Callers look up the page's children only afterwards.
void choose(PrepareStand& s, PrepareSection section)
{
    QTest::mouseClick(&s.page().header().tab(section), Qt::LeftButton);
    s.settle();
}

// Builds the product directly in the object context, 3 units at 4.0 with no donor, which is why it
// must append and save by hand. A night has to be open, because night() is dereferenced.
InventoryProduct* addProduct(PrepareStand& s, const char* label)
{
    auto* product = s.h.context().make<InventoryProduct>(QString::fromUtf8(label), 3, 4.0, QString());
    s.h.engine().night()->appendProduct(product);
    s.h.engine().save();
    s.settle();
    return product;
}
} // namespace

// No night is made here, so the engine has no loto: the tabs carry their warnings and the bowl
// rule can be read but not changed.
TEST(PrepareStepViewTest, WithoutALotoTheTabsWarnAndNothingIsEditable)
{
    PrepareStand s;
    s.open();
    PrepareStepView& page = s.page();
    PrepareHeader& header = page.header();
    EXPECT_EQ(page.section(), PrepareSection::partners);
    EXPECT_TRUE(header.tab(PrepareSection::partners).isChecked());
    EXPECT_EQ(header.tab(PrepareSection::partners).note(), QString());
    EXPECT_EQ(header.tab(PrepareSection::products).note(), QStringLiteral("aucun produit"));
    EXPECT_EQ(header.tab(PrepareSection::lots).note(), QStringLiteral("aucune partie prête"));
    EXPECT_EQ(header.tab(PrepareSection::lots).toolTip(),
              QStringLiteral("Le programme des parties et les produits à placer dans les lots"));
    EXPECT_FALSE(header.lockBadge().isVisible());

    choose(s, PrepareSection::lots);
    EXPECT_EQ(page.toPlace(), nullptr);
    auto* bowl = child<BowlRuleRow>(page);
    EXPECT_FALSE(bowl->isEnabled());
    EXPECT_TRUE(bowl->lock().isVisible());
    EXPECT_EQ(bowl->choice().selectedIndex(), 0);
    EXPECT_EQ(bowl->toolTip(), QStringLiteral("Fixé depuis le premier numéro tiré."));
}

// Rehearsals are switched off, so the number drawn at the end is a real one and the lock text
// carries its time.
TEST(PrepareStepViewTest, TheLotsTabComposesWhileEditableAndLocksAtTheFirstNumber)
{
    PrepareStand s(false);
    // Set before the night exists and left alone afterwards: the 21:05 in the last check is this
    // wall time.
    s.h.clock().setWallTime(QDateTime(QDate(2026, 12, 19), QTime(21, 5), QTimeZone("Europe/Paris")));
    s.h.engine().setPreparationLocked(false);
    s.h.makeNight(1);
    s.open();
    addProduct(s, "Panier garni");
    PrepareStepView& page = s.page();
    // The one product just added is enough to remove the "aucun produit" note.
    EXPECT_EQ(page.header().tab(PrepareSection::products).note(), QString());
    choose(s, PrepareSection::lots);
    ASSERT_NE(page.toPlace(), nullptr);
    EXPECT_EQ(page.toPlace()->width(), 300);
    EXPECT_EQ(child<SectionIntro>(page)->help().button().text(), QStringLiteral("Aide : lots et parties"));
    auto* bowl = child<BowlRuleRow>(page);
    EXPECT_TRUE(bowl->isEnabled());
    EXPECT_FALSE(bowl->lock().isVisible());
    EXPECT_TRUE(child<RulesLine>(page)->holds() == false);

    // Choosing the option shown journals nothing; the other one changes the rule once.
    const std::size_t lines = s.h.engine().night()->log().size();
    // Option 0 is already selected, so the click must leave the log at its length; option 1 below
    // adds exactly one line.
    QTest::mouseClick(bowl->choice().options().at(0), Qt::LeftButton);
    EXPECT_EQ(s.h.engine().night()->log().size(), lines);
    QTest::mouseClick(bowl->choice().options().at(1), Qt::LeftButton);
    s.settle();
    EXPECT_TRUE(s.h.engine().bowlRefills());
    EXPECT_EQ(s.h.engine().night()->log().size(), lines + 1);
    EXPECT_EQ(bowl->choice().selectedIndex(), 1);

    startNight(s.h);
    drawByHand(s.h, {7});
    s.settle();
    EXPECT_EQ(page.toPlace(), nullptr);
    // The pointer was taken before the draw. The row has to be updated in place, since replacing
    // it would leave this pointer dangling.
    EXPECT_FALSE(bowl->isEnabled());
    EXPECT_EQ(page.header().lockText(), QStringLiteral("Verrouillé depuis 21:05 · lecture seule"));
}

// The stand allows rehearsals by default, so the number drawn belongs to one. The page locks as
// for a real number, but the header gives no time.
TEST(PrepareStepViewTest, ARehearsalNumberRemovesTheColumnToPlace)
{
    PrepareStand s;
    s.h.engine().setPreparationLocked(false);
    s.h.makeNight(1);
    s.open();
    choose(s, PrepareSection::lots);
    ASSERT_NE(s.page().toPlace(), nullptr);
    startNight(s.h);
    drawByHand(s.h, {12});
    s.settle();
    EXPECT_TRUE(s.h.engine().rehearsalRunning());
    EXPECT_EQ(s.page().toPlace(), nullptr);
    EXPECT_EQ(s.page().header().lockText(), QStringLiteral("Lecture seule"));
}

// The night is made before open(), so opening the step is what writes the first record.
TEST(PrepareStepViewTest, TheStepOpensOnPartnersAndRecordsThePreparationOnce)
{
    PrepareStand s;
    GameNight* first = s.h.makeNight(1);
    const QString key = PrintRecords::preparedKey(*first);
    s.open();
    ASSERT_TRUE(s.f.defaults.contains(key));
    // A marker value replaces the record: if coming back to the step wrote it again, the marker
    // would be lost.
    s.f.defaults.setValue(key, QStringLiteral("recorded before"));
    choose(s, PrepareSection::products);
    EXPECT_EQ(s.page().section(), PrepareSection::products);

    s.show(StepSource::Step::night);
    s.show(StepSource::Step::prepare);
    // The page is fetched again after the switch, so the test does not depend on the same view
    // surviving it.
    EXPECT_EQ(s.page().section(), PrepareSection::partners);
    EXPECT_EQ(s.f.defaults.textValue(key), QStringLiteral("recorded before"));

    // Another loto opening while the step is shown gets its own record.
    GameNight* second = s.h.makeNight(1);
    // No refresh is asked for here: opening the second night must reach the shown step by itself.
    s.settle();
    ASSERT_NE(second, first);
    EXPECT_TRUE(s.f.defaults.contains(PrintRecords::preparedKey(*second)));
}

TEST(PrepareStepViewTest, TheLotsGuideOpensFromItsIntroduction)
{
    PrepareStand s;
    s.open();
    choose(s, PrepareSection::lots);
    HelpButton& help = child<SectionIntro>(s.page())->help();
    EXPECT_EQ(help.button().toolTip(),
              QStringLiteral("Ce qu’il faut faire dans l’onglet «\u00A0Lots et parties\u00A0»"));
    EXPECT_EQ(help.button().accessibleName(), QStringLiteral("Aide de l’onglet Lots et parties"));
    help.button().click();
    help.button().click(); // a second press leaves it open
    s.settle();
    ASSERT_TRUE(help.showsGuide());
    EXPECT_EQ(help.popover().findChild<QLabel*>(QStringLiteral("helpTitle"))->text(),
              QStringLiteral("Préparer le loto"));
    const QStringList steps = help.popover().findChild<GuideSteps*>()->steps();
    // Stops the test before the indexing below if a step is missing. Indexes start at 0, so
    // steps[2] is the one that begins with "3-".
    ASSERT_EQ(steps.size(), 6);
    EXPECT_EQ(steps[2],
              QStringLiteral("3- Les produits restant à placer dans les lots et saisis l'étape précédente "
                             "apparaissent sur la droite"));
    EXPECT_TRUE(steps[1].contains(QStringLiteral("(3 tirages :1 ligne, 2 lignes, carton plein)")));
    // The popover is closed directly, not through its button. The next click must still open it,
    // so the button may not rely on a remembered state.
    help.popover().hide();
    EXPECT_FALSE(help.showsGuide());
    help.button().click();
    EXPECT_TRUE(help.showsGuide());
    help.popover().hide();
}
