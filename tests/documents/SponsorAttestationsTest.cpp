/*
 * Checks the PDF that attests to sponsors how long their logo was on the hall's screen during
 * intermissions. The fixture keeps a loto, its settings, a partner list and a temporary folder for
 * the logos. A test fills the partners, logs intermissions if it needs them, chooses the sponsors
 * to attest and then calls pdf, which saves the partner list before it makes the document. The
 * printed times follow from the logged entries and from the number of partners sharing the screen.
 */
#include "documents/SponsorAttestations.h"

#include "documents/Attestation.h"
#include "model/DataLocation.h"
#include "model/GameNight.h"
#include "model/LogEntry.h"
#include "model/ObjectContext.h"
#include "model/Sponsors.h"
#include "support/FixedClock.h"
#include "support/TestEnvironment.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>

#include "PdfProbe.h"
#include "StyledLines.h"

namespace
{
using Role = Sponsor::Role;

// Local times, so that the texts do not depend on the machine's time zone.
QDateTime at(int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2025, 3, 14), QTime(hour, minute, second));
}
} // namespace

class SponsorAttestationsTest : public ::testing::Test
{
protected:
    SponsorAttestationsTest()
    {
        context.insert(night);
        const std::pair<const char*, const char*> association[] = {
            {"associationName", "Les Amis du Loto"},
            {"associationAddress", "12 rue des Lilas\n44000 Nantes"},
            {"associationEmail", "contact@amis-du-loto.fr"},
            {"associationPhone", "02 40 00 00 00"},
            {"associationRNA", "W442000000"},
            {"presidentName", "Claire Martin"},
        };
        for (const auto& [key, value] : association) {
            settings.settings().setValue(QLatin1String(key), utf8(value));
        }
    }

    // A partner whose logo is a wide PNG in the loto's partner folder.
    Sponsor partner(const QString& name, Role role, bool alsoSponsor = false)
    {
        // The import needs the loto's id and gives the name kept in the partner. The partner is
        // returned, not added to the list: callers push it themselves and may change it first.
        const QString logo = sponsors.importLogo(pngBytes(QSize(240, 120)), night->id());
        return {.id = QUuid::createUuid(), .name = name, .logo = logo, .role = role, .alsoSponsor = alsoSponsor};
    }

    // Four sponsors, among them a supplier shown as sponsor, then four donors shown with their logos.
    void addEightPartners()
    {
        // The order decides the groups of six on screen: positions 0 to 5 share the first group, 6
        // and 7 the second. The four to be attested come first, so their logos have the same
        // display time.
        for (const char* name : {"Banque Rivière", "Assurances Leroy", "Garage Moreau"}) {
            partners.push_back(partner(utf8(name), Role::sponsor));
        }
        partners.push_back(partner(utf8("Traiteur Petit"), Role::supplier, true));
        for (const char* name : {"Cave Dupont", "Boulangerie Roux", "Fleurs Martin", "Librairie Blanc"}) {
            partners.push_back(partner(utf8(name), Role::donor));
        }
    }

    void intermission(const QDateTime& start, const QDateTime& end)
    {
        // Both entries have the same kind, so start and end differ by label, time and sequence
        // number alone. The start is logged first to get the lower number.
        journal(utf8("Début de l’entracte"), start);
        journal(utf8("Fin de l’entracte"), end);
    }

    void journal(const QString& label, const QDateTime& when)
    {
        const qint64 sequence = night->logCounter() + 1;
        night->setLogCounter(sequence);
        night->appendLog(context.make<LogEntry>(LogEventKind::intermission, label, sequence, nullptr, when));
    }

    QByteArray pdf(const std::vector<Sponsor>& attested)
    {
        // Saves the full partner list, not just the attested ones: with eight partners the logos
        // take turns, and that sets the display time printed for one sponsor.
        sponsors.save(partners, night->id());
        return SponsorAttestations::pdf(*night, attested, sponsors, settings.settings(), at(23, 50));
    }

    FixedClock clock{at(19, 0)};
    ObjectContext context{clock};
    GameNight* night = context.make<GameNight>(utf8("Loto de printemps"), utf8("Salle des fêtes"), at(20, 30), false);
    TempFolder folder;
    DataLocation location{folder.path()};
    Sponsors sponsors{location, clock};
    TestSettings settings;
    std::vector<Sponsor> partners;
};

TEST_F(SponsorAttestationsTest, EightPartnersTwoIntermissionsOnePageEach)
{
    addEightPartners();
    night->setParticipantCount(120);
    intermission(at(21, 10, 0), at(21, 25, 30));
    intermission(at(22, 40, 0), at(22, 50, 10));
    const std::vector<Sponsor> attested = Attestation::attestedSponsors(*night, partners);
    ASSERT_EQ(attested.size(), 4u);

    const PdfProbe probe(pdf(attested), QStringLiteral("attestations-eight-partners.pdf"));
    EXPECT_EQ(probe.pageCount(), 4);
    EXPECT_EQ(probe.pageSize(), QSizeF(595, 842));
    EXPECT_EQ(probe.title(), utf8("Attestations d’affichage — Loto de printemps"));
    EXPECT_EQ(probe.creator(), utf8("Ludora"));

    // The first of eight logos is on for 20 s of every 40: 15 min 30 s are 23 turns and 10 s, 10 min 10 s 15 and 10.
    const QString first = probe.text(1).simplified();
    // In seconds, 23 × 20 + 10 = 470, or 7 min 50 s, and 15 × 20 + 10 = 310, or 5 min 10 s.
    // Together they make 780 s, the 13 min 00 s below, which is above the agreed 5 min. White
    // space was simplified above, so a phrase matches even where it wraps.
    for (const char* expected : {"ATTESTATION D’AFFICHAGE",
                                 "Les Amis du Loto",
                                 "Tél. 02 40 00 00 00 · contact@amis-du-loto.fr",
                                 "atteste que le logo de « Banque Rivière »",
                                 "sous la mention « Merci à nos donateurs et nos sponsors »",
                                 "Participants dans la salle : 120 personnes",
                                 "Entracte 1 : de 21:10:00 à 21:25:30 — 15 min 30 s (logo "
                                 "affiché 7 min 50 s)",
                                 "Entracte 2 : de 22:40:00 à 22:50:10 — 10 min 10 s (logo affiché 5 min 10 s)",
                                 "Les logos des 8 partenaires passaient à l’écran par groupes de 6",
                                 "Durée cumulée d’affichage du logo : 13 min 00 s",
                                 "Durée minimum d’affichage convenue pour le logo : 5 min — atteinte.",
                                 "Fait à Salle des fêtes, le",
                                 "Le président / La présidente de l’association",
                                 "Nom : Claire Martin",
                                 "Signature et cachet"}) {
        EXPECT_TRUE(first.contains(utf8(expected))) << expected << "\n" << first.toStdString();
    }
    EXPECT_EQ(probe.imageCount(1), 1);
    // The supplier shown as sponsor is the fourth: with 8 partners, position 3 is in the first group too.
    EXPECT_TRUE(probe.text(4).simplified().contains(utf8("« Traiteur Petit »")));
    probe.renderPng(1);
}

TEST_F(SponsorAttestationsTest, FifteenIntermissionsKeepTheSignatureWhole)
{
    const Sponsor banque = partner(utf8("Banque Rivière"), Role::sponsor);
    partners.push_back(banque);
    // Starts are 15 min apart from 20:40 on, so the last falls after midnight: 20:40 plus 14 × 15
    // min is 00:10. Lengths grow by a second from 150 s: 15 × 150 + 105 = 2355 s, the 39 min 15 s
    // expected below, since a lone logo is on for the whole time.
    for (int game = 0; game < 15; ++game) {
        const QDateTime start = at(20, 40).addSecs(game * 15 * 60);
        intermission(start, start.addSecs(150 + game));
    }
    const PdfProbe probe(pdf({banque}), QStringLiteral("attestations-fifteen-intermissions.pdf"));
    ASSERT_EQ(probe.pageCount(), 2);
    const QString first = probe.text(1);
    const QString last = probe.text(2);
    EXPECT_TRUE(first.contains(utf8("Entracte 1 : de 20:40:00 à 20:42:30 — 2 min 30 s")));
    EXPECT_FALSE(first.contains(utf8("Nom :")));
    EXPECT_TRUE(last.contains(utf8("ENTRACTES (HORODATAGES DU JOURNAL DU LOTO)")));
    EXPECT_TRUE(last.contains(utf8("Entracte 15 : de 00:10:00")));
    // The two results add up to 1 when the line is on exactly one page: 0 would mean lost, 2
    // repeated. The colon keeps « Entracte 1 » from matching « Entracte 15 ».
    for (int k = 1; k <= 15; ++k) {
        const QString line = utf8("Entracte ") + QString::number(k) + utf8(" :");
        EXPECT_EQ(int(first.contains(line)) + int(last.contains(line)), 1) << k;
    }
    EXPECT_TRUE(last.contains(utf8("Durée cumulée d’affichage du logo : 39 min 15 s")));

    // The whole signature block stands on the page: the name below the place and date, then the box's caption,
    // and room enough for a signature under it.
    const PdfProbe::Word name = probe.word(2, utf8("Nom"));
    const PdfProbe::Word caption = probe.word(2, utf8("cachet"));
    ASSERT_FALSE(name.text.isEmpty());
    ASSERT_FALSE(caption.text.isEmpty());
    EXPECT_GT(name.yMin, probe.word(2, utf8("Fait")).yMax);
    EXPECT_LT(name.yMax, caption.yMin);
    // Heights count down from the top: 80 pt for the signature must end above a 40 pt bottom
    // margin, so the caption has to end before 722.
    EXPECT_LT(caption.yMax + 80, 842 - 40);
    probe.renderPng(2);
}

TEST_F(SponsorAttestationsTest, NobodyToAttestGivesOnePageThatSaysSo)
{
    // A donor is not attested even though an intermission took place, and the empty list gives a
    // page with a single sentence instead of no page.
    partners.push_back(partner(utf8("Cave Dupont"), Role::donor));
    intermission(at(21, 0), at(21, 10));
    const std::vector<Sponsor> attested = Attestation::attestedSponsors(*night, partners);
    EXPECT_TRUE(attested.empty());
    const PdfProbe probe(pdf(attested), QStringLiteral("attestations-nobody.pdf"));
    EXPECT_EQ(probe.pageCount(), 1);
    EXPECT_EQ(probe.lines(1), QStringList{utf8("Aucun sponsor affiché pendant les entractes de ce loto.")});
}

TEST_F(SponsorAttestationsTest, WithoutIntermissionOrLogoFileThePageSaysSo)
{
    Sponsor banque = partner(utf8("Banque Rivière"), Role::sponsor);
    // No file of this name was imported. The name is changed before the copy goes into the list,
    // so the saved partner and the attested one agree.
    banque.logo = utf8("gone.png");
    partners.push_back(banque);
    const PdfProbe probe(pdf({banque}), QStringLiteral("attestations-no-intermission.pdf"));
    EXPECT_EQ(probe.pageCount(), 1);
    EXPECT_EQ(probe.imageCount(1), 0);
    const QString text = probe.text(1).simplified();
    // With no intermission the total is 0 s, so the whole agreed minimum of 5 min is reported as
    // lacking.
    for (const char* expected : {"Aucun entracte n’a eu lieu pendant ce loto : le logo n’a pas été affiché sur "
                                 "l’écran de la salle.",
                                 "Durée cumulée d’affichage du logo : 0 s",
                                 "non atteinte (il manque 5 min 00 s).",
                                 "Nom : Claire Martin"}) {
        EXPECT_TRUE(text.contains(utf8(expected))) << expected << "\n" << text.toStdString();
    }
}
