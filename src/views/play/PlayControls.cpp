/*
 * Builds the column of play controls once, then shows, hides, enables and colours them in
 * refresh() from what the controller and the interface report at that moment. Nothing about the
 * state of play is stored here, so refresh() may run at any time and as often as needed. Theme
 * changes, the busy flag and the wait after a draw trigger it from inside; for other changes the
 * owner has to call it. Clicks go out through the PlayActions or to the controller, and an event
 * filter turns Space on a focused button into a draw.
 */
#include "views/play/PlayControls.h"

#include "app/Interface.h"
#include "engine/GameNightController.h"
#include "engine/LotoError.h"
#include "hall/Symbols.h"
#include "model/Draw.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/look/BusyAction.h"
#include "views/play/AutoDrawButton.h"
#include "views/play/DrawModeSwitch.h"
#include "views/play/LastNumberCard.h"
#include "views/play/PlayCapsule.h"
#include "views/play/PrintablesSavedNote.h"
#include "views/play/StateCard.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace
{
QColor faded(QColor colour, double alpha)
{
    colour.setAlphaF(static_cast<float>(alpha * colour.alphaF()));
    return colour;
}

// Gives the shortcut in the spelling of the platform, where Qt::CTRL stands for the Command key on
// macOS. It only serves the label and the tooltip and binds no key.
QString repeatKeys()
{
    return QKeySequence(Qt::CTRL | Qt::Key_R).toString(QKeySequence::NativeText);
}

// The blockers that another card already tells: the banner, the game-over card, the sheets, the mode and
// the welcome button.
bool toldElsewhere(LotoError::Case blocker)
{
    // A case not listed here falls to the default and is shown in the blocker line. A new blocker
    // is therefore visible until someone decides that another card tells it.
    switch (blocker) {
    case LotoError::intermission:
    case LotoError::gameOver:
    case LotoError::verificationInProgress:
    case LotoError::targetMustBeClosed:
    case LotoError::presenterPlays:
    case LotoError::welcomeScreen:
        return true;
    default:
        return false;
    }
}

// The red panel of the real-start warning.
class FilledPanel final : public QWidget
{
public:
    FilledPanel(AdminThemed& look, QWidget* parent)
        : QWidget(parent)
        , m_look(look)
    {}

protected:
    // The panel reads the theme at each paint and keeps no colours of its own. The disc and its
    // sign are painted, not laid out, so the layout of the panel has to leave their place free.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_look.theme().danger);
        painter.drawRoundedRect(QRectF(rect()), 14, 14);
        // The warning sign on its disc, in the top left corner of the padding.
        const QRectF disc(14, 14, 36, 36);
        painter.setBrush(m_look.theme().onAccent);
        painter.drawEllipse(disc);
        drawSymbol(painter, QStringLiteral("exclamationmark.triangle.fill"), disc, 19, m_look.theme().danger);
    }

private:
    AdminThemed& m_look;
};

} // namespace

// The order of the members in the header matters, as they are initialised in that order. m_look
// must be set before makeWarning() runs, and each row must exist before the widgets that take it
// as parent. The actions parameter is emptied by the move, which is why the later members are
// given m_actions.
PlayControls::PlayControls(AdminThemed& look,
                           GameNightController& ctl,
                           Interface& interface,
                           PlayActions actions,
                           std::function<QDateTime()> now,
                           QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_ctl(ctl)
    , m_interface(interface)
    , m_actions(std::move(actions))
    , m_startingIntermission(new BusyFlag(this))
    , m_lastNumber(new LastNumberCard(look, ctl, this))
    , m_warning(makeWarning())
    , m_modeSwitch(new DrawModeSwitch(look, interface, m_actions, this))
    , m_drawButton(new PlayCapsule(look, {24, 13, false}, 68, this))
    , m_manualHint(new PlayCapsule(look, {21, 13, false}, 68, this))
    , m_undoButton(new AdminButton(look, AdminButtonKind::secondary, QString(), this))
    , m_repeatRow(new QWidget(this))
    , m_repeatButton(new AdminButton(look, AdminButtonKind::secondary, QString(), m_repeatRow))
    , m_autoDraw(new AutoDrawButton(look, ctl, interface, m_actions, std::move(now), m_repeatRow))
    , m_claimButton(new PlayCapsule(look, {19, 12, true}, 56, this))
    , m_intermissionButton(new AdminButton(look, AdminButtonKind::secondary, QStringLiteral("Entracte"), this))
    , m_blockerRow(new QWidget(this))
    , m_blockerLine(new QLabel(m_blockerRow))
    , m_stateCard(new StateCard(look, ctl, interface, m_actions.showEndStep, this))
    , m_printablesNote(new PrintablesSavedNote(look, ctl, interface, this))
{
    setObjectName(QStringLiteral("playControls"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(14);

    m_drawButton->setObjectName(QStringLiteral("drawButton"));
    connect(m_drawButton, &QAbstractButton::clicked, this, [this] {
        // Each action may be left unset by whoever builds the struct, and calling an empty
        // std::function throws, so it is tested first.
        if (m_actions.drawNext) {
            m_actions.drawNext();
        }
    });
    m_manualHint->setObjectName(QStringLiteral("manualPickHint"));
    // The hint shares the class of the draw button for its look but must not act like one: the
    // mouse passes through it, it takes no focus and it shows the plain arrow. The number itself
    // is picked in the grid.
    m_manualHint->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_manualHint->setFocusPolicy(Qt::NoFocus);
    m_manualHint->setCursor(Qt::ArrowCursor);

    m_undoButton->setObjectName(QStringLiteral("undoLastNumberButton"));
    m_undoButton->setSymbol(QStringLiteral("arrow.uturn.backward"));
    m_undoButton->setFont(adminFont(15));
    m_undoButton->setMinimumHeight(30);
    connect(m_undoButton, &QAbstractButton::clicked, this, &PlayControls::undo);

    auto* repeatLayout = new QHBoxLayout(m_repeatRow);
    repeatLayout->setContentsMargins(0, 0, 0, 0);
    repeatLayout->setSpacing(10);
    m_repeatButton->setObjectName(QStringLiteral("repeatButton"));
    m_repeatButton->setSymbol(QStringLiteral("speaker.wave.2"));
    m_repeatButton->setText(QStringLiteral("Répéter ") + repeatKeys());
    m_repeatButton->setToolTip(QStringLiteral("Rejoue le son et la voix du dernier numéro (%1)").arg(repeatKeys()));
    m_repeatButton->setFont(adminFont(15));
    m_repeatButton->setMinimumHeight(30);
    m_repeatButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_repeatButton, &QAbstractButton::clicked, this, &PlayControls::repeat);
    // Equal stretch factors share the row evenly between repeat and automatic draw.
    repeatLayout->addWidget(m_repeatButton, 1);
    repeatLayout->addWidget(m_autoDraw, 1);

    m_claimButton->setObjectName(QStringLiteral("claimButton"));
    m_claimButton->setTexts(QStringLiteral("hand.raised.fill"),
                            QStringLiteral("Quelqu’un annonce !"),
                            QStringLiteral("gèle le tirage et ouvre la vérification"),
                            1);
    m_claimButton->setAccessibleName(QStringLiteral("Quelqu’un annonce : gèle le tirage et ouvre la vérification"));
    connect(m_claimButton, &QAbstractButton::clicked, this, [this] {
        if (m_actions.startClaim) {
            m_actions.startClaim();
        }
    });

    m_intermissionButton->setObjectName(QStringLiteral("intermissionButton"));
    m_intermissionButton->setSymbol(QStringLiteral("cup.and.saucer"));
    m_intermissionButton->setBusyFlag(m_startingIntermission);
    m_intermissionButton->setFont(adminFont(15));
    m_intermissionButton->setMinimumHeight(30);
    m_intermissionButton->setToolTip(
        QStringLiteral("Lancer l’entracte : la salle voit l’écran d’entracte, le tirage est suspendu"));
    connect(m_intermissionButton, &QAbstractButton::clicked, this, &PlayControls::startIntermission);
    // The flag can change without any change in the loto, so it has to trigger a refresh itself;
    // without it the intermission button would keep a stale enabled state.
    connect(m_startingIntermission, &BusyFlag::changed, this, &PlayControls::refresh);
    // The draw button is disabled while the last number is on its way to the hall. This signal is
    // what brings it back when the wait ends, even if nothing else changes.
    connect(&m_ctl, &GameNightController::drawWaitingChanged, this, &PlayControls::refresh);

    auto* blockerLayout = new QHBoxLayout(m_blockerRow);
    blockerLayout->setContentsMargins(0, 0, 0, 0);
    blockerLayout->setSpacing(6);
    auto* blockerIcon = new QLabel(symbolGlyph(QStringLiteral("hand.raised.slash")).value_or(QString()), m_blockerRow);
    blockerIcon->setFont(symbolFont(15));
    blockerLayout->addWidget(blockerIcon, 0, Qt::AlignTop);
    blockerLayout->addWidget(m_blockerLine, 1);
    // The icon is the context of the connection, so the connection ends with the icon.
    connect(&m_look, &AdminThemed::themeChanged, blockerIcon, [this, blockerIcon] {
        setForeground(*blockerIcon, m_look.theme().alert);
    });
    // The signal tells only of later changes, so the first colour is set by hand.
    setForeground(*blockerIcon, m_look.theme().alert);
    m_blockerLine->setObjectName(QStringLiteral("blockerLine"));
    // The text comes from an error message and is shown as it stands, without being read as
    // markup.
    m_blockerLine->setTextFormat(Qt::PlainText);
    m_blockerLine->setWordWrap(true);
    m_blockerLine->setFont(adminFont(13, AdminWeight::semibold));

    // The order of this list is the order on screen from top to bottom. Every row is added once;
    // refresh() only toggles visibility, and a hidden row takes no space in the layout, so the
    // others close up.
    for (QWidget* row : std::initializer_list<QWidget*>{m_lastNumber,
                                                        m_warning,
                                                        m_modeSwitch,
                                                        m_drawButton,
                                                        m_manualHint,
                                                        m_undoButton,
                                                        m_repeatRow,
                                                        m_claimButton,
                                                        m_intermissionButton,
                                                        m_blockerRow,
                                                        m_stateCard,
                                                        m_printablesNote}) {
        layout->addWidget(row);
    }
    // Takes the spare height at the bottom, so the rows stay together at the top.
    layout->addStretch(1);
    // Any button of the column that can take the focus belongs in this list, otherwise Space would
    // press it instead of drawing. The manual hint is left out because it never has the focus.
    for (QWidget* button : std::initializer_list<QWidget*>{
             m_drawButton, m_undoButton, m_repeatButton, &m_autoDraw->button(), m_claimButton, m_intermissionButton}) {
        keepSpaceForDrawing(*button);
    }
    connect(&m_look, &AdminThemed::themeChanged, this, &PlayControls::refresh);
    // Runs last because it touches all the widgets created above; until then none has its proper
    // visibility.
    refresh();
}

// Called from the initialiser list of the constructor, so it may use only m_look and this as a
// parent; most of the other members are not set yet.
QWidget* PlayControls::makeWarning()
{
    auto* panel = new FilledPanel(m_look, this);
    panel->setObjectName(QStringLiteral("realStartWarning"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(14, 14, 14, 14);
    row->setSpacing(12);
    // Keeps the place of the disc that FilledPanel paints at 14, 14 with a width of 36. The left
    // margin and this spacing have to change together with that rectangle, or the texts run over
    // the sign.
    row->addSpacing(36);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* title = new QLabel(QStringLiteral("Vrai départ du loto"), panel);
    title->setFont(adminFont(17, AdminWeight::heavy));
    auto* message = new QLabel(QStringLiteral("Les numéros, les gagnants et les entractes sont conservés. Les "
                                              "fournisseurs, les produits et les lots ne seront plus modifiables.\n"
                                              "Pour faire un test de démarrage, passez en mode admin."),
                               panel);
    message->setFont(adminFont(13, AdminWeight::semibold));
    message->setWordWrap(true);
    texts->addWidget(title);
    texts->addWidget(message);
    row->addLayout(texts, 1);
    // Applied once now and again at each theme change. The panel is the context of the connection,
    // so the labels captured here are still alive whenever it runs.
    auto colour = [this, title, message] {
        setForeground(*title, m_look.theme().onAccent);
        setForeground(*message, m_look.theme().onAccent);
    };
    colour();
    connect(&m_look, &AdminThemed::themeChanged, panel, colour);
    // The panel is a plain widget, so its two texts are joined into one name that assistive tools
    // can read.
    panel->setAccessibleName(title->text() + u' ' + message->text());
    return panel;
}

bool PlayControls::startingIntermission() const
{
    return m_startingIntermission->isUp();
}

// Works out the shared conditions first and then applies them to each row, so that all the rows
// follow the same picture of the night. Rows that are hidden are still updated, and are right as
// soon as they appear.
void PlayControls::refresh()
{
    const AdminTheme& theme = m_look.theme();
    const GameNight* night = m_ctl.night();
    // False also when there is no night at all. The tests below that use night put open first and
    // rely on the short circuit to avoid a null pointer.
    const bool open = night != nullptr && night->status() != GameNightStatus::closed;
    const std::optional<LotoError> blocker = m_ctl.drawBlocker();
    // The welcome screen is reported as a blocker, but it does not disable the draw button: the
    // button then starts the part instead of drawing.
    const bool welcome = blocker && blocker->errorCase() == LotoError::welcomeScreen;
    // Until the last number shows in the hall, the button waits: a second click draws nothing.
    const bool drawEnabled = (!blocker || welcome) && !m_ctl.drawWaiting();
    // Test play, whether as a mode or a running rehearsal, changes the accent colour and the texts
    // of the draw button, not what is allowed.
    const bool test = m_ctl.rehearsalMode() || m_ctl.rehearsalRunning();
    const QColor accent = test ? theme.presenter : theme.primary;

    m_lastNumber->refresh();
    // Shown only when the next press would start the loto for real: presenter mode, the welcome
    // screen still up and no real start yet.
    m_warning->setVisible(open && m_interface.presenterMode() && welcome && !m_ctl.realLotoStarted());
    m_modeSwitch->setVisible(open);
    m_modeSwitch->refresh();
    refreshDrawRow(welcome, drawEnabled, test, accent);
    // The draw button and the manual hint never show together. On the welcome screen the draw
    // button stays even with manual draw on, because it is what starts the part; the hint and the
    // undo button take over afterwards.
    const bool manualRow = open && m_interface.manualDraw() && !welcome;
    m_drawButton->setVisible(open && !manualRow);
    m_manualHint->setVisible(manualRow);
    m_undoButton->setVisible(manualRow);
    m_repeatRow->setVisible(open);
    m_repeatButton->setEnabled(m_ctl.lastDraw() != nullptr);
    m_autoDraw->refresh();
    m_claimButton->setVisible(open);
    refreshClaim();
    // Hidden during an intermission, so this button is only for starting one, although the action
    // behind it is a toggle.
    m_intermissionButton->setVisible(open && !night->inIntermission() && !m_ctl.presenterPlays());
    m_intermissionButton->setEnabled(!m_startingIntermission->isUp());
    // The line appears only for blockers that no other card explains. During an intermission, for
    // example, there is a blocker but toldElsewhere() keeps the row hidden.
    const bool showsBlocker = open && blocker && !toldElsewhere(blocker->errorCase());
    m_blockerRow->setVisible(showsBlocker);
    m_blockerLine->setText(showsBlocker ? blocker->message() : QString());
    setForeground(*m_blockerLine, theme.alert);
    m_stateCard->refresh();
    m_printablesNote->refresh();
}

// Fills in the draw button, the manual hint and the undo button whichever of them is visible.
// welcome, drawEnabled, test and accent come from refresh() and must belong to the same state,
// since the blocker is read again here.
void PlayControls::refreshDrawRow(bool welcome, bool drawEnabled, bool test, const QColor& accent)
{
    const AdminTheme& theme = m_look.theme();
    const std::optional<LotoError> blocker = m_ctl.drawBlocker();
    const Game* game = m_ctl.currentGame();
    // Without a current game the label falls back to part 1.
    const QString part = QString::number(game ? game->partNumber() : 1);
    QString subtitle;
    if (test) {
        subtitle = welcome ? QStringLiteral("La salle voit la partie - Mode test pour l’admin - passez en mode "
                                            "présentateur pour démarrer réellement le loto")
                           : QStringLiteral("touche Espace (test par l’admin)");
    } else {
        subtitle =
            welcome ? QStringLiteral("la salle voit la partie · touche Espace") : QStringLiteral("touche Espace");
    }
    // The wait replaces the key hint only when it is the sole reason the button is off. With a
    // real blocker the usual subtitle stays, and the welcome screen keeps its own.
    if (!welcome && !blocker && m_ctl.drawWaiting()) {
        subtitle = QStringLiteral("patientez : le numéro s’affiche dans la salle");
    }
    // Only the test text of the welcome screen is long enough to be given two lines; going from
    // one to two also changes the height the capsule asks for.
    m_drawButton->setTexts(QString(),
                           welcome ? QStringLiteral("Démarrer la partie ") + part : QStringLiteral("Tirer un numéro"),
                           subtitle,
                           test && welcome ? 2 : 1);
    m_drawButton->setEnabled(drawEnabled);
    // The values follow the order of Look: fill, text, subtitle, border, opacity. Enabled means a
    // filled capsule without an outline; disabled means a neutral fill with the accent in the
    // texts and an outline at 0.45 of its alpha.
    m_drawButton->setLook({drawEnabled ? accent : theme.field,
                           drawEnabled ? theme.onAccent : accent,
                           drawEnabled ? (test ? faded(theme.onAccent, 0.8) : theme.onPrimaryMuted) : accent,
                           drawEnabled ? QColor(Qt::transparent) : faded(accent, 0.45),
                           1});
    m_drawButton->setAccessibleName(welcome ? QStringLiteral("Démarrer la partie ") + part
                                            : QStringLiteral("Tirer un numéro au hasard"));
    m_drawButton->setAccessibleDescription(blocker ? blocker->message() : QStringLiteral("Raccourci : Espace"));

    // Unlike drawEnabled, this ignores the wait after a draw and counts the welcome screen as a
    // blocker, though the hint is hidden then.
    const bool ready = !blocker;
    m_manualHint->setTexts(QStringLiteral("hand.tap"),
                           QStringLiteral("Cliquez sur le numéro sorti"),
                           QStringLiteral("dans la grille · tirage manuel"),
                           1);
    m_manualHint->setLook({ready ? faded(accent, 0.12) : theme.field,
                           accent,
                           accent,
                           faded(accent, ready ? 0.8 : 0.45),
                           ready ? 1.0 : 0.7});
    // blocker holds a value whenever ready is false, so reading its message in that branch is
    // valid.
    m_manualHint->setAccessibleDescription(ready ? QStringLiteral("Cliquez sur le numéro dans la grille des numéros")
                                                 : blocker->message());

    // Null when no draw can be taken back. The button then stays in place, disabled, with a
    // general label and a tooltip that tells the rule; otherwise both name the number.
    const Draw* undoable = m_ctl.undoableDraw();
    m_undoButton->setEnabled(undoable != nullptr);
    m_undoButton->setText(undoable ? QStringLiteral("Annuler le %1").arg(undoable->value())
                                   : QStringLiteral("Annuler le dernier numéro"));
    m_undoButton->setToolTip(
        undoable
            ? QStringLiteral("Erreur de clic : le %1 retourne dans le bol (il reste noté dans l’historique)")
                  .arg(undoable->value())
            : QStringLiteral("Seul le dernier numéro tiré peut être annulé, une seule fois, avant toute annonce."));
}

// The claim button follows canClaim() alone and not the draw blocker, so it can be available while
// drawing is not. When it is off it keeps the announce colour in its text and outline on a neutral
// fill.
void PlayControls::refreshClaim()
{
    const AdminTheme& theme = m_look.theme();
    const bool can = m_ctl.canClaim();
    m_claimButton->setEnabled(can);
    m_claimButton->setLook({can ? theme.announce : theme.field,
                            can ? theme.onAnnounce : theme.announce,
                            can ? theme.onAnnounce : theme.announce,
                            can ? QColor(Qt::transparent) : faded(theme.announce, 0.45),
                            1});
}

void PlayControls::undo()
{
    // A refusal shows in the error box and is reported, like every refused change of the admin window.
    m_interface.perform([this] { m_ctl.undoLastDraw(); });
}

void PlayControls::repeat()
{
    // The enabled state of the button dates from the last refresh, so the draw is looked up again,
    // and the user gets a message if there is none.
    if (m_ctl.lastDraw() != nullptr) {
        m_ctl.repeatLastDraw();
    } else {
        m_interface.notify(QStringLiteral("Aucun numéro à répéter."));
    }
}

void PlayControls::startIntermission()
{
    // The action outlives this column when the step changes meanwhile: it captures what it calls, not the view.
    busyAction(*m_startingIntermission, [toggle = m_actions.toggleIntermission] {
        // The captured copy may be empty like any other action.
        if (toggle) {
            toggle();
        }
    });
    refresh();
}

void PlayControls::keepSpaceForDrawing(QWidget& button)
{
    button.installEventFilter(this);
}

// Handles Space for the buttons registered through keepSpaceForDrawing(); everything else goes on
// to the base class. A Qt button goes down on the press of Space and clicks on its release, so
// both events have to be stopped here.
bool PlayControls::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
        return QWidget::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // Only the bare key draws. Space with a modifier such as Shift reaches the button as usual.
    if (key->key() != Qt::Key_Space || key->modifiers() != Qt::NoModifier) {
        return QWidget::eventFilter(watched, event);
    }
    // One press, one number: a held key draws nothing more, and the button itself is never pressed.
    if (event->type() == QEvent::KeyPress && !key->isAutoRepeat() && m_actions.drawNext) {
        // The enabled state of the draw button is not consulted, so whether a number may be drawn
        // is settled behind the action.
        m_actions.drawNext();
    }
    // Also reached for the repeats of a held key and for the release, which are swallowed without
    // drawing. Letting the release through would hand the button half of a key press.
    return true;
}
