#pragma once

#include <QColor>
#include <QString>

#include <array>
#include <optional>

// The colour set of the admin window. Views name no colour of their own: they take these fields by role.
struct AdminTheme
{
    QString name;
    QColor background;     // behind cards and panels
    QColor surface;        // cards, panels, bars, sheets; secondary buttons; a focused field
    QColor field;          // inputs at rest
    QColor ink;            // main text; dark buttons
    QColor inkSecondary;   // secondary text, form field captions
    QColor inkMuted;       // hints and captions
    QColor border;         // cards and panels
    QColor borderStrong;   // inputs at rest, secondary buttons
    QColor separator;      // dividers inside cards and lists
    QColor inactive;       // steps ahead, empty slots, unavailable things
    QColor primary;        // the accent
    QColor primaryDark;    // accent text and icons
    QColor primaryPale;    // selected rows, badges, the halo of a focused field
    QColor primaryLight;   // between pale and primary, for grid cells that ink must stay readable on
    QColor onPrimaryMuted; // muted text on an accent fill
    QColor announce;       // a claimed win
    QColor onAnnounce;
    QColor alert;     // warnings
    QColor presenter; // presenter mode
    QColor ball;      // the drawn-number ball; help buttons
    QColor ballShadow;
    QColor scrim;    // dims the window behind an overlay
    QColor onAccent; // text on primary, dark, presenter and danger fills
    QColor danger;   // destructive actions and failures
    QColor ai;       // pale fill of the AI assistants' controls
    QColor aiInk;
    QColor sponsorPale;
    QColor sponsorInk;
    QColor donorPale;
    QColor donorInk;
    QColor added; // what was just added or found correct
    bool rounded = false;
};

// The six themes, in the order the settings sheet shows them; the text form is the case name.
enum class AdminThemeChoice
{
    classic,
    lotoNight,
    villageFair,
    powderPink,
    sky,
    apricot,
};

constexpr std::array<AdminThemeChoice, 6> allAdminThemeChoices{AdminThemeChoice::classic,
                                                               AdminThemeChoice::lotoNight,
                                                               AdminThemeChoice::villageFair,
                                                               AdminThemeChoice::powderPink,
                                                               AdminThemeChoice::sky,
                                                               AdminThemeChoice::apricot};

// Built once on first use and never changed.
const AdminTheme& adminTheme(AdminThemeChoice choice);
QString adminThemeLabel(AdminThemeChoice choice);
QString adminThemeChoiceText(AdminThemeChoice choice);
// The case whose name equals the text exactly; none for any other text.
std::optional<AdminThemeChoice> adminThemeChoiceFromText(const QString& text);
