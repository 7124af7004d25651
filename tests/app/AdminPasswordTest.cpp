/*
 * Checks how an administrator password is stored and verified, first on the store alone over
 * temporary settings, then through the coordinator with its journal. The store tests read the raw
 * salt and hash entries as well as the public answers, so they fix the stored format and not only
 * the behaviour. The coordinator tests add the rules for replacing a password and what each
 * attempt leaves behind.
 */
#include "app/AdminPassword.h"

#include "model/UserDefaults.h"
#include "support/TestEnvironment.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "CoordinatorFixture.h"
#include "PlayHelpers.h"

namespace
{
const QString saltKey = QStringLiteral("adminPasswordSalt");
const QString hashKey = QStringLiteral("adminPasswordHash");

// The members depend on one another in this order: the defaults wrap the settings and the store
// wraps the defaults. Reordering them would build one on an object that does not exist yet.
class AdminPasswordTest : public ::testing::Test
{
protected:
    TestSettings settings;
    UserDefaults defaults{settings.settings()};
    AdminPassword store{defaults};
};
} // namespace

// The state before a password is chosen: verification lets everything through, so callers that
// need to know whether one is set must ask exists().
TEST_F(AdminPasswordTest, WithNothingStoredAnyPasswordVerifies)
{
    EXPECT_FALSE(store.exists());
    EXPECT_TRUE(store.verify(QString()));
    EXPECT_TRUE(store.verify(QStringLiteral("n’importe quoi")));
}

TEST_F(AdminPasswordTest, TheHashIsTheSha256OfTheFreshSaltFollowedByThePassword)
{
    // With a null salt the result is the plain digest of "abc", a well-known SHA-256 test value,
    // independent of the code under test.
    EXPECT_EQ(AdminPassword::hash(QStringLiteral("abc"), QString()),
              QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    store.set(QStringLiteral("secret"));
    const QString salt = defaults.textValue(saltKey);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
                    .match(salt)
                    .hasMatch())
        << salt.toStdString();
    // Recomputed by hand to fix the details: salt first, then password, as UTF-8, in lower-case
    // hexadecimal. Changing one of them would make passwords already stored fail.
    const QByteArray expected =
        QCryptographicHash::hash((salt + QStringLiteral("secret")).toUtf8(), QCryptographicHash::Sha256).toHex();
    EXPECT_EQ(defaults.textValue(hashKey), QString::fromLatin1(expected));
    EXPECT_TRUE(store.exists());

    // Saving the same password again must draw a new salt, and so give another hash.
    store.set(QStringLiteral("secret"));
    EXPECT_NE(defaults.textValue(saltKey), salt);
    EXPECT_NE(defaults.textValue(hashKey), QString::fromLatin1(expected));
    EXPECT_TRUE(store.verify(QStringLiteral("secret")));
}

// No trimming and no case folding: a single space is a password of its own, different from none
// and from two spaces.
TEST_F(AdminPasswordTest, PasswordsAreComparedExactlyAsTyped)
{
    store.set(QStringLiteral(" "));
    EXPECT_TRUE(store.verify(QStringLiteral(" ")));
    EXPECT_FALSE(store.verify(QString()));
    EXPECT_FALSE(store.verify(QStringLiteral("  ")));

    store.set(QStringLiteral("Loto"));
    EXPECT_TRUE(store.verify(QStringLiteral("Loto")));
    EXPECT_FALSE(store.verify(QStringLiteral("loto")));
    EXPECT_FALSE(store.verify(QStringLiteral("Loto ")));
}

// A damaged store must refuse, not fall back to the open state of the first test. exists() stays
// true because the hash remains.
TEST_F(AdminPasswordTest, AHashWithoutSaltRefusesEveryPassword)
{
    store.set(QStringLiteral("secret"));
    defaults.remove(saltKey);
    EXPECT_TRUE(store.exists());
    EXPECT_FALSE(store.verify(QStringLiteral("secret")));
    EXPECT_FALSE(store.verify(QString()));
}

TEST_F(AdminPasswordTest, AStoredPasswordSurvivesARestartOfTheSettingsFile)
{
    store.set(QStringLiteral("été 2026"));
    // Writes pending changes to the file before a second settings object opens it.
    settings.settings().sync();
    QSettings reopened(settings.fileName(), QSettings::IniFormat);
    UserDefaults again(reopened);
    EXPECT_TRUE(AdminPassword(again).verify(QStringLiteral("été 2026")));
    EXPECT_FALSE(AdminPassword(again).verify(QStringLiteral("ete 2026")));
}

using CoordinatorPasswordTest = CoordinatorFixture;

TEST_F(CoordinatorPasswordTest, CreatingThenChangingJournalsEachAndAWrongCurrentPasswordChangesNothing)
{
    h.makeNight();
    // Only the entries added from here on are compared at the end.
    const std::size_t before = journal().size();
    EXPECT_FALSE(ui().setAdminPassword(QString(), std::nullopt));
    EXPECT_FALSE(ui().hasAdminPassword());

    EXPECT_TRUE(ui().setAdminPassword(QStringLiteral("secret"), std::nullopt));
    EXPECT_TRUE(ui().hasAdminPassword());
    const QString hash = defaults.textValue(hashKey);

    // With a password in place, the current one is required: a wrong case and a missing value are
    // both refused, and the stored hash stays the same.
    EXPECT_FALSE(ui().setAdminPassword(QStringLiteral("autre"), QStringLiteral("Secret")));
    EXPECT_FALSE(ui().setAdminPassword(QStringLiteral("autre"), std::nullopt));
    EXPECT_EQ(defaults.textValue(hashKey), hash);

    EXPECT_TRUE(ui().setAdminPassword(QStringLiteral("autre"), QStringLiteral("secret")));
    EXPECT_TRUE(ui().verifyAdminPassword(QStringLiteral("autre")));
    // Two entries for five attempts: the three refused ones leave nothing in the journal.
    EXPECT_EQ(journalLabels(ctl().night(), before),
              (std::vector<QString>{QStringLiteral("Mot de passe administrateur créé"),
                                    QStringLiteral("Mot de passe administrateur modifié")}));
}
