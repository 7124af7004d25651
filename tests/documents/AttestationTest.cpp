/*
 * Checks the attestation given to a sponsor after a loto: who gets one, how long the logo was on
 * screen, and the exact French wording. Static helpers are tested first on plain values. The
 * fixture tests then change the night or the facts and compose again, since an attestation is
 * built from the night, one sponsor and an AttestationContext. The last test builds that context
 * from the journal, the settings and the partner list.
 */
#include "documents/Attestation.h"

#include "model/GameNight.h"
#include "model/LogEntry.h"
#include "model/ObjectContext.h"
#include "support/FixedClock.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include "StyledLines.h"

namespace
{
using Role = Sponsor::Role;

// Local times, so that the texts do not depend on the machine's time zone.
QDateTime at(int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2025, 3, 14), QTime(hour, minute, second));
}

// Each call draws a new id, so two partners with the same name stay distinct. The logo time is
// looked up by that id.
Sponsor partner(const char* name, Role role, bool alsoSponsor = false)
{
    return {.id = QUuid::createUuid(),
            .name = utf8(name),
            .logo = utf8("logo.png"),
            .role = role,
            .alsoSponsor = alsoSponsor};
}

std::vector<Sponsor> sponsors(int count)
{
    std::vector<Sponsor> list;
    for (int i = 0; i < count; ++i) {
        list.push_back(partner("Sponsor", Role::sponsor));
    }
    return list;
}

// A finished intermission starting at 21:00. The last field tells whether it is still running.
IntermissionSpan seconds(qint64 length)
{
    return {at(21, 0), at(21, 0).addSecs(length), false};
}
} // namespace

// A night at 20:30 with a five-minute logo minimum, one displayed sponsor and no intermission yet.
// The participant count starts at zero, which leaves the participants line out of the loto text.
// The context is declared before the night because it makes it, and after the clock it refers to.
class AttestationTest : public ::testing::Test
{
protected:
    AttestationTest()
    {
        night->setParticipantCount(0);
        night->setLogoMinimumMinutes(5);
        context.insert(night);
    }

    // Reads the night and the facts as they are at the call, so a test has to compose again after
    // changing either.
    Attestation compose(const Sponsor& sponsor) const { return Attestation::compose(*night, sponsor, facts); }

    FixedClock clock;
    ObjectContext context{clock};
    GameNight* night = context.make<GameNight>(utf8("Loto de printemps"), utf8("Salle des fêtes"), at(20, 30), false);
    AttestationContext facts{.displayed = {partner("Banque Rivière", Role::sponsor)},
                             .association = {.name = utf8("Amis du Loto")},
                             .president = utf8("Claire Martin"),
                             .now = at(23, 45)};
};

TEST(AttestationFigures, DurationTexts)
{
    // Seconds alone below a minute, then minutes with two-digit seconds, then hours with two-digit
    // minutes. From one hour on the seconds are dropped, not rounded: 3725 s is 1 h 2 min 5 s and
    // gives "1 h 02 min", and 10 h 59 min 59 s stays at 59 min.
    const std::pair<qint64, const char*> cases[] = {{0, "0 s"},
                                                    {45, "45 s"},
                                                    {59, "59 s"},
                                                    {60, "1 min 00 s"},
                                                    {125, "2 min 05 s"},
                                                    {3599, "59 min 59 s"},
                                                    {3600, "1 h 00 min"},
                                                    {3725, "1 h 02 min"},
                                                    {36000 + 59 * 60 + 59, "10 h 59 min"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(Attestation::durationText(value), utf8(text)) << value;
    }
    EXPECT_EQ(Attestation::clockTime(at(9, 5, 7)), utf8("09:05:07"));
}

TEST(AttestationFigures, LogoSecondsFollowTheTurnsOfSix)
{
    const std::vector<Sponsor> five = sponsors(5);
    const std::vector<Sponsor> eight = sponsors(8);
    struct Case
    {
        // A reference, so the lists above must outlive the cases.
        const std::vector<Sponsor>& displayed;
        QUuid partner;
        qint64 length;
        qint64 logoSeconds;
    };
    // Five logos fit in one group and stay up for the whole span. Eight make a group of six and a
    // group of two, which alternate every 20 seconds. Over 50 s the first group has 0–20 and
    // 40–50, so 30 s, and the second has 20–40, so 20 s. The last turn is cut short by the end of
    // the span.
    const Case cases[] = {
        {five, five[4].id, 40, 40},
        {eight, eight[0].id, 40, 20},
        {eight, eight[7].id, 40, 20},
        {eight, eight[0].id, 50, 30},
        {eight, eight[7].id, 50, 20},
        // Not among the displayed: counted as the first of them.
        {eight, QUuid::createUuid(), 50, 30},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Attestation::logoSecondsInSpan(c.partner, seconds(c.length), c.displayed), c.logoSeconds) << c.length;
    }
    // A span that ends before it starts lasts nothing.
    EXPECT_EQ(Attestation::logoSecondsInSpan(five[0].id, {at(21, 0), at(20, 0), false}, five), 0);
}

TEST(AttestationFigures, OnlySponsorsShownGetAnAttestation)
{
    FixedClock clock;
    ObjectContext context{clock};
    GameNight* night = context.make<GameNight>(utf8("Loto"), QString(), at(20, 0), false);
    const Sponsor donor = partner("Cave Dupont", Role::donor);
    const Sponsor supplier = partner("Primeur", Role::supplier);
    const Sponsor shownSupplier = partner("Traiteur", Role::supplier, true);
    const Sponsor sponsor = partner("Banque", Role::sponsor);
    // A supplier is kept only when it is also marked as a sponsor, and a donor never is here. The
    // order of the list given is preserved.
    const std::vector<Sponsor> attested =
        Attestation::attestedSponsors(*night, {donor, supplier, sponsor, shownSupplier});
    ASSERT_EQ(attested.size(), 2u);
    EXPECT_EQ(attested[0].id, sponsor.id);
    EXPECT_EQ(attested[1].id, shownSupplier.id);
    // Hiding the sponsors from the public empties the list, as no logo can then be attested.
    night->setShowSponsorsPublicly(false);
    EXPECT_TRUE(Attestation::attestedSponsors(*night, {sponsor}).empty());
}

TEST(AttestationFigures, PresidentOrABlankToFill)
{
    TestSettings test;
    // Sixteen ellipsis characters leave room to write the name by hand. A name made only of blanks
    // counts as missing, and a real one is trimmed.
    EXPECT_EQ(Attestation::presidentNameOrBlank(test.settings()), QString(16, QChar(0x2026)));
    test.settings().setValue(QStringLiteral("presidentName"), utf8(" \t "));
    EXPECT_EQ(Attestation::presidentNameOrBlank(test.settings()), QString(16, QChar(0x2026)));
    test.settings().setValue(QStringLiteral("presidentName"), utf8("\tClaire Martin "));
    EXPECT_EQ(Attestation::presidentNameOrBlank(test.settings()), utf8("Claire Martin"));
}

TEST_F(AttestationTest, StatementQuotesTheCaptionTheHallShowed)
{
    // A copy, not a reference: facts.displayed grows and is then cleared below, which would leave
    // a reference dangling.
    const Sponsor banque = facts.displayed.front();
    EXPECT_EQ(
        compose(banque).body,
        utf8("Je soussigné(e), Claire Martin, président(e) de l’association «\u00A0Amis du Loto\u00A0», organisatrice "
             "du "
             "loto «\u00A0Loto de printemps\u00A0», atteste que le logo de «\u00A0Banque Rivière\u00A0» a été affiché "
             "sur l’écran "
             "de la salle, sous la mention «\u00A0Merci à nos sponsors\u00A0», pendant les entractes de ce loto, aux "
             "horaires indiqués ci-dessous."));
    // The caption follows the whole displayed list, not the partner being attested: adding a donor
    // changes the wording for the bank too.
    facts.displayed.push_back(partner("Cave Dupont", Role::donor));
    EXPECT_TRUE(
        compose(banque).body.contains(utf8("sous la mention «\u00A0Merci à nos donateurs et nos sponsors\u00A0»,")));

    // Without an association name the statement is shorter; without a caption it names none.
    facts.association = {};
    // The bank is no longer in the list either, and its statement must still be composed.
    facts.displayed.clear();
    EXPECT_TRUE(compose(banque).body.contains(utf8("président(e) de l’association organisatrice du loto")));
    EXPECT_TRUE(compose(banque).body.contains(utf8("sur l’écran de la salle, pendant les entractes")));
}

TEST_F(AttestationTest, LotoTextAndPlaceWithTheirBlanks)
{
    const Sponsor banque = facts.displayed.front();
    EXPECT_EQ(compose(banque).lotoText,
              utf8("Loto : Loto de printemps\nLieu : Salle des fêtes\nDate : vendredi 14 mars 2025, début à 20:30"));
    EXPECT_EQ(compose(banque).placeAndDate, utf8("Fait à Salle des fêtes, le 14 mars 2025."));
    EXPECT_EQ(compose(banque).presidentLine, utf8("Nom : Claire Martin"));

    night->setVenue(QString());
    night->setParticipantCount(87);
    // A missing venue becomes eleven ellipsis characters, both in the loto text and in the place
    // of signature. The participants line appears now that the count is above zero.
    const QString blank(11, QChar(0x2026));
    EXPECT_EQ(compose(banque).lotoText,
              utf8("Loto : Loto de printemps\nLieu : ") + blank +
                  utf8("\nDate : vendredi 14 mars 2025, début à 20:30\nParticipants dans la salle : 87 personnes "
                       "(nombre relevé par l’organisateur)"));
    EXPECT_EQ(compose(banque).placeAndDate, utf8("Fait à ") + blank + utf8(", le 14 mars 2025."));
}

TEST_F(AttestationTest, IntermissionLinesAndTheMinimum)
{
    const Sponsor banque = facts.displayed.front();
    // The spans last 210 s and 60 s. The one still running counts towards the total, which is 270
    // s or 4 min 30 s, and so 30 s short of the 300 s agreed.
    facts.spans = {{at(21, 10, 5), at(21, 13, 35), false}, {at(22, 40, 0), at(22, 41, 0), true}};
    const Attestation attestation = compose(banque);
    EXPECT_EQ(attestation.intermissionLines,
              (QStringList{utf8("Entracte 1 : de 21:10:05 à 21:13:35 — 3 min 30 s"),
                           utf8("Entracte 2 : de 22:40:00 à 22:41:00 (en cours) — 1 min 00 s")}));
    // With a single partner there are no turns, so there is no note about them.
    EXPECT_EQ(attestation.rotationNote, std::nullopt);
    EXPECT_EQ(attestation.cumulatedTime, utf8("Durée cumulée d’affichage du logo : 4 min 30 s"));
    EXPECT_EQ(attestation.minimumLine,
              utf8("Durée minimum d’affichage convenue pour le logo : 5 min — non atteinte (il manque 30 s)."));

    // These 30 s bring the total to exactly 300 s: reaching the minimum is enough, it need not be
    // exceeded.
    facts.spans.push_back({at(23, 0, 0), at(23, 0, 30), false});
    EXPECT_EQ(compose(banque).minimumLine, utf8("Durée minimum d’affichage convenue pour le logo : 5 min — atteinte."));

    // A donor has no minimum.
    EXPECT_EQ(compose(partner("Cave Dupont", Role::donor)).minimumLine, std::nullopt);
}

TEST_F(AttestationTest, WithoutIntermissionTheWholeMinimumIsMissing)
{
    const Attestation attestation = compose(facts.displayed.front());
    EXPECT_TRUE(attestation.intermissionLines.isEmpty());
    EXPECT_EQ(attestation.cumulatedTime, utf8("Durée cumulée d’affichage du logo : 0 s"));
    // The agreed minimum is written in whole minutes, "5 min", while the missing time goes through
    // the duration format and reads "5 min 00 s".
    EXPECT_EQ(attestation.minimumLine,
              utf8("Durée minimum d’affichage convenue pour le logo : 5 min — non atteinte (il manque 5 min 00 s)."));
}

TEST_F(AttestationTest, TurnsAreToldAboveSixPartners)
{
    facts.spans = {seconds(50)};
    // Six is the most that fits in one group, so the last partner is on screen all the time and
    // the lines mention no separate logo time.
    facts.displayed = sponsors(6);
    Attestation attestation = compose(facts.displayed.back());
    EXPECT_EQ(attestation.rotationNote, std::nullopt);
    EXPECT_FALSE(attestation.intermissionLines.front().contains(utf8("logo affiché")));

    facts.displayed = sponsors(7);
    // The seventh logo is alone in the second group. In a span of 50 s it is shown from 20 to 40 s
    // only, so the line gives both the full length and its 20 s, and the total counts just the 20
    // s.
    attestation = compose(facts.displayed.back());
    EXPECT_EQ(attestation.rotationNote,
              utf8("Les logos des 7 partenaires passaient à l’écran par groupes de 6, 20 secondes chacun, à tour de "
                   "rôle : la durée indiquée est celle pendant laquelle ce logo était affiché."));
    EXPECT_TRUE(attestation.intermissionLines.front().endsWith(utf8(" — 50 s (logo affiché 20 s)")));
    EXPECT_EQ(attestation.cumulatedTime, utf8("Durée cumulée d’affichage du logo : 20 s"));
}

TEST_F(AttestationTest, ContextReadsTheJournalTheDefaultsAndWhoIsShown)
{
    const qint64 sequence = 1;
    // The journal holds a start and no end. Together with the intermission flag set below, this
    // gives a span that runs up to the time passed in, 21:05, and is marked as still running.
    night->appendLog(
        context.make<LogEntry>(LogEventKind::intermission, utf8("Début de l’entracte"), sequence, nullptr, at(21, 0)));
    night->setInIntermission(true);
    TestSettings test;
    test.settings().setValue(QStringLiteral("associationName"), utf8(" Amis "));
    // The donor comes first here on purpose: the displayed list has to put the sponsor ahead of
    // it, whatever the order given.
    const std::vector<Sponsor> partners{partner("Cave", Role::donor), partner("Banque", Role::sponsor)};

    const AttestationContext read = AttestationContext::of(*night, partners, test.settings(), at(21, 5));
    EXPECT_EQ(read.spans, (std::vector<IntermissionSpan>{{at(21, 0), at(21, 5), true}}));
    ASSERT_EQ(read.displayed.size(), 2u);
    EXPECT_EQ(read.displayed[0].id, partners[1].id);
    EXPECT_EQ(read.association, Association{.name = utf8("Amis")});
    // No president is stored, so the context already holds the blank to fill and composing needs
    // no special case.
    EXPECT_EQ(read.president, QString(16, QChar(0x2026)));
    EXPECT_EQ(read.now, at(21, 5));
}
