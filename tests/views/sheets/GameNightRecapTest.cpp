/*
 * Checks the recap of a loto at three levels: the texts worked out from the model, the labels that
 * show them, and the PDF files exported from them. playedNight() builds one evening that holds the
 * cases the texts must tell apart, and most tests start from it. An export runs in two steps, a
 * request that opens a file panel and an answer given through the prompts, and its outcome is read
 * in the file, in the coordinator's messages and in the journal. Only the current loto's journal
 * takes a line for an export.
 */
#include "views/sheets/GameNightRecap.h"

#include "model/Claim.h"
#include "model/FrenchDates.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/Target.h"
#include "views/sheets/ArchivesSheet.h"
#include "views/sheets/RecapTexts.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include "PlayHelpers.h"
#include "SheetStand.h"

namespace
{
// The dash sends the text to standard output instead of a file beside the PDF. If the tool is
// missing or fails, the result is an empty string, so the tests that look for a text fail rather
// than pass unnoticed. The wait is capped at 30 seconds.
QString pdfText(const QString& path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    pdftotext.waitForFinished(30000);
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

class GameNightRecapTest : public ::testing::Test, public SheetStand
{
protected:
    // Two games in presenter mode: the first played with a number taken back and every kind of claim on its
    // first draw goal, the second never started.
    GameNight* playedNight()
    {
        defaults.setValue(QStringLiteral("presenterMode"), true);
        GameNight* night = h.makeNight(2);
        Game* first = night->sortedGames().front();
        const std::vector<Target*> goals = first->sortedTargets();
        // The line break separates two items of one lot; the recap joins them as "Jambon ·
        // Bouteille de cidre".
        ctl().addPrize(goals[0], QStringLiteral("Jambon\nBouteille de cidre"), false);
        // A prize without any text still takes a lot number and reads "Lot 2 : contenu à
        // préciser". The third goal gets no prize at all and reads "Lot à préciser", without a
        // number.
        goals[1]->appendPrize(h.context().make<Prize>(QString(), QString(), QString(), std::nullopt, 1));
        ui();
        ctl().endWelcome();
        // 45 is drawn and taken back before the five others, so the game counts six numbers, 12 7
        // 3 15 27 30, and lists 45 apart as cancelled.
        drawByHand(h, {12, 45});
        ctl().undoLastDraw();
        drawByHand(h, {7, 3, 15, 27, 30});
        // The claims differ in what identifies the player: a table only, nothing at all, a name,
        // then a card only. Each takes another branch of the winner and rejection texts.
        addClaim(goals[0], ClaimStatus::validated, {}, QStringLiteral("4"), {}, {3, 15, 27});
        addClaim(goals[0], ClaimStatus::validated, {}, {}, {}, {12, 7});
        addClaim(goals[0], ClaimStatus::cancelled, QStringLiteral("Martine"), {}, {}, {});
        addClaim(
            goals[0], ClaimStatus::rejected, QStringLiteral("Paul"), {}, {}, {}, QStringLiteral("carton incomplet"));
        addClaim(goals[0], ClaimStatus::rejected, {}, {}, QStringLiteral("8"), {});
        // An abandoned claim must leave no trace in the recap: Luc appears in none of the expected
        // lines.
        addClaim(goals[0], ClaimStatus::abandoned, QStringLiteral("Luc"), {}, {}, {});
        // Set by hand because the claims are attached directly to the goal, without going through
        // the coordinator that runs the game.
        goals[0]->setStatus(TargetStatus::wonOpen);
        ctl().save();
        return night;
    }

    // Builds the claim straight in the object context, so a test can give it any status and any
    // mix of fields. Nothing is saved here; the caller does it once its claims are in place.
    void addClaim(Target* goal,
                  ClaimStatus status,
                  const QString& name,
                  const QString& table,
                  const QString& card,
                  const QList<qint64>& numbers,
                  const QString& reason = {})
    {
        // Time moves on before each claim, so no two are made at the same instant and their order
        // stays clear.
        h.clock().advance(1000);
        // The cast gives the null pointer its type, which a bare nullptr would lose on its way
        // through make(). The claim is tied to no draw.
        Claim* claim = h.context().make<Claim>(static_cast<const Draw*>(nullptr));
        claim->setStatus(status);
        claim->setName(name);
        claim->setTable(table);
        claim->setCardNumber(card);
        claim->setDeclaredNumbers(numbers);
        claim->setRejectionReason(reason);
        goal->appendClaim(claim);
    }

    std::vector<QString> journalOf(const GameNight& night) { return journalLabels(&night); }

    TempFolder folder;
};
} // namespace

TEST_F(GameNightRecapTest, EveryGameAndDrawGoalReadsAsItWasPlayed)
{
    GameNight* night = playedNight();
    const Game* first = night->sortedGames().front();
    const RecapTexts texts = recapTexts(*night);
    EXPECT_EQ(texts.title, QStringLiteral("Loto d’hiver"));
    EXPECT_EQ(texts.subtitle, QStringLiteral("Salle polyvalente · ") + frenchLongDate(night->date()));
    ASSERT_EQ(texts.games.size(), 2U);

    const GameCardTexts& played = texts.games[0];
    EXPECT_EQ(played.heading, QStringLiteral("Partie 1 · jeu 1 — en cours"));
    // The game has begun but not ended, so the end shows a dash. Reading the start through the
    // pointer-like value is allowed only because this game was started.
    EXPECT_EQ(played.times,
              QStringLiteral("Début ") + frenchTime(*first->startedAt()) + QStringLiteral(", fin — · 6 numéros"));
    EXPECT_EQ(played.numbers, QStringLiteral("12 · 7 · 3 · 15 · 27 · 30"));
    EXPECT_EQ(played.cancelled, QStringLiteral("Annulés : 45"));
    ASSERT_EQ(played.targets.size(), 3U);
    const TargetBlockTexts& won = played.targets[0];
    EXPECT_EQ(won.heading, QStringLiteral("1 ligne — gagnée"));
    EXPECT_EQ(won.lots, QStringLiteral("Lot 1 : Jambon · Bouteille de cidre"));
    // The name comes first, then the table, then "Gagnant anonyme". The numbers keep the order in
    // which they were declared: 12 7 is not sorted.
    EXPECT_EQ(won.winners,
              (QStringList{QStringLiteral("Gagnant : table 4 — 3 15 27"),
                           QStringLiteral("Gagnant : Gagnant anonyme — 12 7")}));
    EXPECT_EQ(won.cancelledWins, QStringList{QStringLiteral("Gain annulé — lot de consolation : Martine")});
    // A rejection without a name falls back on the card number, and the dash appears only when
    // there is a reason to put after it.
    EXPECT_EQ(won.rejections,
              (QStringList{QStringLiteral("Rejet : Paul — carton incomplet"), QStringLiteral("Rejet : carton 8")}));
    EXPECT_EQ(played.targets[1].heading, QStringLiteral("2 lignes — à jouer"));
    EXPECT_EQ(played.targets[1].lots, QStringLiteral("Lot 2 : contenu à préciser"));
    EXPECT_EQ(played.targets[2].lots, QStringLiteral("Lot à préciser"));

    const GameCardTexts& upcoming = texts.games[1];
    EXPECT_EQ(upcoming.heading, QStringLiteral("Partie 2 · jeu 1 — à venir"));
    EXPECT_EQ(upcoming.times, QStringLiteral("Début —, fin — · 0 numéros"));
    EXPECT_EQ(upcoming.numbers, QString());
    // Absent rather than empty when no number was taken back, unlike the drawn numbers, which are
    // an empty string.
    EXPECT_FALSE(upcoming.cancelled);
    for (const TargetBlockTexts& goal : upcoming.targets) {
        EXPECT_TRUE(goal.heading.endsWith(QStringLiteral(" — à jouer")));
    }

    // Without a venue the separator must go too, leaving the date alone.
    night->setVenue(QString());
    EXPECT_EQ(recapTexts(*night).subtitle, frenchLongDate(night->date()));
}

TEST_F(GameNightRecapTest, TheRecapShowsNamesAsPlainTextAndFollowsTheLoto)
{
    GameNight* night = playedNight();
    Target* goal = night->sortedGames().front()->sortedTargets().front();
    // A label left to guess its format would take this name for rich text and show it in bold
    // without its tags. The plain text format checked below prevents that.
    addClaim(goal, ClaimStatus::validated, QStringLiteral("<b>Zoé</b>"), {}, {}, {5});
    ctl().save();
    ArchivesSheet& sheet = open<ArchivesSheet>(AdminSheet::archives);
    ASSERT_TRUE(sheet.recap());
    EXPECT_EQ(sheet.recap()->nightId(), night->id());
    const QList<QLabel*> winners = dialog->findChildren<QLabel*>(QStringLiteral("winnerLabel"));
    // The two validated claims of playedNight() and this one; the newest comes last.
    ASSERT_EQ(winners.size(), 3);
    EXPECT_EQ(winners.back()->text(), QStringLiteral("Gagnant : <b>Zoé</b> — 5"));
    EXPECT_EQ(winners.back()->textFormat(), Qt::PlainText);
    const QLabel* numbers = find<QLabel>("gameNumbersLabel");
    EXPECT_TRUE(numbers->textInteractionFlags() & Qt::TextSelectableByMouse);

    // Any change of the loto shows at once.
    night->setTitle(QStringLiteral("Loto du Nouvel An"));
    // Paul and card 8 are already rejected, so this one must bring the labels to three without the
    // sheet being opened again.
    addClaim(goal, ClaimStatus::rejected, QStringLiteral("Léa"), {}, {}, {});
    ctl().save();
    settle();
    EXPECT_EQ(text("recapTitleLabel"), QStringLiteral("Loto du Nouvel An"));
    EXPECT_EQ(dialog->findChildren<QLabel*>(QStringLiteral("rejectionLabel")).size(), 3);
}

TEST_F(GameNightRecapTest, ExportsOfTheCurrentLotoAreWrittenAndJournalled)
{
    GameNight* night = playedNight();
    // The recap works without its sheet: it needs only the look, the coordinator and the id of a
    // loto.
    GameNightRecap recap(look, ui(), night->id());
    const std::size_t journalBefore = journalOf(*night).size();

    recap.exportSummary();
    ASSERT_EQ(prompts.panels.size(), 1U);
    EXPECT_TRUE(prompts.panels[0].proposedName.endsWith(QStringLiteral(".pdf")));
    // The file is written during this call, so the PDF can be read on the next line without
    // waiting.
    prompts.pick(folder.filePath(QStringLiteral("recap.pdf")));
    EXPECT_TRUE(pdfText(folder.filePath(QStringLiteral("recap.pdf"))).contains(QStringLiteral("Loto d’hiver")));
    EXPECT_EQ(ui().information(), QStringLiteral("Export enregistré : recap.pdf"));
    ASSERT_EQ(journalOf(*night).size(), journalBefore + 1);
    EXPECT_EQ(journalOf(*night).back(), QStringLiteral("Export récapitulatif PDF : recap.pdf"));

    recap.exportLog();
    prompts.pick(folder.filePath(QStringLiteral("journal.pdf")));
    EXPECT_FALSE(pdfText(folder.filePath(QStringLiteral("journal.pdf"))).isEmpty());
    EXPECT_EQ(journalOf(*night).back(), QStringLiteral("Export journal PDF : journal.pdf"));

    // A cancelled panel writes nothing.
    recap.exportSummary();
    // No path means the panel was cancelled. The journal stays at two lines more than at the
    // start, one for the summary and one for the log.
    prompts.pick(std::nullopt);
    EXPECT_EQ(journalOf(*night).size(), journalBefore + 2);
}

TEST_F(GameNightRecapTest, AnotherLotoIsExportedWithoutTouchingItsJournal)
{
    // Created before playedNight(), whose own loto then becomes the current one. The order
    // matters, and the assertion below stops the test if this loto is still current.
    GameNight* past = ctl().createNight(QStringLiteral("Loto d’automne"),
                                        QStringLiteral("Salle des fêtes"),
                                        QDateTime(QDate(2024, 11, 9), QTime(20, 0)),
                                        false);
    playedNight();
    ASSERT_NE(ctl().night(), past);
    GameNightRecap recap(look, ui(), past->id());
    // The labels are copied, so the comparison after the export covers the content of the journal
    // and not just its length.
    const std::vector<QString> before = journalOf(*past);
    recap.exportSummary();
    prompts.pick(folder.filePath(QStringLiteral("autumn.pdf")));
    EXPECT_TRUE(pdfText(folder.filePath(QStringLiteral("autumn.pdf"))).contains(QStringLiteral("Loto d’automne")));
    EXPECT_EQ(journalOf(*past), before);
    EXPECT_EQ(ui().information(), QStringLiteral("Export enregistré : autumn.pdf"));
}

TEST_F(GameNightRecapTest, AnExportThatCannotBeWrittenSaysSoAndWritesNothing)
{
    GameNight* night = playedNight();
    // The target folder is in fact a plain file, so nothing can be created below it and the export
    // must fail.
    const QString plainFile = folder.filePath(QStringLiteral("notes.txt"));
    QFile file(plainFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    GameNightRecap recap(look, ui(), night->id());
    const std::size_t journalBefore = journalOf(*night).size();
    recap.exportSummary();
    prompts.pick(plainFile + QStringLiteral("/recap.pdf"));
    ASSERT_TRUE(ui().errorMessage());
    EXPECT_TRUE(ui().errorMessage()->startsWith(QStringLiteral("Échec de l’export : ")));
    EXPECT_FALSE(QFile::exists(plainFile + QStringLiteral("/recap.pdf")));
    // A failed export is not journalled and sends no confirmation; the error message is its only
    // outcome.
    EXPECT_EQ(journalOf(*night).size(), journalBefore);
    EXPECT_FALSE(ui().information());
}
