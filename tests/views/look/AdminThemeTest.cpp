/*
 * Checks the admin themes as data and then as applied to widgets. The first tests compare colours,
 * labels and choice names with fixed tables and with rules such as contrast. The later ones follow
 * a choice from stored settings through UserDefaults into AdminThemed, which sets the palettes of
 * the windows given to applyTo() and signals a change of theme.
 */
#include "views/look/AdminTheme.h"

#include "views/LookFixture.h"
#include "views/look/AdminThemed.h"

#include <QApplication>
#include <QDialog>
#include <QSettings>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

namespace
{
using Field = QColor AdminTheme::*;

// Pairs a pointer to a theme colour with its name, so one loop can check many fields and a failure
// can still say which one differed.
struct NamedField
{
    const char* name;
    Field field;
};

// The fields that every theme shares.
const std::vector<NamedField> sharedFields = {
    {"surface", &AdminTheme::surface},
    {"field", &AdminTheme::field},
    {"ink", &AdminTheme::ink},
    {"inkSecondary", &AdminTheme::inkSecondary},
    {"inkMuted", &AdminTheme::inkMuted},
    {"border", &AdminTheme::border},
    {"borderStrong", &AdminTheme::borderStrong},
    {"separator", &AdminTheme::separator},
    {"inactive", &AdminTheme::inactive},
    {"presenter", &AdminTheme::presenter},
    {"scrim", &AdminTheme::scrim},
    {"onAccent", &AdminTheme::onAccent},
    {"danger", &AdminTheme::danger},
    {"ai", &AdminTheme::ai},
    {"aiInk", &AdminTheme::aiInk},
    {"sponsorPale", &AdminTheme::sponsorPale},
    {"sponsorInk", &AdminTheme::sponsorInk},
    {"donorPale", &AdminTheme::donorPale},
    {"donorInk", &AdminTheme::donorInk},
    {"added", &AdminTheme::added},
};

// Relative luminance as used for contrast ratios: each channel is made linear, then weighted by
// how bright the eye finds it. The weights add up to 1, so white gives 1 and black 0.
double luminance(const QColor& c)
{
    auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// Accepts the bounds in either order and counts both ends as inside, so between(5, 9, 2) and
// between(9, 9, 2) are true.
bool between(int value, int a, int b)
{
    return value >= std::min(a, b) && value <= std::max(a, b);
}
} // namespace

TEST(AdminThemeTest, SharedFieldsAreEqualInEveryTheme)
{
    const AdminTheme& classic = adminTheme(AdminThemeChoice::classic);
    for (AdminThemeChoice choice : allAdminThemeChoices) {
        for (const NamedField& shared : sharedFields) {
            EXPECT_EQ(adminTheme(choice).*shared.field, classic.*shared.field)
                << adminThemeChoiceText(choice).toStdString() << " " << shared.name;
        }
        EXPECT_FALSE(adminTheme(choice).rounded);
    }
    // rgb() leaves the alpha out, so this compares the hue alone and the next line checks the
    // opacity. The tolerance there absorbs the rounding of the stored alpha.
    EXPECT_EQ(classic.scrim.rgb(), classic.ink.rgb());
    EXPECT_NEAR(classic.scrim.alphaF(), 0.42, 0.001);
    EXPECT_EQ(classic.added, classic.primary);
}

TEST(AdminThemeTest, PalettesHoldTheirOwnAccentAndNames)
{
    struct Row
    {
        AdminThemeChoice choice;
        const char* label;
        // Written without an alpha byte: QColor built from a QRgb ignores it and is opaque, so
        // 0xF4F3EE equals an opaque theme colour.
        QRgb background, primary, primaryDark, primaryPale, onPrimaryMuted, announce, onAnnounce, alert, ball;
    };
    const std::vector<Row> rows = {
        {AdminThemeChoice::classic,
         "Vert sauge",
         0xF4F3EE,
         0x2C6A3F,
         0x1F4D2D,
         0xE3EEE5,
         0xCFE3D4,
         0xC2560F,
         0xFFFFFF,
         0x9A4A0C,
         0xF2C230},
        {AdminThemeChoice::lotoNight,
         "Nuit de loto",
         0xF4F3F0,
         0x2F3C8F,
         0x26307A,
         0xE6E9F7,
         0xE0E2EE,
         0xD4572A,
         0xFFFFFF,
         0x8A3A1E,
         0xF2C230},
        {AdminThemeChoice::villageFair,
         "Fête de village",
         0xF6F2EE,
         0x8A2141,
         0x721A35,
         0xF5E4E9,
         0xEEDEE3,
         0xE3A21A,
         0x2B1A00,
         0x5C1A2E,
         0xF0BE3A},
        {AdminThemeChoice::powderPink,
         "Rose poudré",
         0xFBF5F6,
         0xC2607A,
         0x9E4660,
         0xFAE8EE,
         0xFBE3EA,
         0xD06A22,
         0xFFFFFF,
         0x9C3A26,
         0xF2C230},
        {AdminThemeChoice::sky,
         "Bleu ciel",
         0xF3F7FA,
         0x4F8FC0,
         0x356E9C,
         0xE3EFF8,
         0xDDEBF6,
         0xD06A22,
         0xFFFFFF,
         0x9C3A26,
         0xF2C230},
        {AdminThemeChoice::apricot,
         "Abricot",
         0xFBF6F2,
         0xCC7350,
         0x9E4E30,
         0xFAEAE2,
         0xFBE4DA,
         0x3D8B9E,
         0xFFFFFF,
         0x9C3A26,
         0xF2C230},
    };
    for (const Row& row : rows) {
        const AdminTheme& theme = adminTheme(row.choice);
        SCOPED_TRACE(row.label);
        EXPECT_EQ(adminThemeLabel(row.choice), QString::fromUtf8(row.label));
        EXPECT_EQ(theme.background, QColor(row.background));
        EXPECT_EQ(theme.primary, QColor(row.primary));
        EXPECT_EQ(theme.primaryDark, QColor(row.primaryDark));
        EXPECT_EQ(theme.primaryPale, QColor(row.primaryPale));
        EXPECT_EQ(theme.onPrimaryMuted, QColor(row.onPrimaryMuted));
        EXPECT_EQ(theme.announce, QColor(row.announce));
        EXPECT_EQ(theme.onAnnounce, QColor(row.onAnnounce));
        EXPECT_EQ(theme.alert, QColor(row.alert));
        EXPECT_EQ(theme.ball, QColor(row.ball));
    }
}

TEST(AdminThemeTest, PrimaryLightLiesBetweenPaleAndPrimaryWithInkReadable)
{
    for (AdminThemeChoice choice : allAdminThemeChoices) {
        const AdminTheme& t = adminTheme(choice);
        SCOPED_TRACE(t.name.toStdString());
        // Each channel is checked by itself, since the pale colour need not be the larger number
        // in all of them. In classic, red must lie from 44 to 227.
        EXPECT_TRUE(between(t.primaryLight.red(), t.primaryPale.red(), t.primary.red()));
        EXPECT_TRUE(between(t.primaryLight.green(), t.primaryPale.green(), t.primary.green()));
        EXPECT_TRUE(between(t.primaryLight.blue(), t.primaryPale.blue(), t.primary.blue()));
        // between() accepts its ends, so equality with either neighbour has to be ruled out
        // separately.
        EXPECT_NE(t.primaryLight, t.primaryPale);
        EXPECT_NE(t.primaryLight, t.primary);
        // The light colour goes on top, so the ratio also falls below 1, and fails, if the ink
        // were the lighter one. White on black would give 1.05 / 0.05 = 21.
        const double contrast = (luminance(t.primaryLight) + 0.05) / (luminance(t.ink) + 0.05);
        EXPECT_GE(contrast, 7.0);
    }
}

TEST(AdminThemeTest, ChoiceTextsAreTheExactCaseNames)
{
    for (AdminThemeChoice choice : allAdminThemeChoices) {
        EXPECT_EQ(adminThemeChoiceFromText(adminThemeChoiceText(choice)), choice);
    }
    EXPECT_EQ(adminThemeChoiceText(AdminThemeChoice::villageFair), QStringLiteral("villageFair"));
    // The match is exact: neither a different capital nor a trailing space is forgiven. These
    // texts are what the settings hold, so changing one would make a stored choice unreadable.
    EXPECT_EQ(adminThemeChoiceFromText(QStringLiteral("VillageFair")), std::nullopt);
    EXPECT_EQ(adminThemeChoiceFromText(QStringLiteral("sky ")), std::nullopt);
}

TEST(AdminThemeTest, StoredTextChoosesTheThemeAndUnknownTextReadsClassicUntouched)
{
    struct Case
    {
        std::optional<QString> stored;
        AdminThemeChoice expected;
    };
    // "abricot" is close to the French label and not the stored name "apricot", so it falls back
    // to classic. An absent key and an empty text do the same.
    const std::vector<Case> cases = {
        {std::nullopt, AdminThemeChoice::classic},
        {QStringLiteral("lotoNight"), AdminThemeChoice::lotoNight},
        {QStringLiteral("apricot"), AdminThemeChoice::apricot},
        {QStringLiteral("abricot"), AdminThemeChoice::classic},
        {QStringLiteral("Sky"), AdminThemeChoice::classic},
        {QString(), AdminThemeChoice::classic},
    };
    for (const Case& c : cases) {
        TestSettings settings;
        if (c.stored) {
            settings.settings().setValue(QStringLiteral("adminTheme"), *c.stored);
            // QSettings may hold a write in memory; sync() puts it in the file before a second
            // object opens that file.
            settings.settings().sync();
        }
        // Read back from the file, as the next start of the program would.
        QSettings reopened(settings.fileName(), QSettings::IniFormat);
        UserDefaults defaults(reopened);
        AdminThemed look(defaults);
        EXPECT_EQ(look.choice(), c.expected) << c.stored.value_or(QStringLiteral("<absent>")).toStdString();
        // Falling back must not write: an absent key stays absent, and the next check shows that
        // an unknown text is kept as it was.
        EXPECT_EQ(reopened.contains(QStringLiteral("adminTheme")), c.stored.has_value());
        if (c.stored) {
            EXPECT_EQ(reopened.value(QStringLiteral("adminTheme")).toString(), *c.stored);
        }
    }
}

TEST(AdminThemeTest, ANewChoiceRecoloursTheWindowAndTheSheetOverItAtOnce)
{
    LookFixture f;
    QSignalSpy changed(&f.look, &AdminThemed::themeChanged);
    QWidget window;
    f.look.applyTo(window);
    auto* sheet = new QDialog(&window);
    sheet->setWindowModality(Qt::WindowModal);
    // A dialog is a window of its own, and Qt does not pass a parent's palette on to windows by
    // default, so the sheet needs its own applyTo().
    f.look.applyTo(*sheet);
    EXPECT_EQ(window.palette().color(QPalette::Highlight), adminTheme(AdminThemeChoice::classic).primary);

    f.chooseTheme(QStringLiteral("powderPink"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(f.look.choice(), AdminThemeChoice::powderPink);
    EXPECT_EQ(window.palette().color(QPalette::Window), adminTheme(AdminThemeChoice::powderPink).background);
    EXPECT_EQ(sheet->palette().color(QPalette::Highlight), adminTheme(AdminThemeChoice::powderPink).primary);

    // Writing an unknown name goes back to classic; writing it again changes nothing.
    f.chooseTheme(QStringLiteral("pink"));
    f.chooseTheme(QStringLiteral("classic"));
    // The signal counts changes of theme, not writes. Three writes give two signals: classic to
    // powderPink, then powderPink to classic through the unknown name; the last write finds
    // classic already chosen.
    EXPECT_EQ(changed.count(), 2);
}

TEST(AdminThemeTest, TheWindowStaysLightOnADarkDesktop)
{
    // The application palette is shared by the whole test process, so it is kept here and put back
    // at the end. EXPECT checks do not leave the function, so a failed one still reaches that
    // line.
    const QPalette desktop = QApplication::palette();
    QPalette dark;
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
        dark.setColor(role, QColor(0x20, 0x20, 0x20));
    }
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        dark.setColor(role, QColor(0xEE, 0xEE, 0xEE));
    }
    QApplication::setPalette(dark);
    LookFixture f;
    QWidget window;
    f.look.applyTo(window);
    // Never given to applyTo(), so its colours can only come from the window by inheritance.
    // Without that they would be the dark ones set above.
    QWidget child(&window);
    const AdminTheme& classic = adminTheme(AdminThemeChoice::classic);
    EXPECT_EQ(child.palette().color(QPalette::Window), classic.background);
    EXPECT_EQ(child.palette().color(QPalette::Base), classic.field);
    EXPECT_EQ(child.palette().color(QPalette::Text), classic.ink);
    EXPECT_EQ(child.palette().color(QPalette::ButtonText), classic.ink);
    QApplication::setPalette(desktop);
}
