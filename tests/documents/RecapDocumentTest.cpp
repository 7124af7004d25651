/*
 * Checks the recap of a loto evening, both as a list of styled paragraphs and as the finished PDF.
 * The fixture builds a loto, a partner list and an edit time, which the tests hand to
 * RecapDocument. Two tests first call playFirstGame, which fills the first game with draws, wins
 * and refusals. The parameterised cases skip that step, change one detail at most and look at a
 * single paragraph by its index, so a paragraph added or removed higher up shifts those indexes.
 */
#include "documents/RecapDocument.h"

#include "documents/StyledText.h"
#include "model/Claim.h"
#include "model/Draw.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/PrizeItem.h"
#include "model/Sponsor.h"
#include "model/Target.h"
#include "support/FixedClock.h"
#include "support/FixtureLoto.h"
#include "support/ProgramBuilder.h"

#include <functional>
#include <gtest/gtest.h>

#include "PdfProbe.h"
#include "StyledLines.h"

namespace
{
// Local times, so that the texts do not depend on the machine's time zone.
QDateTime at(int hour, int minute)
{
    return QDateTime(QDate(2026, 4, 18), QTime(hour, minute));
}

const QFont::Weight regular = QFont::Normal;
} // namespace

// Members are public: the table of cases below changes them from outside.
class RecapDocumentTest : public ::testing::Test
{
public:
    // The members below are initialised before this body runs, so f.night already exists here. The
    // header line prints the date set here.
    RecapDocumentTest() { f.night->setDate(at(20, 30)); }

    // Appends a claim made at 21 h plus the given minute, beside those the fixture already holds.
    // It is returned so that a caller can add details, such as a reason.
    Claim* addClaim(Target* target, ClaimStatus status, const char* name, int minute)
    {
        Claim* claim = context.make<Claim>(nullptr);
        claim->setStatus(status);
        claim->setName(utf8(name));
        claim->setTimestamp(at(21, minute));
        target->appendClaim(claim);
        return claim;
    }

    // The played evening: the first game in progress with a number undone, its one-line goal won (and a win
    // taken back), its two-lines goal passed after a rejected claim; the second game not started.
    void playFirstGame()
    {
        f.classic->setStatus(GameStatus::inProgress);
        f.classic->setStartedAt(at(20, 35));
        // One time per fixture draw: 17 at 20:36, 42 at 20:38 and 5 at 20:41. A fixture with more
        // than three draws would read past the end of this array.
        const int minutes[] = {36, 38, 41};
        for (std::size_t i = 0; i < f.draws.size(); ++i) {
            f.draws[i]->setTimestamp(at(20, minutes[i]));
        }
        // An undone draw leaves the count and the list of numbers and gets a line of its own: 17,
        // 42, 5 becomes 2 numbers, 17 · 5, with the 42 under Annulations.
        f.draws[1]->setCancelled(true);
        f.draws[1]->setCancelledAt(at(20, 39));

        f.oneLine->setStatus(TargetStatus::closed);
        f.validated->setName(utf8("Martine"));
        f.validated->setTable(utf8("12"));
        f.validated->setCardNumber(utf8("4521"));
        f.validated->setDeclaredNumbers({5, 17, 23, 61, 88});
        f.validated->setValidatedAnyway(true);
        f.validated->setTimestamp(at(21, 2));
        // This win is dated 21:01, a minute before the validated one, yet the expected text puts
        // the winner first and the cancelled win after it.
        Claim* cancelled = addClaim(f.oneLine, ClaimStatus::cancelled, "Paul", 1);
        cancelled->setRejectionReason(utf8("carton déjà payé"));
        // Claims still in progress or abandoned have no line in the expected recap; these two are
        // here to show that they leave no trace.
        addClaim(f.oneLine, ClaimStatus::inProgress, "En cours", 3);
        addClaim(f.oneLine, ClaimStatus::abandoned, "Abandon", 4);

        // A goal passed without a winner reads « lot non attribué », while a goal still to be
        // played says just « Aucun gagnant. »
        f.twoLines->setStatus(TargetStatus::skipped);
        f.rejected->setTable(utf8("3"));
        f.rejected->setDeclaredNumbers({9, 17});
        f.rejected->setRejectionReason(utf8("le 9 n’est pas sorti"));
        f.rejected->setTimestamp(at(21, 10));
        addClaim(f.twoLines, ClaimStatus::rejected, "Luc", 11);

        // A bought product is credited on the voucher, not as a gift.
        InventoryProduct* chocolate =
            context.make<InventoryProduct>(utf8("Tablette de chocolat"), 4, 3.0, utf8("Épicerie Roux"));
        // The gift credit closes the prize line, after the last product, and names the cider's
        // donor alone: this product's source is a supplier in the partner list.
        f.night->appendProduct(chocolate);
        placeUnits(context, f.oneLinePrize, chocolate, 1);
    }

    // Members are initialised in this order: the context needs the clock and the fixture needs the
    // context. The clock stands at 19:00, which is the time a draw shows when a test gives it
    // none.
    FixedClock clock{at(19, 0)};
    ObjectContext context{clock};
    FixtureLoto f = makeFixtureLoto(context);
    std::vector<Sponsor> partners{{.name = utf8("Cave Martin"), .role = Sponsor::Role::donor},
                                  {.name = utf8("Épicerie Roux"), .role = Sponsor::Role::supplier}};
    QDateTime editedAt = at(23, 15);
};

TEST_F(RecapDocumentTest, PlayedEveningLinesAndTheirLook)
{
    playFirstGame();
    // Paragraphs are compared in order with their size, weight and greyness. An empty 8 pt
    // paragraph closes the header and each game, and a start or end not known yet shows as a dash.
    expectLines(
        RecapDocument::summaryText(*f.night, partners, editedAt),
        {
            {utf8("Loto de printemps"), 24, QFont::Bold, false},
            {utf8("Salle des fêtes — 18 avril 2026"), 13, regular, true},
            {utf8("Récapitulatif édité le 18 avr. 2026 à 23:15"), 10, regular, true},
            {QString(), 8, regular, false},

            {utf8("Partie 1 · jeu 1"), 18, QFont::Bold, false},
            {utf8("Classique : 1 ligne, 2 lignes, carton plein — en cours — début 20:35, fin —"), 11, regular, true},
            {utf8("Numéros sortis (2), dans l’ordre :"), 12, QFont::DemiBold, false},
            {utf8("17 · 5"), 11, regular, false},
            {utf8("Annulations : le 42 (tiré à 20:38, annulé à 20:39)"), 10, regular, true},
            {utf8("1 ligne — clôturée"), 13, QFont::DemiBold, false},
            {utf8("Lot 1 : 3 Bouteille de cidre · 1 Tablette de chocolat (offert par Cave Martin)"),
             11,
             regular,
             false},
            {utf8("Gagnant : Martine · table 12 · carton 4521 — annoncé sur le 5 — numéros déclarés : 5 17 23 "
                  "61 88 — VALIDÉ MALGRÉ LE CONTRÔLE"),
             11,
             QFont::Medium,
             false},
            {utf8("Gain annulé — lot de consolation : Paul — motif : carton déjà payé"), 10, QFont::DemiBold, false},
            {utf8("2 lignes — passée"), 13, QFont::DemiBold, false},
            {utf8("Lot 2 : 2 Panier garni"), 11, regular, false},
            {utf8("Aucun gagnant : lot non attribué."), 11, regular, true},
            {utf8("Réclamation rejetée : table 3 — numéros déclarés : 9 17 — motif : le 9 n’est pas sorti"),
             10,
             regular,
             true},
            {utf8("Réclamation rejetée : Luc"), 10, regular, true},
            {utf8("Carton plein — à jouer"), 13, QFont::DemiBold, false},
            {utf8("Lot : à préciser"), 11, regular, false},
            {utf8("Aucun gagnant."), 11, regular, true},
            {QString(), 8, regular, false},

            {utf8("Partie 2 · jeu 1"), 18, QFont::Bold, false},
            {utf8("Carton plein seul — à venir — début —, fin —"), 11, regular, true},
            {utf8("Numéros sortis (0), dans l’ordre :"), 12, QFont::DemiBold, false},
            {utf8("Aucun numéro tiré."), 11, regular, false},
            {utf8("Carton plein — à jouer"), 13, QFont::DemiBold, false},
            {utf8("Lot : à préciser"), 11, regular, false},
            {utf8("Aucun gagnant."), 11, regular, true},
            {QString(), 8, regular, false},
        });
}

TEST_F(RecapDocumentTest, LotoWithoutGamesHasItsHeaderAlone)
{
    GameNight* empty = context.make<GameNight>(utf8("Loto vide"), QString(), at(20, 0), false);
    context.insert(empty);
    expectLines(RecapDocument::summaryText(*empty, {}, editedAt),
                {
                    {utf8("Loto vide"), 24, QFont::Bold, false},
                    {utf8("18 avril 2026"), 13, regular, true},
                    {utf8("Récapitulatif édité le 18 avr. 2026 à 23:15"), 10, regular, true},
                    {QString(), 8, regular, false},
                });
}

// One change to the unplayed fixture and the paragraph it should give. The name becomes part of
// the test name, so it must be unique and made of letters, digits or underscores.
struct RecapCase
{
    const char* name;
    std::function<void(RecapDocumentTest&)> change;
    // Zero-based paragraph index: 0 to 3 are the header, 4 to 6 the first game's title, state and
    // numbers heading, 7 the numbers. Without undone draws, 8 is the first goal and 9 its prize;
    // with one, 8 is the Annulations line and the rest moves down.
    std::size_t line;
    const char* text;
};

class RecapLines : public RecapDocumentTest, public ::testing::WithParamInterface<RecapCase>
{};

TEST_P(RecapLines, ShowTheCase)
{
    GetParam().change(*this);
    const StyledText text = RecapDocument::summaryText(*f.night, partners, editedAt);
    ASSERT_LT(GetParam().line, text.paragraphs().size());
    EXPECT_EQ(text.paragraphs()[GetParam().line].text, utf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    RecapDocument,
    RecapLines,
    ::testing::Values(
        RecapCase{
            "EmptyVenue", [](RecapDocumentTest& fixture) { fixture.f.night->setVenue(QString()); }, 1, "18 avril 2026"},
        RecapCase{"Imported",
                  [](RecapDocumentTest& fixture) { fixture.f.night->setImported(true); },
                  2,
                  "Récapitulatif édité le 18 avr. 2026 à 23:15 (soirée importée)"},
        RecapCase{"EveryNumberUndone",
                  [](RecapDocumentTest& fixture) {
                      for (Draw* draw : fixture.f.draws) {
                          draw->setCancelled(true);
                      }
                  },
                  7,
                  "Aucun numéro tiré."},
        RecapCase{"UndoneWithoutItsTime",
                  [](RecapDocumentTest& fixture) { fixture.f.draws[0]->setCancelled(true); },
                  8,
                  "Annulations : le 17 (tiré à 19:00, annulé à —)"},
        RecapCase{"EmptyPrize",
                  [](RecapDocumentTest& fixture) { fixture.context.remove(fixture.f.ciderItem); },
                  9,
                  "Lot 1 : contenu à préciser"},
        RecapCase{"FreeTextPrize",
                  [](RecapDocumentTest& fixture) {
                      // The product goes first, so that the prize has free text alone. Its lines
                      // are trimmed, the empty one is dropped and the two left are joined with a
                      // middle dot.
                      fixture.context.remove(fixture.f.ciderItem);
                      fixture.f.oneLinePrize->setDetails(utf8("Un bouquet\n\n  Une carte cadeau "));
                  },
                  9,
                  "Lot 1 : Un bouquet · Une carte cadeau"},
        RecapCase{"DonorUnknownToThePartnerList",
                  [](RecapDocumentTest& fixture) {
                      // The donor name is trimmed, and a donor missing from the partner list is
                      // still credited with a gift.
                      fixture.f.cider->setDonor(utf8(" Mairie "));
                      fixture.partners.clear();
                  },
                  9,
                  "Lot 1 : 3 Bouteille de cidre (offert par Mairie)"},
        RecapCase{"SponsorCreditedNowhere",
                  [](RecapDocumentTest& fixture) { fixture.partners[0].role = Sponsor::Role::sponsor; },
                  9,
                  "Lot 1 : 3 Bouteille de cidre"},
        RecapCase{
            "RejectedWithoutReasonOrNumbers", [](RecapDocumentTest&) {}, 14, "Réclamation rejetée : Gagnant anonyme"}),
    [](const ::testing::TestParamInfo<RecapCase>& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(RecapDocumentTest, PdfIsTitledWithTheLotoAndCarriesTheCredit)
{
    playFirstGame();
    const PdfProbe pdf(RecapDocument::pdf(*f.night, partners, editedAt), QStringLiteral("recap.pdf"));
    EXPECT_EQ(pdf.pageCount(), 1);
    EXPECT_EQ(pdf.pageSize(), QSizeF(595, 842));
    EXPECT_EQ(pdf.title(), utf8("Loto de printemps"));
    EXPECT_EQ(pdf.imageCount(1), 1);
    const QStringList lines = pdf.lines(1, true);
    ASSERT_GE(lines.size(), 8);
    EXPECT_EQ(joined(lines.mid(0, 8)),
              joined({utf8("Loto de printemps"),
                      utf8("Salle des fêtes — 18 avril 2026"),
                      utf8("Récapitulatif édité le 18 avr. 2026 à 23:15"),
                      utf8("Partie 1 · jeu 1"),
                      utf8("Classique : 1 ligne, 2 lignes, carton plein — en cours — début 20:35, fin —"),
                      utf8("Numéros sortis (2), dans l’ordre :"),
                      utf8("17 · 5"),
                      utf8("Annulations : le 42 (tiré à 20:38, annulé à 20:39)")}));
    // Read with the flag passed to lines above, the footer and the credit come out as one line.
    EXPECT_EQ(lines.last(), utf8("Loto de printemps — page 1 Loto animé avec l’app Ludora"));
    // 66 pt is the 50 pt left margin plus an indent of 16.
    EXPECT_NEAR(pdf.word(1, utf8("Aucun")).xMin, 66, 1);
    pdf.renderPng(1);
}
