/*
 * Decides which warning strips show above the step content and keeps the widget exactly as tall as
 * they need. All strips are built once, in the constructor, and afterwards only shown or hidden.
 * Signals from the controller, the navigator, the interface and the screen manager lead through
 * one coalesced refresh, which reads the whole state anew, sets the visibilities and then fits the
 * height. A resize fits it again, since the messages wrap differently. Growth takes effect at
 * once, but a shrink caused by a refresh waits while a click is in progress, which an
 * application-wide event filter helps to detect.
 */
#include "views/frame/Banners.h"

#include "app/GameNightStep.h"
#include "app/Interface.h"
#include "app/StepNavigator.h"
#include "engine/GameNightController.h"
#include "hall/ScreenManager.h"
#include "model/GameNight.h"
#include "views/frame/BannerStrip.h"
#include "views/look/AdminButton.h"
#include "views/look/CoalescedRefresh.h"

#include <QApplication>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
QColor alertOf(const AdminTheme& theme)
{
    return theme.alert;
}
QColor primaryOf(const AdminTheme& theme)
{
    return theme.primary;
}
QColor presenterOf(const AdminTheme& theme)
{
    return theme.presenter;
}

// The display links the computer offers: a Mac also mirrors over AirPlay.
QString projectorLinks()
{
#ifdef Q_OS_MACOS
    return QStringLiteral("HDMI, AirPlay");
#else
    return QStringLiteral("HDMI");
#endif
}

QString saveFailedText(const QString& error)
{
    // The error is joined on rather than passed through arg(), so a percent sign in it stays plain
    // text.
    return QStringLiteral("L’enregistrement a échoué : ") + error +
           QStringLiteral(" — les dernières modifications ne sont pas encore sur le disque ; elles seront "
                          "réenregistrées au prochain changement.");
}
} // namespace

Banners::Banners(AdminThemed& look,
                 GameNightController& ctl,
                 StepNavigator& navigator,
                 Interface& ui,
                 ScreenManager& screens,
                 bool degradedStorage,
                 QWidget* parent)
    : QWidget(parent)
    , m_ctl(ctl)
    , m_navigator(navigator)
    , m_ui(ui)
    , m_screens(screens)
    , m_degradedStorage(degradedStorage)
    , m_refresh(new CoalescedRefresh([this] { refresh(); }, this))
    , m_shrinkLater(new QTimer(this))
{
    m_shrinkLater->setSingleShot(true);
    // The timeout goes through the same click test: if a button is still held down by then,
    // fitHeight starts the timer again instead of shrinking.
    connect(m_shrinkLater, &QTimer::timeout, this, [this] { fitHeight(true); });
    // Every release in the application: a strip dismissed by a click goes away with the click's release.
    QApplication::instance()->installEventFilter(this);
    // As tall as the strips shown, never more.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The order of the addStrip calls is the order on screen, top to bottom. This strip and the
    // last one start with an empty message, which refresh fills in before it shows them.
    m_saveFailed = addStrip(new BannerStrip(look, QStringLiteral("exclamationmark.triangle.fill"), alertOf, {}));
    m_noPassword = addStrip(new BannerStrip(look,
                                            QStringLiteral("key.fill"),
                                            alertOf,
                                            QStringLiteral("Aucun mot de passe administrateur renseigné. Créez un "
                                                           "mot de passe pour protéger la préparation de la partie.")));
    m_restarted = addStrip(new BannerStrip(look,
                                           QStringLiteral("arrow.clockwise.circle.fill"),
                                           primaryOf,
                                           QStringLiteral("L’app s’est fermée de façon inattendue : le loto reprend "
                                                          "là où il en était. Rien n’a été perdu.")));
    m_restarted->setObjectName(QStringLiteral("resumeNotice"));
    m_memoryOnly = addStrip(new BannerStrip(look,
                                            QStringLiteral("exclamationmark.octagon.fill"),
                                            alertOf,
                                            QStringLiteral("La base locale n’a pas pu être ouverte : cette session "
                                                           "n’est PAS enregistrée. Exportez régulièrement.")));
    m_rehearsal = addStrip(new BannerStrip(
        look,
        QStringLiteral("theatermasks"),
        presenterOf,
        QStringLiteral("Mode test : répétition, rien n’est conservé (numéros, gagnants, entractes). Un seul jeu. "
                       "Passez en mode présentateur pour démarrer REELLEMENT le loto."),
        BannerStrip::Build::loud));
    m_presenterPlays =
        addStrip(new BannerStrip(look,
                                 QStringLiteral("lock.fill"),
                                 presenterOf,
                                 QStringLiteral("Le loto a commencé : passez en mode présentateur pour le jouer.")));
    m_singleScreen = addStrip(
        new BannerStrip(look,
                        QStringLiteral("tv.slash"),
                        alertOf,
                        QStringLiteral("Aucun écran externe : l’écran de la salle s’affiche sur cet ordinateur. "
                                       "Branchez le projecteur (") +
                            projectorLinks() + QStringLiteral(") : il sera utilisé automatiquement.")));
    m_displayMessage =
        addStrip(new BannerStrip(look, QStringLiteral("display.trianglebadge.exclamationmark"), primaryOf, {}));

    connect(m_noPassword->addAction(QStringLiteral("Créer le mot de passe admin…")),
            &QAbstractButton::clicked,
            this,
            [this] { m_ui.setActiveSheet(AdminSheet::createPassword); });
    // Neither OK button hides its strip. It changes the state that refresh reads, and the strip
    // goes at the next refresh; hiding it here would last only until then.
    connect(m_restarted->addAction(QStringLiteral("OK")), &QAbstractButton::clicked, this, [this] {
        m_ui.setUnexpectedRestart(false);
    });
    connect(m_displayMessage->addAction(QStringLiteral("OK")), &QAbstractButton::clicked, this, [this] {
        m_screens.clearWarning();
    });

    const auto later = [this] {
        m_refresh->schedule();
    };
    connect(&ctl, &GameNightController::revisionChanged, this, later);
    connect(&ctl, &GameNightController::nightChanged, this, later);
    connect(&ctl, &GameNightController::lastSaveErrorChanged, this, later);
    connect(&navigator, &StepNavigator::versionChanged, this, later);
    connect(&navigator, &StepNavigator::consultedChanged, this, later);
    connect(&ui, &Interface::hasAdminPasswordChanged, this, later);
    connect(&ui, &Interface::presenterModeChanged, this, later);
    connect(&ui, &Interface::unexpectedRestartChanged, this, later);
    connect(&screens, &ScreenManager::screensChanged, this, later);
    connect(&screens, &ScreenManager::warningChanged, this, later);
    // Called directly, not scheduled, so that the right strips are set before the constructor
    // returns.
    refresh();
}

// Needs the column layout to be installed already. The layout and m_strips receive the strips in
// the same order, so shownStrips can list them top to bottom.
BannerStrip* Banners::addStrip(BannerStrip* strip)
{
    strip->setParent(this);
    layout()->addWidget(strip);
    m_strips.push_back(strip);
    return strip;
}

std::vector<BannerStrip*> Banners::shownStrips() const
{
    std::vector<BannerStrip*> shown;
    for (BannerStrip* strip : m_strips) {
        // isHidden tells whether the strip itself was hidden. isVisible would also be false while
        // a parent is not on screen, and the list would then be empty.
        if (!strip->isHidden()) {
            shown.push_back(strip);
        }
    }
    return shown;
}

bool Banners::showsPlay() const
{
    // A loto open for consultation is shown at its end step.
    return !m_navigator.consulted() && m_navigator.step() == GameNightStep::play;
}

void Banners::refresh()
{
    const auto& saveError = m_ctl.lastSaveError();
    if (saveError) {
        m_saveFailed->setMessage(saveFailedText(*saveError));
    }
    // This strip and the password one don't depend on an open loto; the conditions of all the
    // others include it.
    m_saveFailed->setVisible(saveError.has_value());
    m_noPassword->setVisible(!m_ui.hasAdminPassword() && !m_ui.presenterMode());

    const bool open = m_ctl.night() != nullptr;
    const bool play = open && showsPlay();
    // Play and end exclude each other: a consulted loto makes showsPlay false and this true,
    // whatever step the navigator gives.
    const bool endShown = open && (m_navigator.consulted() || m_navigator.step() == GameNightStep::end);
    const bool rehearsal = play && (m_ctl.rehearsalMode() || m_ctl.rehearsalRunning());
    m_restarted->setVisible(open && m_ui.unexpectedRestart());
    m_memoryOnly->setVisible(open && m_degradedStorage);
    m_rehearsal->setVisible(rehearsal);
    // The rehearsal strip wins over this one. On the play step with rehearsalMode false but
    // rehearsalRunning true, rehearsal is true and this strip stays hidden even if presenterPlays
    // is true.
    m_presenterPlays->setVisible(play && !rehearsal && m_ctl.presenterPlays());
    // The computer's own screen counts as one: with 1 screen the strip shows on the play and end
    // steps, with 2 it goes.
    m_singleScreen->setVisible((play || endShown) && m_screens.screens().size() < 2);
    const auto& warning = m_screens.warning();
    if (warning) {
        m_displayMessage->setMessage(*warning);
    }
    m_displayMessage->setVisible(open && warning.has_value());
    // Comes after all the visibility changes, because the layout leaves hidden strips out of the
    // height.
    fitHeight(true);
}

void Banners::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A new width changes the wrapping, so the height follows at once, click or not. Setting the
    // height may bring a further resize event, which ends here because fitHeight then finds
    // nothing to change.
    fitHeight(false);
}

// Installed on the application, this runs before the receiver handles the event. The release time
// is therefore already noted when a button emits clicked and its strip goes away. The event is
// only observed, and passes on to its receiver.
bool Banners::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        m_sinceRelease.start();
    }
    return QWidget::eventFilter(watched, event);
}

bool Banners::holdsRoomOfAGoneStrip() const
{
    return m_shrinkLater->isActive();
}

bool Banners::clickInProgress() const
{
    // On a release no button is down any more, so the time since then has to bridge the gap to a
    // second press. With an interval of 400 ms, a release 150 ms ago still counts and one 450 ms
    // ago does not. The timer is invalid until the first release, which counts as no click.
    return QApplication::mouseButtons() != Qt::NoButton ||
           (m_sinceRelease.isValid() && m_sinceRelease.elapsed() < QApplication::doubleClickInterval());
}

// With every strip hidden the layout has no height for width and answers -1, which is raised to 0
// so that the banners take no room. Example: two strips of 48 fill 96; when a click dismisses one,
// wanted is 48 but the height stays 96 until the timer fires.
void Banners::fitHeight(bool duringClick)
{
    // The frame's layout would hand the strips the height of their unwrapped hints; the banners hold the
    // height of the strips shown, their messages wrapped at this width.
    const int wanted = std::max(0, layout()->totalHeightForWidth(width()));
    // A strip that goes away keeps its room while a click goes on: the controls below would otherwise move up
    // under the pointer, and the second press of a double click land on another button.
    if (duringClick && wanted < height() && clickInProgress()) {
        // Starting a running timer begins its wait anew, so another shrink asked for during the
        // click pushes the moment back.
        m_shrinkLater->start(QApplication::doubleClickInterval());
        return;
    }
    // setFixedHeight sets both bounds, so both are compared; an unchanged height causes no new
    // layout pass.
    if (minimumHeight() != wanted || maximumHeight() != wanted) {
        setFixedHeight(wanted);
    }
}
