/*
 * Builds the two sections of draw settings and keeps their controls in step with the open loto.
 * Most controls read and write through a binding, and the constructor's helpers add a callback for
 * each of them to m_refreshers. Whenever the controller signals a change, refresh() runs those
 * callbacks and then decides which controls are enabled. The card check stands apart: it is bound
 * to a user default and follows that instead. testAnnouncement() does not depend on the pane and
 * needs just a controller.
 */
#include "views/settings/DrawSettingsPane.h"

#include "engine/Announcer.h"
#include "model/GameNight.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminFonts.h"
#include "views/settings/NumberStepper.h"
#include "views/settings/Segmented.h"
#include "views/settings/SettingsDefaults.h"
#include "views/settings/SettingsRow.h"
#include "views/settings/SettingsSection.h"
#include "views/settings/SwitchToggle.h"

#include <QVBoxLayout>

namespace
{
// The title of the voice row quotes this number in words, "vingt-sept", so the two have to change
// together.
constexpr qint64 testedNumber = 27;
} // namespace

void testAnnouncement(GameNightController& ctl)
{
    Announcer* announcer = ctl.announcer();
    const GameNight* night = ctl.night();
    // A number the hall holds until it has been said would be cut off: the players would hear the test instead.
    if (!announcer || !night || ctl.hallHiddenDrawID()) {
        return;
    }
    // The open night is passed along, so the test is played with that loto's own settings.
    announcer->announce(testedNumber, *night);
}

DrawSettingsPane::DrawSettingsPane(const SettingsPaneServices& services, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("drawSettings"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    column->addWidget(buildDrawSection());
    column->addWidget(buildAnnounceSection());
    // Comes after both sections are built, since refresh() uses m_interval, m_announceSection,
    // m_voice and m_test without checking them.
    refresh();
    connect(&services.interface.ctl(), &GameNightController::revisionChanged, this, &DrawSettingsPane::refresh);
    // The test button depends on the hidden draw, which has a signal of its own, so this
    // connection is needed beside the one for revisions.
    connect(&services.interface.ctl(), &GameNightController::hallHiddenDrawIDChanged, this, &DrawSettingsPane::refresh);
}

SettingsSection* DrawSettingsPane::buildDrawSection()
{
    AdminThemed& look = m_services.look;
    Interface& interface = m_services.interface;
    m_drawSection = new SettingsSection(look, QStringLiteral("TIRAGE"));
    m_drawSection->setObjectName(QStringLiteral("drawSection"));
    // The lambdas capture a reference by reference, which binds them to the Interface itself and
    // not to the local name. They stay valid after this method returns, as long as the Interface
    // lives.
    m_interval = new NumberStepper(look,
                                   {[&interface] { return interface.autoDrawInterval(); },
                                    [&interface](const qint64& seconds) {
                                        interface.setAutoDrawInterval(seconds);
                                    }},
                                   5,
                                   30,
                                   QStringLiteral(" s"));
    m_interval->setObjectName(QStringLiteral("intervalStepper"));
    m_drawSection->addRow(
        new SettingsRow(look,
                        QStringLiteral("Tirage automatique"),
                        {QStringLiteral("Un numéro toutes les 5 à 30 s, jamais relancé tout seul"), false, false},
                        m_interval));
    // Each callback keeps its control's real type, so refresh() can run the list without knowing
    // what is in it.
    m_refreshers.push_back([this] { m_interval->refresh(); });

    const QString cardCheckKey = QStringLiteral("cardCheckOn");
    auto* cardCheck = new SwitchToggle(look, boolDefault(m_services.defaults, cardCheckKey));
    cardCheck->setObjectName(QStringLiteral("cardCheckSwitch"));
    // This value belongs to the application and not to a loto, so its refresh is tied to the key
    // through followDefault() and not added to m_refreshers.
    followDefault(m_services.defaults, cardCheckKey, cardCheck, [cardCheck] { cardCheck->refresh(); });
    m_drawSection->addRow(new SettingsRow(
        look,
        QStringLiteral("Contrôle du carton du gagnant"),
        {QStringLiteral(
             "Pendant la vérification, les numéros lus à la table se cliquent sur un tableau 1–90 et la "
             "salle les voit en vert ou en rouge. «\u00A0Valider le gain\u00A0» s’active quand ils sont tous sortis."),
         true,
         false},
        cardCheck));
    return m_drawSection;
}

SettingsSection* DrawSettingsPane::buildAnnounceSection()
{
    AdminThemed& look = m_services.look;
    m_announceSection = new SettingsSection(look, QStringLiteral("ANNONCE DES NUMÉROS"));
    m_announceSection->setObjectName(QStringLiteral("announceSection"));

    // Both lambdas are handed the night when they are called and capture none, so the control
    // holds on to no particular loto and still works after another one is opened.
    auto* voiceOn = new SwitchToggle(look,
                                     nightBinding<bool>(
                                         m_services,
                                         [](const GameNight& night) { return night.voiceEnabled(); },
                                         [](GameNight& night, const bool& on) { night.setVoiceEnabled(on); }));
    // The visible title contains a spoken example, so the switch is given a shorter name for
    // screen readers.
    voiceOn->setAccessibleName(QStringLiteral("Annonce vocale"));
    m_announceSection->addRow(
        new SettingsRow(look, QStringLiteral("Annonce vocale («\u00A0vingt-sept\u00A0»)"), {}, voiceOn));
    m_refreshers.push_back([voiceOn] { voiceOn->refresh(); });

    // The two segments stand for the values of maleVoice(): false is "Féminine" and true is
    // "Masculine".
    auto* voice = new Segmented<bool>(look,
                                      nightBinding<bool>(
                                          m_services,
                                          [](const GameNight& night) { return night.maleVoice(); },
                                          [](GameNight& night, const bool& male) { night.setMaleVoice(male); }),
                                      {{false, QStringLiteral("Féminine")}, {true, QStringLiteral("Masculine")}});
    // Kept as a plain QWidget, which is enough to enable or disable it; the callback below uses
    // the typed pointer.
    m_voice = voice;
    m_announceSection->addRow(new SettingsRow(look, QStringLiteral("Voix"), {}, voice));
    m_refreshers.push_back([voice] { voice->refresh(); });

    auto* sound = new SwitchToggle(look,
                                   nightBinding<bool>(
                                       m_services,
                                       [](const GameNight& night) { return night.soundEnabled(); },
                                       [](GameNight& night, const bool& on) { night.setSoundEnabled(on); }));
    m_announceSection->addRow(new SettingsRow(look, QStringLiteral("Son à chaque tirage"), {}, sound));
    m_refreshers.push_back([sound] { sound->refresh(); });

    m_test = new AdminButton(look, AdminButtonKind::secondary, QStringLiteral("Tester"));
    m_test->setObjectName(QStringLiteral("testAnnouncementButton"));
    m_test->setFont(adminFont(14));
    connect(m_test, &QAbstractButton::clicked, this, [this] { testAnnouncement(m_services.interface.ctl()); });
    m_announceSection->addRow(
        new SettingsRow(look, QStringLiteral("Tester l’annonce"), {std::nullopt, true, false}, m_test));
    return m_announceSection;
}

void DrawSettingsPane::refresh()
{
    const GameNight* night = m_services.interface.ctl().night();
    // With no loto open the controls stay as they were: the callbacks and the lines below all
    // describe a night.
    if (!night) {
        return;
    }
    for (const std::function<void()>& refresher : m_refreshers) {
        refresher();
    }
    m_interval->setEnabled(!night->imported());
    // A child cannot be enabled while its parent is disabled, so for an imported loto the two
    // lines below do not reopen the voice or the test.
    m_announceSection->setEnabled(!night->imported());
    // Choosing a voice has no effect while the announcements are off.
    m_voice->setEnabled(night->voiceEnabled());
    // The same condition as in testAnnouncement(), which checks it again because it can also be
    // called without this button.
    m_test->setEnabled(!m_services.interface.ctl().hallHiddenDrawID());
}
