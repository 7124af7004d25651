/*
 * Checks the French texts made for partners: initials, the intermission summary, the removal
 * question, role captions and the lines for an empty list. The functions take plain values and
 * return strings, so no window, engine or night is needed. Longer sets of cases stand in tables
 * whose loops print the input when a row fails.
 */
#include "views/partners/PartnerTexts.h"

#include <gtest/gtest.h>

namespace
{
// The id is new on each call and the name is a fixed letter; only the role and the flag matter to
// the summary. The named members must stay in the order in which Sponsor declares them.
Sponsor partner(Sponsor::Role role, bool alsoSponsor = false)
{
    return Sponsor{.id = QUuid::createUuid(), .name = QStringLiteral("P"), .role = role, .alsoSponsor = alsoSponsor};
}

// For example, partners(5, 3) gives three plain sponsors and two flagged suppliers, alternating,
// then three donors: eight entries that the summary must count as 5 and 3.
std::vector<Sponsor> partners(int sponsors, int donors)
{
    std::vector<Sponsor> list;
    for (int i = 0; i < sponsors; ++i) {
        // Every other sponsor is a supplier marked also-sponsor: both count as sponsors.
        list.push_back(i % 2 == 0 ? partner(Sponsor::Role::sponsor) : partner(Sponsor::Role::supplier, true));
    }
    for (int i = 0; i < donors; ++i) {
        list.push_back(partner(Sponsor::Role::donor));
    }
    return list;
}
} // namespace

TEST(PartnerTextsTest, InitialsTakeTwoWordsOrTwoCharactersOfOne)
{
    // Spaces, hyphens and both forms of apostrophe separate words. With two words or more, the
    // first character of the first two is taken: "l’Atelier du Pain" gives L and A. A single word
    // gives its first two characters, and a name of separators alone gives nothing.
    const std::vector<std::pair<QString, QString>> cases{
        {QStringLiteral("Garage Central"), QStringLiteral("GC")},
        {QStringLiteral("Primeur"), QStringLiteral("PR")},
        {QStringLiteral("Bar-Tabac"), QStringLiteral("BT")},
        {QStringLiteral("l’Atelier du Pain"), QStringLiteral("LA")},
        {QStringLiteral("l'épicerie"), QStringLiteral("LÉ")},
        {QStringLiteral("X"), QStringLiteral("X")},
        {QStringLiteral("  "), QString()},
        {QString(), QString()},
        {QStringLiteral(" - ’ "), QString()},
        // A letter and its combining accent are one character, never cut apart.
        {QStringLiteral("e\u0301mile durand"), QStringLiteral("E\u0301D")},
        {QStringLiteral("e\u0301"), QStringLiteral("E\u0301")},
    };
    for (const auto& [name, initials] : cases) {
        EXPECT_EQ(partnerInitials(name), initials) << name.toStdString();
    }
}

TEST(PartnerTextsTest, IntermissionSummaryCountsSponsorsAndDonorsAndPagesFromSeven)
{
    const QString groups = QStringLiteral(" — logos par groupes de 6, 20 s chacun");
    // Paging depends on sponsors and donors together: 4 + 2 = 6 still fits in one group, while 4 +
    // 3 = 7 adds the ending. A side with a count of zero is left out along with its separator.
    const std::vector<std::tuple<int, int, QString>> cases{
        {2, 1, QStringLiteral("2 sponsors · 1 donateur")},
        {1, 0, QStringLiteral("1 sponsor")},
        {0, 2, QStringLiteral("2 donateurs")},
        {0, 1, QStringLiteral("1 donateur")},
        {4, 2, QStringLiteral("4 sponsors · 2 donateurs")},
        {4, 3, QStringLiteral("4 sponsors · 3 donateurs") + groups},
        {5, 3, QStringLiteral("5 sponsors · 3 donateurs") + groups},
        {0, 0, QString()},
    };
    for (const auto& [sponsors, donors, summary] : cases) {
        EXPECT_EQ(intermissionLogosSummary(partners(sponsors, donors)), summary) << sponsors << " + " << donors;
    }
}

TEST(PartnerTextsTest, RemovalAsksInTheSingularOrPluralOfTheProducts)
{
    EXPECT_EQ(removalTitle(QStringLiteral("Dupont")), QStringLiteral("Retirer «\u00A0Dupont\u00A0» ?"));
    EXPECT_EQ(removalTitle(QString()), QStringLiteral("Retirer ce partenaire ?"));
    // Zero has a sentence of its own about the logo, because there is no product link to mention.
    const std::vector<std::pair<qsizetype, QString>> cases{
        {0, QStringLiteral("Son logo est retiré avec lui.")},
        {1, QStringLiteral("1 produit ne sera plus lié à ce partenaire.")},
        {3, QStringLiteral("3 produits ne seront plus liés à ce partenaire.")},
    };
    for (const auto& [count, message] : cases) {
        EXPECT_EQ(removalMessage(count), message) << count;
    }
}

TEST(PartnerTextsTest, CaptionsSayWhatEachRoleDoes)
{
    const QString offered = QStringLiteral(" · «\u00A0Offert par\u00A0» sur étiquettes et bons");
    // The product list has no effect on a supplier's caption; for a donor it replaces the hint to
    // fill in the products.
    EXPECT_EQ(roleCaption(Sponsor::Kind::supplier, {QStringLiteral("ignored")}),
              QStringLiteral("Produits achetés chez lui pour les lots"));
    EXPECT_EQ(roleCaption(Sponsor::Kind::sponsor, {}), QStringLiteral("Paie pour que son logo passe à l’entracte"));
    EXPECT_EQ(roleCaption(Sponsor::Kind::donor, {}),
              QStringLiteral("Offre : à indiquer dans «\u00A0Produits\u00A0»") + offered);
    EXPECT_EQ(roleCaption(Sponsor::Kind::donor, {QStringLiteral("Panier"), QStringLiteral("Vin")}),
              QStringLiteral("Offre : Panier + Vin") + offered);
    // The hint about the add button needs both no chosen kind and true as the second argument;
    // with a kind, the short line comes back even for true.
    EXPECT_EQ(emptyListText(std::nullopt, true),
              QStringLiteral("Aucun partenaire. «\u00A0Ajouter un partenaire\u00A0» en crée un."));
    EXPECT_EQ(emptyListText(std::nullopt, false), QStringLiteral("Aucun partenaire."));
    EXPECT_EQ(emptyListText(Sponsor::Kind::donor, true), QStringLiteral("Aucun donateur."));
}
