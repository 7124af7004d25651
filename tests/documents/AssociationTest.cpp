/*
 * Checks how the association's details are read from the settings, laid out as printed lines and
 * judged complete enough to sign, and how an email address is validated. Blanks are the common
 * thread: they are trimmed around fields, dropped as empty lines and refused inside an email
 * address.
 */
#include "documents/Association.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include "StyledLines.h"

TEST(Association, LinesComeInTheirOrderWithoutEmptyOnes)
{
    struct Case
    {
        Association association;
        QStringList lines;
    };
    // The address is split at line feeds, at "\r\n" and at U+2028, each piece is trimmed and blank
    // pieces are dropped, so the messy address below gives just two lines. Phone and email share
    // one line, phone first, and so do RNA and SIRET. The " · " separator appears only when both
    // halves are present.
    const Case cases[] = {
        {{}, {}},
        {{.name = utf8("Les Amis du Loto")}, {utf8("Les Amis du Loto")}},
        {{.name = utf8("Amis"),
          .address = utf8("\t12 rue des Lilas  \n\n   \r\n 44000 Nantes\u2028"),
          .email = utf8("contact@amis.fr"),
          .phone = utf8("02 40 00 00 00"),
          .rna = utf8("W442000000"),
          .siret = utf8("123 456 789 00012")},
         {utf8("Amis"),
          utf8("12 rue des Lilas"),
          utf8("44000 Nantes"),
          utf8("Tél. 02 40 00 00 00 · contact@amis.fr"),
          utf8("RNA W442000000 · SIRET 123 456 789 00012")}},
        // Whatever is missing, the order holds: here no name, no address, no RNA.
        {{.phone = utf8("02 40"), .siret = utf8("123")}, {utf8("Tél. 02 40"), utf8("SIRET 123")}},
        {{.email = utf8("a@b.fr"), .rna = utf8("W44")}, {utf8("a@b.fr"), utf8("RNA W44")}},
        // A pasted address: no-break and narrow no-break spaces are blanks too, and print no line.
        {{.name = utf8("Amis"), .address = utf8("\u00a01 place du Marché\u202f\n\u00a0\u2007\t\n44000 Nantes\u00a0")},
         {utf8("Amis"), utf8("1 place du Marché"), utf8("44000 Nantes")}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.association.lines(), c.lines) << joined(c.lines);
    }
}

TEST(Association, FieldsComeFromTheUserDefaultsTrimmed)
{
    TestSettings test;
    QSettings& defaults = test.settings();
    // With nothing stored, the fields are those of a default Association and the president is an
    // empty string, not a placeholder.
    EXPECT_EQ(Association::fromDefaults(defaults), Association{});
    EXPECT_EQ(Association::storedPresidentName(defaults), QString());

    defaults.setValue(QStringLiteral("associationName"), utf8("  Amis du Loto\n"));
    // Only the ends are trimmed: the line break between street and town must survive, because
    // lines() needs it to separate them.
    defaults.setValue(QStringLiteral("associationAddress"), utf8("\n1 place\n44000 Nantes \n"));
    defaults.setValue(QStringLiteral("associationEmail"), utf8(" a@b.fr"));
    defaults.setValue(QStringLiteral("associationPhone"), utf8("02 40 "));
    defaults.setValue(QStringLiteral("associationRNA"), utf8("\tW44"));
    defaults.setValue(QStringLiteral("associationSIRET"), utf8("123\n"));
    defaults.setValue(QStringLiteral("presidentName"), utf8(" Claire Martin "));
    defaults.sync();
    // Reading goes through a second QSettings on the same file, not through the object that set
    // the values.
    QSettings reread(test.fileName(), QSettings::IniFormat);
    EXPECT_EQ(Association::fromDefaults(reread),
              (Association{.name = utf8("Amis du Loto"),
                           .address = utf8("1 place\n44000 Nantes"),
                           .email = utf8("a@b.fr"),
                           .phone = utf8("02 40"),
                           .rna = utf8("W44"),
                           .siret = utf8("123")}));
    // Unlike the association's fields, the stored president name comes back with its blanks.
    // Callers that print or test it have to trim it themselves.
    EXPECT_EQ(Association::storedPresidentName(reread), utf8(" Claire Martin "));
}

TEST(Association, SigningNeedsANameAndAPresident)
{
    EXPECT_TRUE(Association::hasNameAndPresident(utf8("Amis"), utf8("Claire")));
    EXPECT_TRUE(Association::hasNameAndPresident(utf8(" Amis\n"), utf8("\tClaire ")));
    // Both texts are required, and one made only of spaces, tabs or line breaks counts as missing.
    for (const auto& [name, president] :
         {std::pair{"", "Claire"}, {"Amis", ""}, {" \n\t", "Claire"}, {"Amis", "\n "}}) {
        EXPECT_FALSE(Association::hasNameAndPresident(utf8(name), utf8(president))) << name << "/" << president;
    }
}

TEST(Association, EmailCheck)
{
    // Blanks around the address are tolerated, so a pasted line passes. The domain may have
    // several dots and a long ending.
    for (const char* valid : {"contact@amis.fr", " contact@amis.fr\n", "a.b@mail.amis.org", "x@y.museum"}) {
        EXPECT_TRUE(isValidEmail(utf8(valid))) << valid;
    }
    for (const char* invalid : {"",
                                "   ",
                                "a@@b.fr",
                                "a@b@c.fr",
                                "a b@c.fr",
                                "a@b c.fr",
                                "a@bfr",
                                "a@b.f",
                                "a@b.fr.",
                                "@b.fr",
                                "a@.fr",
                                "a@b.f\u00A0r"}) {
        EXPECT_FALSE(isValidEmail(utf8(invalid))) << invalid;
    }
}
