/*
 * Checks the rules a sponsor follows on its own: the exact texts of its roles, the kind worked out
 * from its role and alsoSponsor, its effective logo minutes and the place of its logo. One helper
 * builds the sponsors for the kind and minutes tables, and storedRoleOf is tested as the way back
 * from a kind. Only the minutes need a night, as its default fills in for a sponsor without stored
 * minutes.
 */
#include "model/Sponsor.h"

#include "model/DataLocation.h"
#include "model/GameNight.h"
#include "model/ObjectContext.h"
#include "support/FixedClock.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using Role = Sponsor::Role;
using Kind = Sponsor::Kind;

namespace
{
Sponsor sponsorOf(Role role, bool alsoSponsor, std::optional<qint64> logoMinutes = std::nullopt)
{
    Sponsor sponsor;
    sponsor.role = role;
    sponsor.alsoSponsor = alsoSponsor;
    sponsor.logoMinutes = logoMinutes;
    return sponsor;
}
} // namespace

TEST(Sponsor, RolesAreReadFromTheirRawTextsOnly)
{
    EXPECT_EQ(rawText(Role::donor), QStringLiteral("donor"));
    EXPECT_EQ(rawText(Role::supplier), QStringLiteral("supplier"));
    EXPECT_EQ(rawText(Role::sponsor), QStringLiteral("sponsor"));
    for (const Role role : allCases<Role>()) {
        EXPECT_EQ(fromRawText<Role>(rawText(role)), role);
    }
    // The match is exact. Another case or a leading space gives no role, not a nearest or default
    // one.
    for (const char* other : {"partner", "Donor", " donor", ""}) {
        EXPECT_FALSE(fromRawText<Role>(QString::fromLatin1(other))) << other;
    }
}

TEST(Sponsor, KindFollowsTheRoleAndAlsoSponsor)
{
    // alsoSponsor only changes a supplier, which it turns into Kind::sponsor. The other two roles
    // give the same kind with either value.
    const struct
    {
        Role role;
        bool alsoSponsor;
        Kind kind;
    } cases[] = {
        {Role::sponsor, false, Kind::sponsor},
        {Role::sponsor, true, Kind::sponsor},
        {Role::supplier, true, Kind::sponsor},
        {Role::supplier, false, Kind::supplier},
        {Role::donor, false, Kind::donor},
        {Role::donor, true, Kind::donor},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sponsorOf(c.role, c.alsoSponsor).kind(), c.kind) << rawText(c.role).toStdString() << c.alsoSponsor;
    }
}

TEST(Sponsor, AChosenKindIsStoredAsARoleThatGivesItBack)
{
    EXPECT_EQ(Sponsor::storedRoleOf(Kind::supplier), (Sponsor::StoredRole{Role::supplier, false}));
    EXPECT_EQ(Sponsor::storedRoleOf(Kind::donor), (Sponsor::StoredRole{Role::donor, false}));
    // Kind::sponsor has two stored forms, and this is the one chosen: supplier with alsoSponsor
    // set, not Role::sponsor.
    EXPECT_EQ(Sponsor::storedRoleOf(Kind::sponsor), (Sponsor::StoredRole{Role::supplier, true}));
    for (const Kind kind : {Kind::supplier, Kind::donor, Kind::sponsor}) {
        const Sponsor::StoredRole stored = Sponsor::storedRoleOf(kind);
        EXPECT_EQ(sponsorOf(stored.role, stored.alsoSponsor).kind(), kind);
    }
}

TEST(Sponsor, EffectiveLogoMinutes)
{
    FixedClock clock;
    ObjectContext context(clock);
    GameNight* night = context.make<GameNight>(QString(), QString(), QDateTime(), false);
    // A kind other than sponsor gives 0, whatever minutes are stored. A sponsor uses its stored
    // minutes first, then the night's default, and the result is kept from 1 to 20: 99 gives 20
    // and -3 gives 1. A default of 0 is the exception and gives 5, while a stored 0 gives 1.
    const struct
    {
        Sponsor sponsor;
        qint64 lotoDefault;
        qint64 minutes;
    } cases[] = {
        {sponsorOf(Role::donor, false), 5, 0},
        {sponsorOf(Role::donor, true, 12), 5, 0},
        {sponsorOf(Role::supplier, false, 12), 5, 0},
        {sponsorOf(Role::sponsor, false, 12), 5, 12},
        {sponsorOf(Role::supplier, true, 12), 5, 12},
        {sponsorOf(Role::sponsor, false), 0, 5},
        {sponsorOf(Role::sponsor, false), 30, 20},
        {sponsorOf(Role::sponsor, false), 7, 7},
        {sponsorOf(Role::sponsor, false), -3, 1},
        // Stored minutes edited by hand are kept within bounds too.
        {sponsorOf(Role::sponsor, false, 0), 5, 1},
        {sponsorOf(Role::supplier, true, 99), 5, 20},
    };
    for (const auto& c : cases) {
        night->setLogoMinimumMinutes(c.lotoDefault);
        EXPECT_EQ(c.sponsor.effectiveLogoMinutes(*night), c.minutes)
            << rawText(c.sponsor.role).toStdString() << " default " << c.lotoDefault;
    }
}

TEST(Sponsor, LogoUrlIsInThePartnerFolderOnlyForABareName)
{
    TempFolder root;
    const DataLocation location(root.path());
    const QUuid nightId = QUuid::createUuid();
    Sponsor sponsor;
    EXPECT_FALSE(sponsor.logoURL(location, nightId));
    sponsor.logo = QStringLiteral("1767000000000-3F2A1B.png");
    EXPECT_EQ(sponsor.logoURL(location, nightId),
              location.sponsorsFolder(nightId) + QStringLiteral("/1767000000000-3F2A1B.png"));
    // A name that would lead out of the partner folder gives no URL, so callers must expect an
    // empty result even when a logo is set.
    for (const char* unsafe : {"../../Falvane.store", "/etc/passwd", "..", ""}) {
        sponsor.logo = QString::fromLatin1(unsafe);
        EXPECT_FALSE(sponsor.logoURL(location, nightId)) << unsafe;
    }
}
