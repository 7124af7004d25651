/*
 * Builds the pane that edits the hall-screen settings of the open loto, with the live sample at
 * its left. Each control reads and writes through a binding, either on the current night or on a
 * user default. Controls bound to the night are refreshed together, through the list in
 * m_refreshers, whenever the controller reports a revision; those bound to a default follow their
 * own key instead. The section has to be built before the first refresh, which uses it and the
 * list.
 */
#include "views/settings/HallSettingsPane.h"

#include "model/GameNight.h"
#include "views/settings/HallSampleView.h"
#include "views/settings/ScreenDestinationPicker.h"
#include "views/settings/Segmented.h"
#include "views/settings/SettingsDefaults.h"
#include "views/settings/SettingsRow.h"
#include "views/settings/SettingsSection.h"
#include "views/settings/SwitchToggle.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace
{
// The row adds up to 32 + 320 + 24 + 402 + 16 = 794 pixels, plus the width of the vertical scroll
// bar.
constexpr int sampleWidth = 320;
constexpr int sectionWidth = 402;

// A switch on a Boolean field of the open loto.
struct NightSwitch
{
    QString title;
    std::optional<QString> detail;
    bool (GameNight::*get)() const;
    void (GameNight::*set)(bool);
};

// Turns the pair of method pointers into a binding. The lambdas copy the pointers rather than keep
// a reference to the field, because callers pass a temporary NightSwitch that is gone long before
// the switch is used.
SettingsBinding<bool> nightFlag(const SettingsPaneServices& services, const NightSwitch& field)
{
    return nightBinding<bool>(
        services,
        [get = field.get](const GameNight& night) { return (night.*get)(); },
        [set = field.set](GameNight& night, const bool& on) { (night.*set)(on); });
}
} // namespace

// Places two columns side by side: the sample stays fixed while the settings scroll beside it. The
// trailing stretch of the row takes the spare width, so both keep their widths and stay at the
// left.
HallSettingsPane::HallSettingsPane(const SettingsPaneServices& services, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("hallSettings"));
    m_sample = new HallSampleView(services.look, services.defaults, services.interface.ctl(), services.samples);
    // Comes before the pane can be shown, since the preview takes the size the frame has at the
    // first showing.
    m_sample->setSampleWidth(sampleWidth);
    auto* sampleColumn = new QVBoxLayout;
    sampleColumn->setContentsMargins(0, 24, 0, 0);
    sampleColumn->addWidget(m_sample);
    sampleColumn->addStretch();

    auto* settingsColumn = new QWidget;
    settingsColumn->setFixedWidth(sectionWidth);
    auto* settingsLayout = new QVBoxLayout(settingsColumn);
    settingsLayout->setContentsMargins(0, 24, 0, 24);
    settingsLayout->addWidget(buildSection());
    settingsLayout->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("hallScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The column has a fixed width and the scroll area reserves room for the vertical bar, so
    // there is nothing to scroll sideways.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(settingsColumn);
    scroll->viewport()->setAutoFillBackground(false);
    // Has to follow setWidget, which turns the background fill of its widget on; set earlier, this
    // would be undone.
    settingsColumn->setAutoFillBackground(false);
    // Room for the scroll bar beside the column.
    scroll->setFixedWidth(sectionWidth + scroll->verticalScrollBar()->sizeHint().width());

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(32, 0, 16, 0);
    row->setSpacing(24);
    row->addLayout(sampleColumn);
    row->addWidget(scroll);
    row->addStretch();
    // The first call sets the enabled state at once, without waiting for a revision.
    refresh();
    connect(&services.interface.ctl(), &GameNightController::revisionChanged, this, &HallSettingsPane::refresh);
}

// Creates the rows from top to bottom and registers how each control is kept current. To add a
// switch, choose the helper by where the value lives: addNightSwitch for a field of the loto,
// addDefaultSwitch for a user default.
SettingsSection* HallSettingsPane::buildSection()
{
    AdminThemed& look = m_services.look;
    m_section = new SettingsSection(look, QStringLiteral("ÉCRAN DE LA SALLE"));
    m_section->setObjectName(QStringLiteral("hallSection"));
    m_destination = new ScreenDestinationPicker(m_services.interface);
    m_section->addRow(new SettingsRow(look, QStringLiteral("Écran de destination"), {}, m_destination));

    auto* theme = new Segmented<PublicTheme>(
        look,
        nightBinding<PublicTheme>(
            m_services,
            [](const GameNight& night) { return night.publicTheme(); },
            [](GameNight& night, const PublicTheme& chosen) {
                // The night stores the theme as text: light is written as "light", and any other
                // choice as "dark".
                night.setPublicThemeRaw(chosen == PublicTheme::light ? QStringLiteral("light")
                                                                     : QStringLiteral("dark"));
            }),
        {{PublicTheme::dark, QStringLiteral("Sombre")}, {PublicTheme::light, QStringLiteral("Clair")}});
    m_section->addRow(new SettingsRow(look, QStringLiteral("Thème"), {}, theme));
    // Refreshers hold plain pointers to the controls, so a control must not be deleted while the
    // pane can still refresh.
    m_refreshers.push_back([theme] { theme->refresh(); });

    // Adds a switch that is read again at each revision, which also covers changes of the night
    // made elsewhere. The `last` flag goes to the row and is true only for the final one of the
    // section; move it along when adding a row at the end.
    const auto addNightSwitch = [this, &look](const NightSwitch& field, bool last) {
        auto* toggle = new SwitchToggle(look, nightFlag(m_services, field));
        m_section->addRow(new SettingsRow(look, field.title, {field.detail, last, false}, toggle));
        m_refreshers.push_back([toggle] { toggle->refresh(); });
    };
    // Adds a switch on a user default. A default is not part of the night, so the switch is left
    // out of m_refreshers and is refreshed by followDefault for its key. It passes false for the
    // last-row flag, so a row made here cannot close the section as it stands.
    const auto addDefaultSwitch =
        [this, &look](const QString& title, const std::optional<QString>& detail, const QString& key) {
            auto* toggle = new SwitchToggle(look, boolDefault(m_services.defaults, key));
            followDefault(m_services.defaults, key, toggle, [toggle] { toggle->refresh(); });
            m_section->addRow(new SettingsRow(look, title, {detail, false, false}, toggle));
        };

    addNightSwitch({QStringLiteral("Afficher les lots à gagner"),
                    QStringLiteral("Sans les lots, ni la grille, ni les jeux suivants, le dernier numéro prend toute "
                                   "la largeur (tout l’écran sans les numéros de partie et de jeu)."),
                    &GameNight::showPrizesPublicly,
                    &GameNight::setShowPrizesPublicly},
                   false);
    addNightSwitch(
        {QStringLiteral("Afficher les numéros de partie et de jeu"),
         QStringLiteral("«\u00A0PARTIE 1 · JEU 2\u00A0» ; le tirage en cours (1 ligne, carton plein…) reste affiché."),
         &GameNight::showGameLabelPublicly,
         &GameNight::setShowGameLabelPublicly},
        false);
    addNightSwitch({QStringLiteral("Afficher les 4 numéros précédents"),
                    std::nullopt,
                    &GameNight::showRecentNumbersPublicly,
                    &GameNight::setShowRecentNumbersPublicly},
                   false);
    addDefaultSwitch(QStringLiteral("Compte à rebours du tirage automatique"),
                     std::nullopt,
                     QStringLiteral("hallShowsAutoDrawCountdown"));
    addNightSwitch({QStringLiteral("Afficher la grille 1–90"),
                    std::nullopt,
                    &GameNight::showGridPublicly,
                    &GameNight::setShowGridPublicly},
                   false);
    addDefaultSwitch(
        QStringLiteral("Afficher le numéro après l’annonce vocale"),
        QStringLiteral("La salle voit le nouveau numéro une fois dit par la voix, environ 3 s après le tirage."),
        QStringLiteral("hallRevealsNumberAfterVoice"));
    addDefaultSwitch(QStringLiteral("Afficher les jeux suivants"),
                     QStringLiteral("Les tirages à venir de la partie (2 lignes, carton plein…) et leurs lots, sous le "
                                    "lot en jeu."),
                     QStringLiteral("hallShowsOtherTargets"));
    // Closes the section, hence the true below.
    addNightSwitch(
        {QStringLiteral("Afficher les sponsors pendant l’entracte"),
         QStringLiteral("Les logos des sponsors, et ceux des donateurs qui le souhaitent, sous «\u00A0Merci à "
                        "nos donateurs et nos sponsors\u00A0»."),
         &GameNight::showSponsorsPublicly,
         &GameNight::setShowSponsorsPublicly},
        true);
    return m_section;
}

// Runs at construction and at each revision. Without an open night it returns early and leaves the
// controls as they were.
void HallSettingsPane::refresh()
{
    const GameNight* night = m_services.interface.ctl().night();
    if (!night) {
        return;
    }
    // Disabling the section disables all the controls inside it, including the destination and the
    // switches on user defaults, not just those that write to the night.
    m_section->setEnabled(!night->imported());
    for (const std::function<void()>& refresher : m_refreshers) {
        refresher();
    }
}
