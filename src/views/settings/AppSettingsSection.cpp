/*
 * Builds the application's rows of the settings: theme, administrator password, statistics and
 * feedback. The theme is not held here: a swatch writes it to the defaults, and followDefault()
 * then brings the new value back to the row. The password row follows the interface's signals in
 * the same way and only opens a sheet when clicked. The refresh methods fill in the texts that
 * change, so they can run only once the rows are built.
 */
#include "views/settings/AppSettingsSection.h"

#include "app/Interface.h"
#include "app/Telemetry.h"
#include "model/UserDefaults.h"
#include "views/frame/SheetPresenter.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminTheme.h"
#include "views/settings/FeedbackSheet.h"
#include "views/settings/SettingsDefaults.h"
#include "views/settings/SettingsRow.h"
#include "views/settings/SettingsSection.h"
#include "views/settings/SwitchToggle.h"
#include "views/settings/ThemeSwatches.h"
#include "views/settings/ThemedLabel.h"

#include <QVBoxLayout>

namespace
{
// One key for reading, writing and following the theme; if they differed, a choice would no longer
// update the row.
const QString themeKey = QStringLiteral("adminTheme");
const QString statisticsKey = QStringLiteral("sendAnonymousStats");

// A stored text that matches no theme gives the classic one, so callers always get a usable
// choice.
AdminThemeChoice storedTheme(const UserDefaults& defaults)
{
    return adminThemeChoiceFromText(defaults.textValue(themeKey)).value_or(AdminThemeChoice::classic);
}

// A row's button: natural size, never stretched or wrapped.
AdminButton* rowButton(AdminThemed& look, const QString& title)
{
    auto* button = new AdminButton(look, AdminButtonKind::secondary, title);
    button->setFont(adminFont(13));
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}
} // namespace

AppSettingsSection::AppSettingsSection(AdminThemed& look, UserDefaults& defaults, Interface& interface, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_defaults(defaults)
    , m_interface(interface)
{
    setObjectName(QStringLiteral("appSettings"));
    auto* section = new SettingsSection(look, QStringLiteral("APPLICATION"));
    section->addRow(buildThemeRow());
    section->addRow(buildPasswordRow());
    section->addRow(buildStatisticsRow());
    section->addRow(buildFeedbackRow());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(section);
    // The rows above were made with empty details, which these two calls fill. They use the row,
    // swatch and button pointers set by the build methods, so they cannot move before them.
    refreshTheme();
    refreshPassword();
    followDefault(m_defaults, themeKey, this, [this] { refreshTheme(); });
    connect(&m_interface, &Interface::presenterModeChanged, this, &AppSettingsSection::refreshPassword);
    connect(&m_interface, &Interface::hasAdminPasswordChanged, this, &AppSettingsSection::refreshPassword);
}

// Defined here, where SheetPresenter is a complete type, as the unique_ptr that holds it needs in
// order to delete it.
AppSettingsSection::~AppSettingsSection() = default;

SettingsRow* AppSettingsSection::buildThemeRow()
{
    // The swatches get a reader and a writer instead of a value, so they hold no copy that could
    // drift from the defaults.
    m_swatches = new ThemeSwatches(m_look,
                                   {[this] { return storedTheme(m_defaults); },
                                    [this](const AdminThemeChoice& choice) {
                                        m_defaults.setValue(themeKey, adminThemeChoiceText(choice));
                                    }});
    m_themeRow = new SettingsRow(m_look, QStringLiteral("Thème de l’app"), {QString(), false, true}, m_swatches);
    return m_themeRow;
}

SettingsRow* AppSettingsSection::buildPasswordRow()
{
    m_passwordButton = rowButton(m_look, QStringLiteral("Créer…"));
    m_passwordButton->setObjectName(QStringLiteral("passwordButton"));
    connect(m_passwordButton, &QAbstractButton::clicked, this, [this] {
        // The sheet is chosen at the click and not when the row is built, so a password created
        // meanwhile leads to the change sheet.
        m_interface.setActiveSheet(m_interface.hasAdminPassword() ? AdminSheet::changePassword
                                                                  : AdminSheet::createPassword);
    });
    m_passwordRow = new SettingsRow(
        m_look, QStringLiteral("Mot de passe administrateur"), {QString(), false, false}, m_passwordButton);
    return m_passwordRow;
}

SettingsRow* AppSettingsSection::buildStatisticsRow()
{
    // The switch shows the choice as telemetry reads it; each change by the user (never the first display)
    // goes through the queue, which also empties itself and its file when statistics are turned off.
    m_statistics =
        new SwitchToggle(m_look,
                         {[this] {
                              // There may be no telemetry; the stored default then stands in, both
                              // here and in the writer below, so the switch reads back what it
                              // wrote in either case.
                              Telemetry* telemetry = m_interface.telemetry();
                              return telemetry ? telemetry->isEnabled() : m_defaults.boolValue(statisticsKey);
                          },
                          [this](const bool& on) {
                              if (Telemetry* telemetry = m_interface.telemetry()) {
                                  telemetry->setEnabled(on);
                              } else {
                                  m_defaults.setValue(statisticsKey, on);
                              }
                          }});
    m_statistics->setObjectName(QStringLiteral("statisticsSwitch"));
    return new SettingsRow(
        m_look,
        QStringLiteral("Envoyer des statistiques anonymes"),
        {QStringLiteral("Quelques chiffres sans nom ni donnée personnelle (premier lancement, loto démarré ou terminé, "
                        "nombre de parties, durée, version de l’app, erreurs), pour corriger les problèmes et "
                        "améliorer l’app."),
         false,
         false},
        m_statistics);
}

SettingsRow* AppSettingsSection::buildFeedbackRow()
{
    m_feedbackButton = rowButton(m_look, QStringLiteral("Écrire…"));
    m_feedbackButton->setObjectName(QStringLiteral("feedbackButton"));
    m_feedbackButton->setToolTip(QStringLiteral("Écrire un message aux Ludora"));
    m_feedbackButton->setAccessibleName(QStringLiteral("Envoyer un commentaire ou une idée"));
    connect(m_feedbackButton, &QAbstractButton::clicked, this, &AppSettingsSection::writeFeedback);
    return new SettingsRow(m_look,
                           QStringLiteral("Vos commentaires et idées"),
                           {QStringLiteral("Une remarque, un souci, une idée de nouvelle fonction ? Écrivez-nous, "
                                           "nous lisons tous les messages."),
                            true,
                            false},
                           m_feedbackButton);
}

void AppSettingsSection::refreshTheme()
{
    m_themeRow->detailLabel()->setText(adminThemeLabel(storedTheme(m_defaults)) +
                                       QStringLiteral(" · fenêtre admin seulement (l’écran de la salle n’en "
                                                      "dépend pas)."));
    m_swatches->refresh();
}

void AppSettingsSection::refreshPassword()
{
    const bool exists = m_interface.hasAdminPassword();
    // In presenter mode the whole row disappears, button included; its texts are still kept up to
    // date for its return.
    m_passwordRow->setVisible(!m_interface.presenterMode());
    m_passwordRow->detailLabel()->setText(
        exists ? QStringLiteral("Demandé pour revenir en mode admin depuis le mode présentateur.")
               : QStringLiteral("Aucun : le mode admin est accessible sans mot de passe."));
    m_passwordButton->setText(exists ? QStringLiteral("Modifier…") : QStringLiteral("Créer…"));
    // The button has a fixed size policy and so takes its size hint, which changes with the label:
    // the layout is told to ask for it again.
    m_passwordButton->updateGeometry();
}

QDialog* AppSettingsSection::feedbackSheet() const
{
    // Null until the feedback button is first clicked, as the presenter does not exist before.
    return m_feedback ? m_feedback->sheet() : nullptr;
}

void AppSettingsSection::writeFeedback()
{
    // Over the window the section is shown in (the settings sheet): the settings stay underneath.
    if (!m_feedback) {
        // window() gives the right window only once the section has been placed in it, so it is
        // asked at the first click and not in the constructor. The presenter is then kept for
        // later clicks.
        m_feedback = std::make_unique<SheetPresenter>(m_look, *window());
    }
    // The content is made by the function given here, which receives the dialog that will hold it.
    m_feedback->show(
        QStringLiteral("feedback"),
        [this](QDialog& sheet) { return new FeedbackSheet(m_look, m_defaults, m_interface.feedback(), sheet); },
        {});
}
