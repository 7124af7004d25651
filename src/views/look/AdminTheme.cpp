/*
 * Builds the six colour sets and converts between a theme choice, its display label and its stored
 * text. A palette starts from the shared fields, takes its accent values from a table row, and in
 * one case gets a few overrides. The numeric value of the choice indexes both the palettes and the
 * text names, so these two arrays must keep the order of the enum.
 */
#include "views/look/AdminTheme.h"

namespace
{
// fromRgb ignores the alpha byte, so six-digit values such as 0xFFFFFF come out opaque.
QColor hex(QRgb rgb)
{
    return QColor::fromRgb(rgb);
}

// The fields every theme shares; each palette then sets its name, background, accent family, announce
// colours and alert (and the ball for "Fête de village").
AdminTheme sharedFields()
{
    AdminTheme t;
    t.surface = hex(0xFFFFFF);
    t.field = hex(0xFBFAF7);
    t.ink = hex(0x17201A);
    t.inkSecondary = hex(0x33403A);
    t.inkMuted = hex(0x5B635D);
    t.border = hex(0xE2E0D8);
    t.borderStrong = hex(0xCFCCC2);
    t.separator = hex(0xEFEDE6);
    t.inactive = hex(0xB9BDB5);
    t.onAnnounce = hex(0xFFFFFF);
    t.presenter = hex(0x2B5C9E);
    t.ball = hex(0xF2C230);
    t.ballShadow = hex(0xD9A812);
    t.scrim = hex(0x17201A);
    // Set after the colour, which hex() makes opaque: the scrim has to let the window show through
    // at 42 % cover.
    t.scrim.setAlphaF(0.42f);
    t.onAccent = hex(0xFFFFFF);
    t.danger = hex(0xC62828);
    t.ai = hex(0xE4F0FB);
    t.aiInk = hex(0x1D4E7A);
    t.sponsorPale = hex(0xF7E3A6);
    t.sponsorInk = hex(0x5C4200);
    t.donorPale = hex(0xDDF0E2);
    t.donorInk = hex(0x1E5E34);
    t.added = hex(0x2C6A3F);
    t.rounded = false;
    return t;
}

// One table row. The rows are filled by position, so reordering these members would silently swap
// colours of the same type.
struct Accent
{
    const char* name;
    QRgb background;
    QRgb primary;
    QRgb primaryDark;
    QRgb primaryPale;
    QRgb primaryLight;
    QRgb onPrimaryMuted;
    QRgb announce;
    QRgb alert;
};

AdminTheme palette(const Accent& a)
{
    AdminTheme t = sharedFields();
    // The labels hold accented letters, so they are decoded as UTF-8, unlike the plain ASCII
    // choice names.
    t.name = QString::fromUtf8(a.name);
    t.background = hex(a.background);
    t.primary = hex(a.primary);
    t.primaryDark = hex(a.primaryDark);
    t.primaryPale = hex(a.primaryPale);
    // Taken from the table, not computed: a new pale or primary needs a new light as well. In the
    // first row red goes from 0xE3 (227) to 0x2C (44), and 227 - 0.35 × 183 is about 163, or 0xA3.
    t.primaryLight = hex(a.primaryLight);
    t.onPrimaryMuted = hex(a.onPrimaryMuted);
    t.announce = hex(a.announce);
    t.alert = hex(a.alert);
    return t;
}

// primaryLight lies 35 % of the way from primaryPale to primary: dark ink stays readable on it (a contrast
// of at least 7:1 in every theme).
const std::array<AdminTheme, 6>& palettes()
{
    // A local static is initialised once, at the first call, so the references handed out stay
    // valid and refer to the same objects while the program runs.
    static const std::array<AdminTheme, 6> all = [] {
        std::array<AdminTheme, 6> p{
            palette({"Vert sauge", 0xF4F3EE, 0x2C6A3F, 0x1F4D2D, 0xE3EEE5, 0xA3C0AB, 0xCFE3D4, 0xC2560F, 0x9A4A0C}),
            palette({"Nuit de loto", 0xF4F3F0, 0x2F3C8F, 0x26307A, 0xE6E9F7, 0xA6ACD3, 0xE0E2EE, 0xD4572A, 0x8A3A1E}),
            palette(
                {"Fête de village", 0xF6F2EE, 0x8A2141, 0x721A35, 0xF5E4E9, 0xD0A0AE, 0xEEDEE3, 0xE3A21A, 0x5C1A2E}),
            palette({"Rose poudré", 0xFBF5F6, 0xC2607A, 0x9E4660, 0xFAE8EE, 0xE6B8C5, 0xFBE3EA, 0xD06A22, 0x9C3A26}),
            palette({"Bleu ciel", 0xF3F7FA, 0x4F8FC0, 0x356E9C, 0xE3EFF8, 0xAFCDE4, 0xDDEBF6, 0xD06A22, 0x9C3A26}),
            palette({"Abricot", 0xFBF6F2, 0xCC7350, 0x9E4E30, 0xFAEAE2, 0xEAC0AF, 0xFBE4DA, 0x3D8B9E, 0x9C3A26}),
        };
        // The village fair's announce is a light gold: its text is dark, and its ball is its own.
        AdminTheme& fair = p[static_cast<size_t>(AdminThemeChoice::villageFair)];
        fair.onAnnounce = hex(0x2B1A00);
        fair.ball = hex(0xF0BE3A);
        fair.ballShadow = hex(0xD6A42A);
        return p;
    }();
    return all;
}

// In enum order, as the palettes are: villageFair has the value 2 and finds the third name. These
// texts are what a stored choice is matched against, so renaming one orphans the choices saved
// under it.
constexpr std::array<const char*, 6> choiceNames{"classic", "lotoNight", "villageFair", "powderPink", "sky", "apricot"};
} // namespace

const AdminTheme& adminTheme(AdminThemeChoice choice)
{
    // The index is not checked: the choice must be one of the six cases.
    return palettes()[static_cast<size_t>(choice)];
}

QString adminThemeLabel(AdminThemeChoice choice)
{
    return adminTheme(choice).name;
}

QString adminThemeChoiceText(AdminThemeChoice choice)
{
    return QString::fromLatin1(choiceNames[static_cast<size_t>(choice)]);
}

std::optional<AdminThemeChoice> adminThemeChoiceFromText(const QString& text)
{
    // The comparison is case-sensitive: "sky" gives a choice, "Sky" gives none, and the caller
    // picks the fallback.
    for (AdminThemeChoice choice : allAdminThemeChoices) {
        if (text == QLatin1String(choiceNames[static_cast<size_t>(choice)])) {
            return choice;
        }
    }
    return std::nullopt;
}
