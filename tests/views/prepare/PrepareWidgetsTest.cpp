/*
 * Checks the small widgets of the preparation step one by one, without opening the admin window.
 * Those that need only fonts and colours get a LookFixture, while those that talk to the engine
 * get a PrepareStand on which open() is not called. Two tests follow an engine refusal up to the
 * interface's error message and check that the data stayed as it was. The guides and the clamped
 * label run through tables of cases.
 */
#include "engine/BoardChecks.h"
#include "engine/PrizeDrop.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/Target.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminFonts.h"
#include "views/look/GuideSteps.h"
#include "views/look/HelpButton.h"
#include "views/prepare/BoardDrag.h"
#include "views/prepare/BowlRuleRow.h"
#include "views/prepare/ClampedLabel.h"
#include "views/prepare/PrepareSection.h"
#include "views/prepare/RulesLine.h"
#include "views/prepare/SearchField.h"
#include "views/prepare/SectionHelpButton.h"
#include "views/settings/Segmented.h"

#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "PrepareStand.h"

// Checks for each section the button's label, the guide's title and the number of steps, then the
// numbering of the steps.
TEST(PrepareWidgets, EachTabHasItsGuide)
{
    LookFixture f;
    const struct
    {
        PrepareSection section;
        const char* label;
        const char* title;
        qsizetype steps;
    } cases[] = {
        {PrepareSection::partners, "Aide : partenaires", "Partenaires", 5},
        {PrepareSection::products, "Aide : produits", "Produits", 6},
        {PrepareSection::lots, "Aide : lots et parties", "Préparer le loto", 6},
    };
    for (const auto& c : cases) {
        // The button is made without a parent, so the test owns it and frees it at the end of each
        // turn.
        std::unique_ptr<HelpButton> help(sectionHelpButton(f.look, c.section));
        EXPECT_EQ(help->button().text(), QString::fromUtf8(c.label));
        EXPECT_EQ(help->popover().findChild<QLabel*>(QStringLiteral("helpTitle"))->text(), QString::fromUtf8(c.title));
        const QStringList steps = help->popover().findChild<GuideSteps*>()->steps();
        EXPECT_EQ(steps.size(), c.steps);
        for (qsizetype i = 0; i < steps.size(); ++i) {
            // The number is part of the step's text: index 0 must start with "1- ", index 1 with
            // "2- ", with no gap.
            EXPECT_TRUE(steps[i].startsWith(QString::number(i + 1) + QStringLiteral("- "))) << steps[i].toStdString();
        }
    }
    EXPECT_TRUE(guideSteps(PrepareSection::partners)[3].contains(QStringLiteral("(fichier PNG, JPG ou Images)")));
}

// No night is open, so the engine refuses the change. The selection must follow the engine's rule
// and not the click, hence index 0 after clicking option 1.
TEST(PrepareWidgets, ARefusedBowlRuleShowsTheEngineMessageAndKeepsTheRule)
{
    PrepareStand s;
    BowlRuleRow row(s.f.look, s.h.engine(), s.interface);
    row.refresh(true); // as if the step let it be changed without a loto
    QTest::mouseClick(row.choice().options().at(1), Qt::LeftButton);
    EXPECT_EQ(s.interface.errorMessage(), QStringLiteral("Aucune soirée n’est ouverte."));
    EXPECT_EQ(row.choice().selectedIndex(), 0);
}

TEST(PrepareWidgets, TheSearchFieldShowsItsCountAndClearButtonOnlyWithText)
{
    LookFixture f;
    SearchField field(f.look, QStringLiteral("Rechercher un produit dans les lots"));
    field.resize(400, 34);
    // isVisible() is false for a child of a hidden window, so without this the later checks for a
    // visible count could not pass.
    field.show();
    EXPECT_EQ(field.edit().placeholderText(), QStringLiteral("Rechercher un produit dans les lots"));
    EXPECT_FALSE(field.count().isVisible());
    EXPECT_FALSE(field.clearButton().isVisible());
    QStringList seen;
    QObject::connect(&field, &SearchField::textChanged, [&seen](const QString& text) { seen << text; });
    // Four keys give four textChanged signals. The clear button adds a fifth with an empty text,
    // which makes the 5 checked at the end.
    QTest::keyClicks(&field.edit(), QStringLiteral("cafe"));
    field.setCount(QStringLiteral("3 sur 12"));
    EXPECT_TRUE(field.count().isVisible());
    EXPECT_EQ(field.count().text(), QStringLiteral("3 sur 12"));
    EXPECT_EQ(field.clearButton().toolTip(), QStringLiteral("Effacer la recherche"));
    QTest::mouseClick(&field.clearButton(), Qt::LeftButton);
    EXPECT_EQ(field.text(), QString());
    EXPECT_FALSE(field.clearButton().isVisible());
    EXPECT_EQ(seen.last(), QString());
    EXPECT_EQ(seen.size(), 5);
}

// A line that has been given no checks yet starts with the rules held.
TEST(PrepareWidgets, TheRulesLineTellsWhetherTheRulesHold)
{
    LookFixture f;
    RulesLine line(f.look);
    EXPECT_TRUE(line.holds());
    EXPECT_TRUE(line.text().startsWith(QStringLiteral("Ordre de valeur respecté")));
}

TEST(PrepareWidgets, ABoardDropRefusedByTheEngineShowsItsMessageOnce)
{
    PrepareStand s;
    s.h.engine().setPreparationLocked(false);
    GameNight* night = s.h.makeNight(1);
    auto* cider = s.h.context().make<InventoryProduct>(QStringLiteral("Cidre"), 4, 3.0, QString());
    night->appendProduct(cider);
    Target* goal = night->games().front()->sortedTargets().front();
    // The prize is made while its goal is still open. Closing the goal afterwards leaves the drop
    // as the only action that meets the lock.
    Prize* prize = s.h.engine().addEmptyPrize(goal);
    goal->setStatus(TargetStatus::closed);
    s.h.engine().save();

    // Follows the payload through a whole drag: from product to mime data, then back to the list
    // of strings that a drop reads.
    std::unique_ptr<QMimeData> data(payloadData(productPayload(*cider)));
    const QStringList strings = droppedStrings(*data);
    EXPECT_EQ(strings, QStringList{productPayload(*cider)});
    EXPECT_FALSE(dropOnBoard(s.interface, strings, prize));
    EXPECT_EQ(s.interface.errorMessage(), QStringLiteral("Le tirage est clôturé : ses lots sont verrouillés."));
    // Stops here if nothing was reported, since back() on an empty list is undefined.
    ASSERT_FALSE(s.h.reports.empty());
    EXPECT_EQ(s.h.reports.back().event, QStringLiteral("erreur"));
    EXPECT_EQ(prize->unitCount(), 0);
    // Mime data without text gives an empty list, not a list holding one empty string.
    EXPECT_EQ(droppedStrings(QMimeData()), QStringList());
}

// Each case lays the text out at a fixed width and compares the lines, the height, the ellipsis
// and the tooltip. The same sentence fits on one line at 2000 pixels, and is cut at 200 when two
// lines are allowed.
TEST(PrepareWidgets, AClampedLabelWrapsOverItsLinesThenEndsWithAnEllipsis)
{
    LookFixture f;
    const QString words = QStringLiteral("Coffret gourmand de la ferme avec terrine, confiture, miel et cidre brut");
    const struct
    {
        QString text;
        int maxLines;
        int width;
        qsizetype lines;
        bool elided;
    } cases[] = {
        {QStringLiteral("Savon"), 2, 200, 1, false},
        {words, 2, 2000, 1, false},
        {words, 2, 200, 2, true},
        {words, 1, 200, 1, true},
        // Room enough: every word is shown, over as many lines as it takes (0: not counted).
        {words, 10, 200, 0, false},
        // A word wider than the line is cut rather than left to overflow.
        {QStringLiteral("Anticonstitutionnellementanticonstitutionnellement"), 2, 120, 2, true},
    };
    for (const auto& c : cases) {
        ClampedLabel label(c.maxLines);
        label.setFont(adminFont(14));
        label.setText(c.text);
        label.setHint(QStringLiteral("Glissez"));
        // The height depends on font, text and width, so it is asked for after the first two are
        // set.
        label.resize(c.width, label.heightForWidth(c.width));
        label.show();
        const QStringList lines = label.shownLines();
        if (c.lines > 0) {
            EXPECT_EQ(lines.size(), c.lines) << c.text.toStdString() << " at " << c.width;
        } else {
            // The exact count depends on the font's metrics, so only a lower bound is checked.
            EXPECT_GE(lines.size(), 3);
        }
        if (!c.elided) {
            // Lines break at spaces only and lose no word: joined with single spaces they give the
            // text back.
            EXPECT_EQ(lines.join(QLatin1Char(' ')), c.text);
        }
        EXPECT_EQ(label.elided(), c.elided) << c.text.toStdString() << " at " << c.width;
        // The label is as tall as the lines it shows, not as its maximum: "Savon" with two lines
        // allowed takes one line spacing.
        EXPECT_EQ(label.height(), int(lines.size()) * label.fontMetrics().lineSpacing());
        for (const QString& line : lines) {
            // The width limit also holds for the last line with its ellipsis.
            EXPECT_LE(label.fontMetrics().horizontalAdvance(line), c.width) << line.toStdString();
        }
        EXPECT_EQ(lines.last().endsWith(QChar(0x2026)), c.elided);
        // The full text joins the tooltip only when part of it is hidden; otherwise the hint
        // stands alone.
        EXPECT_EQ(label.tooltipText(), c.elided ? c.text + QStringLiteral("\nGlissez") : QStringLiteral("Glissez"));
        // A hover asks for the tooltip, which is then the one shown.
        QHelpEvent hover(QEvent::ToolTip, QPoint(2, 2), label.mapToGlobal(QPoint(2, 2)));
        // sendEvent runs the handler before it returns, so the tooltip can be read on the next
        // line.
        QApplication::sendEvent(&label, &hover);
        EXPECT_EQ(label.toolTip(), label.tooltipText());
    }
}
