/*
 * Checks how free text becomes instruction lines and how the loto keeps them. Text is cut and
 * cleaned into lines, each line is reduced to a key for comparison, and merging uses those keys to
 * keep one spelling of each instruction in the reserve. The last two tests follow the text and the
 * reserve through the engine: they are saved on a real change, without a journal line, and left
 * alone while the preparation is locked.
 */
#include "engine/InstructionLines.h"
#include "model/GameNight.h"
#include "model/LogEntry.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "EngineHarness.h"

namespace
{
// Builds "Consigne 1" up to the given count: distinct lines, used to reach the limit of 40 in the
// reserve.
QStringList numberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i) {
        lines.append(QStringLiteral("Consigne %1").arg(i));
    }
    return lines;
}
} // namespace

// Lines made up of bullets and blanks give nothing. Bullets inside a line stay, as in "rouge-gorge
// - bleu". A tab right after a leading bullet ends the cleaning, so "-\t-x" gives "\t-x".
TEST(LotAssistantInstructions, LinesAreCutAtEveryBreakAndCleanedOfBulletsAtTheirEnds)
{
    struct Case
    {
        QString text;
        QStringList lines;
    };
    const std::vector<Case> cases{
        {QStringLiteral("• Pas de vin\n  \n- Un lot par famille –"),
         {QStringLiteral("Pas de vin"), QStringLiteral("Un lot par famille")}},
        {QStringLiteral("• • · *\nA\r\nB\u2028C\u0085D\rE"),
         {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E")}},
        {QStringLiteral("\t- rouge-gorge - bleu *\t"), {QStringLiteral("rouge-gorge - bleu")}},
        {QStringLiteral("-\t-x"), {QStringLiteral("\t-x")}},
        {QString(), {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameNightController::instructionLines(c.text), c.lines) << c.text.toStdString();
    }
}

// Lines are compared whole: "pas de vins" is not found in "pas de VIN", and a comma or another
// word order makes a different line. A no-break space counts as white space.
TEST(LotAssistantInstructions, TheKeyIgnoresCaseAccentsAndRunsOfWhiteSpaceButNotWords)
{
    struct Case
    {
        QString text;
        QString line;
        bool contains;
    };
    const std::vector<Case> cases{
        {QStringLiteral("• pas de VIN"), QStringLiteral("Pas de vin"), true},
        {QStringLiteral("• pas de VIN"), QStringLiteral("pas de vins"), false},
        {QStringLiteral("Autre\n  Éviter   les\u00a0pâtés  "), QStringLiteral("eviter les PATES"), true},
        {QStringLiteral("pas de vin, merci"), QStringLiteral("pas de vin merci"), false},
        {QStringLiteral("vin pas de"), QStringLiteral("pas de vin"), false},
        {QString(), QStringLiteral("pas de vin"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameNightController::containsInstruction(c.text, c.line), c.contains)
            << c.text.toStdString() << " / " << c.line.toStdString();
    }
    // The key is trimmed, in lower case, without accents, and has one space for each run of white
    // space.
    EXPECT_EQ(GameNightController::instructionKey(QStringLiteral("  Crème\tBRÛLÉE\n")), QStringLiteral("creme brulee"));
}

TEST(LotAssistantInstructions, SplittingOnWhiteSpaceStopsAfterTheCutsAsked)
{
    EXPECT_EQ(splitOnWhitespace(QStringLiteral(" a  b\nc ")), (QStringList{"a", "b", "c"}));
    // Two cuts give at most three pieces, and the last keeps the rest uncut: "c d".
    EXPECT_EQ(splitOnWhitespace(QStringLiteral("a b c d"), 2), (QStringList{"a", "b", "c d"}));
    // With empty pieces kept, the second of two spaces yields an empty string between "a" and "b".
    EXPECT_EQ(splitOnWhitespace(QStringLiteral("a  b"), unlimitedSplits, false), (QStringList{"a", "", "b"}));
}

TEST(LotAssistantInstructions, MergingPutsNewLinesFirstWithOneLinePerKey)
{
    const QStringList reserve{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("Côté C")};
    // Both spellings share a key, so the new one replaces "Côté C" and moves to the front. Within
    // a single text, as in the next check, the first spelling wins.
    EXPECT_EQ(mergeInstructionLines(reserve, QStringLiteral("• cote  c")),
              (QStringList{QStringLiteral("cote  c"), QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(mergeInstructionLines({}, QStringLiteral("Pas de Vin\npas de vin\nPAS DE VÎN")),
              (QStringList{QStringLiteral("Pas de Vin")}));
    // A text that yields no line returns the reserve as it was.
    EXPECT_EQ(mergeInstructionLines(reserve, QStringLiteral("\n • \n")), reserve);
    EXPECT_EQ(mergeInstructionLines({}, numberedLines(45).join(u'\n')), numberedLines(40));
    EXPECT_EQ(mergeInstructionLines(numberedLines(40), QStringLiteral("Nouvelle")).size(), 40);
    // The new line takes the first place and pushes "Consigne 40" out at the end.
    EXPECT_EQ(mergeInstructionLines(numberedLines(40), QStringLiteral("Nouvelle")).back(),
              QStringLiteral("Consigne 39"));
}

TEST(LotAssistantInstructions, AddingALineJoinsItAfterTheTrimmedText)
{
    const QString line = QStringLiteral("Pas de vin");
    // A blank text counts as empty, so the result is the line alone with no break before it.
    EXPECT_EQ(GameNightController::addingInstructionLine(QStringLiteral(" \n\t"), line), line);
    // The closing break is trimmed before the line is joined, which leaves one break and no empty
    // line between the two.
    EXPECT_EQ(GameNightController::addingInstructionLine(QStringLiteral("Un lot\n"), line),
              QStringLiteral("Un lot\nPas de vin"));
}

TEST(LotAssistantInstructions, TheTextAndReserveAreSavedOnlyOnChangeWithoutJournal)
{
    EngineHarness h(EngineHarness::StoreKind::file);
    GameNightController& engine = h.engine();
    engine.setPreparationLocked(false);
    GameNight* night = h.makeNight();
    const std::size_t journal = night->log().size();
    // Created after the setup, so it counts only the saves made by the calls below.
    QSignalSpy saves(&engine, &GameNightController::revisionChanged);

    const QString text = QStringLiteral("• Pas de vin \n");
    engine.setLotInstructions(text);
    engine.setLotInstructions(text);
    EXPECT_EQ(saves.count(), 1) << "the same text twice saves once";
    engine.addReserveInstructions(text);
    engine.addReserveInstructions(QStringLiteral("pas de VIN"));
    engine.addReserveInstructions(QStringLiteral("pas de VIN"));
    // One save for the text, one for the first reserve line and one for its new spelling make
    // three.
    EXPECT_EQ(saves.count(), 3) << "a new spelling replaces the line; the same merge again does not save";
    engine.removeReserveInstruction(QStringLiteral("Pas de vin"));
    EXPECT_EQ(saves.count(), 3) << "removal compares the exact spelling";
    EXPECT_EQ(night->log().size(), journal);

    h.restart();
    GameNight* reopened = h.engine().night();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->lotInstructions(), text) << "stored without any cleaning";
    EXPECT_EQ(reopened->lotInstructionsReserve(), QStringList{QStringLiteral("pas de VIN")});
    // The reopened engine has to be unlocked again, or the removal below would be ignored.
    h.engine().setPreparationLocked(false);
    h.engine().removeReserveInstruction(QStringLiteral("pas de VIN"));
    EXPECT_TRUE(h.engine().night()->lotInstructionsReserve().isEmpty());
}

TEST(LotAssistantInstructions, NothingChangesWhileThePreparationIsLocked)
{
    EngineHarness h;
    GameNightController& engine = h.engine();
    // Without a loto this does nothing, and the text does not carry over: the loto made below
    // still has empty instructions.
    engine.setLotInstructions(QStringLiteral("sans loto"));
    engine.setPreparationLocked(false);
    GameNight* night = h.makeNight();
    engine.addReserveInstructions(QStringLiteral("Garder"));
    engine.setPreparationLocked(true);
    QSignalSpy saves(&engine, &GameNightController::revisionChanged);

    // These three calls are ignored without an error while locked, unlike the product edits, which
    // throw.
    engine.setLotInstructions(QStringLiteral("Nouveau"));
    engine.addReserveInstructions(QStringLiteral("Nouveau"));
    engine.removeReserveInstruction(QStringLiteral("Garder"));
    EXPECT_EQ(saves.count(), 0);
    EXPECT_TRUE(night->lotInstructions().isEmpty());
    EXPECT_EQ(night->lotInstructionsReserve(), QStringList{QStringLiteral("Garder")});
}
