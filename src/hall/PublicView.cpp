/*
 * Turns the state of the engine into one of four hall screens and keeps the widgets in step with
 * it. Four engine signals lead to refresh(), which recomputes the content from scratch through the
 * static functions, hands theme and content to the child views, then toggles visibility so that
 * just one of the four state views is shown, with the win overlay stacked above. The static
 * functions read nothing but the engine, so they work without a widget. Geometry takes another
 * path: it follows the window size in resizeEvent().
 */
#include "hall/PublicView.h"

#include "engine/GameNightController.h"
#include "hall/GameView.h"
#include "hall/HallContentArea.h"
#include "hall/HallTheme.h"
#include "hall/IntermissionView.h"
#include "hall/ScreenManager.h"
#include "hall/WinOverlay.h"
#include "model/Draw.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/Prize.h"
#include "model/Target.h"

#include <QPainter>

namespace
{
constexpr double contentShare = 0.92;

// A goal that is over is not announced any more.
QString statusWord(TargetStatus status)
{
    return isClosed(status) ? QString() : label(status);
}

// Gives text such as "lot : Lot 12 : A · B, Lot : contenu à préciser": a prize lacking a number or
// contents still gets its entry, and a target without prizes gets a fixed phrase.
QString prizesPart(const Target& target)
{
    const std::vector<Prize*> prizes = target.sortedPrizes();
    if (prizes.empty()) {
        return QStringLiteral("lot à préciser");
    }
    QStringList entries;
    for (const Prize* prize : prizes) {
        const std::optional<qint64> number = prize->number();
        const QStringList lines = prize->contentLines();
        entries << (number ? QStringLiteral("Lot %1").arg(*number) : QStringLiteral("Lot")) + QStringLiteral(" : ") +
                       (lines.isEmpty() ? QStringLiteral("contenu à préciser") : lines.join(QStringLiteral(" · ")));
    }
    return QStringLiteral("lot : ") + entries.join(QStringLiteral(", "));
}

// Expects isBetweenGames() to have held already, as it does not look at the phase itself. The
// heading names the game to come while the sentence below names the one just finished.
PublicView::Content betweenGames(const GameNightController& engine)
{
    const Game* current = engine.currentGame();
    PublicView::Content content;
    content.screen = PublicView::Screen::upcoming;
    if (const Game* next = engine.nextGame()) {
        content.upcoming = {next->hallLabel(),
                            QStringLiteral("Prochaine partie — ") +
                                (current ? current->labelInSentence() : QStringLiteral("partie")) +
                                QStringLiteral(" terminée"),
                            next};
    } else {
        // With no next game the finished one moves into the heading. The fallback word is needed
        // because the phase "over" counts as between games even without a current game.
        content.upcoming = {(current ? current->hallLabel() : QStringLiteral("PARTIE")) + QStringLiteral(" TERMINÉE"),
                            QStringLiteral("C’était la dernière partie du loto"),
                            nullptr};
    }
    return content;
}
} // namespace

PublicView::PublicView(GameNightController& engine,
                       UserDefaults& defaults,
                       AutoDrawStatus* autoDraw,
                       ScreenManager* screens,
                       bool isPreview,
                       QWidget* parent)
    : QWidget(parent)
    , m_engine(engine)
    , m_screens(screens)
    , m_isPreview(isPreview)
    , m_waiting(new WaitingView(this))
    , m_upcoming(new UpcomingGameView(engine, this))
    , m_intermission(new IntermissionView(engine, this))
    , m_game(new GameView(engine, defaults, autoDraw, this))
    , m_win(new WinOverlay(engine, this))
{
    setObjectName(QStringLiteral("publicView"));
    setCursor(Qt::ArrowCursor);
    // Read again at once, not later in the loop: the upcoming view holds a game that a save may have deleted,
    // and the next paint must not reach it. The paint itself is coalesced by Qt.
    connect(&engine, &GameNightController::revisionChanged, this, &PublicView::refresh);
    connect(&engine, &GameNightController::nightChanged, this, &PublicView::refresh);
    connect(&engine, &GameNightController::hallHiddenDrawIDChanged, this, &PublicView::refresh);
    connect(&engine, &GameNightController::winAnnouncementChanged, this, &PublicView::refresh);
    // Fills the views before any signal arrives. m_theme is still null here, so this first call
    // asks for a repaint.
    refresh();
}

void PublicView::setAnimated(bool animated)
{
    m_game->setAnimated(animated);
    m_intermission->setAnimated(animated);
    m_win->setAnimated(animated);
}

void PublicView::setTimeSource(std::function<QDateTime()> now)
{
    m_waiting->setTimeSource(now);
    m_intermission->setTimeSource(now);
    // Moved only in the last call: the two views before it need the function intact.
    m_game->setTimeSource(std::move(now));
}

// Dark is the fallback, also without a night. refresh() detects a theme change by comparing
// addresses, so it relies on getting the same lasting object for the same theme.
const HallTheme& PublicView::theme(const GameNightController& engine)
{
    const GameNight* night = engine.night();
    return HallTheme::of(night && night->publicTheme() == PublicTheme::light ? PublicTheme::light : PublicTheme::dark);
}

// A won phase counts only when the active target is the last in sorted order. With targets A, B,
// C, a win on B stays on the game screen, while a win on C moves on to the next game's
// announcement.
bool PublicView::isBetweenGames(const GameNightController& engine)
{
    const PlayPhase phase = engine.playPhase();
    if (phase == PlayPhase::over) {
        return true;
    }
    if (phase != PlayPhase::won) {
        return false;
    }
    const Game* game = engine.currentGame();
    const Target* active = game ? game->activeTarget() : nullptr;
    const std::vector<Target*> targets = game ? game->sortedTargets() : std::vector<Target*>{};
    return active && !targets.empty() && targets.back()->id() == active->id();
}

PublicView::Content PublicView::content(const GameNightController& engine)
{
    // Tested before the switch, which would send every won or finished game to the game screen.
    // What is left for it there is a win with further targets to play.
    if (isBetweenGames(engine)) {
        return betweenGames(engine);
    }
    // May be null. Only the closed and welcome cases use it, unchecked, so they rely on the engine
    // reporting those phases with a night present.
    const GameNight* night = engine.night();
    // The screen starts as waiting, which is why the none, closed and welcome cases fill in the
    // text alone.
    Content content;
    switch (engine.playPhase()) {
    case PlayPhase::none:
        content.waiting = {QStringLiteral("Loto"), QStringLiteral("Le loto va bientôt commencer"), false, std::nullopt};
        break;
    case PlayPhase::closed:
        content.waiting = {night->title(), QStringLiteral("Merci à tous et à bientôt !"), true, std::nullopt, true};
        break;
    case PlayPhase::welcome:
        content.waiting = {night->title(), QStringLiteral("Le loto va bientôt commencer"), false, night->date()};
        break;
    case PlayPhase::intermission:
        content.screen = Screen::intermission;
        break;
    case PlayPhase::upcoming: {
        const Game* game = engine.currentGame();
        content.screen = Screen::upcoming;
        content.upcoming = {game ? game->hallLabel() : QStringLiteral("PARTIE 1"),
                            QStringLiteral("En attente du premier numéro"),
                            game};
        break;
    }
    case PlayPhase::playing:
    case PlayPhase::verifying:
    case PlayPhase::won:
    case PlayPhase::over:
        content.screen = Screen::game;
        break;
    }
    return content;
}

QString PublicView::accessibilityText(const GameNightController& engine)
{
    const GameNight* night = engine.night();
    if (!night) {
        return QStringLiteral("Écran de la salle, en attente d’une soirée");
    }
    QStringList parts{night->title()};
    if (const Game* game = engine.currentGame()) {
        parts << game->label();
        if (const Target* target = game->activeTarget()) {
            parts << QStringLiteral("tirage ") + label(target->kind()) << statusWord(target->status());
            parts << prizesPart(*target);
        }
    }
    if (const Draw* last = engine.hallLastDraw()) {
        parts << QStringLiteral("dernier numéro %1").arg(last->value());
    }
    if (night->inIntermission()) {
        parts << QStringLiteral("entracte");
    }
    return parts.join(QStringLiteral(", "));
}

QRectF PublicView::contentArea(const QSizeF& size)
{
    // Half of what the content leaves over: (1 - 0.92) / 2 = 0.04. A 1000 by 500 window gives an
    // area at (40, 20) measuring 920 by 460.
    const double margin = (1 - contentShare) / 2;
    return {margin * size.width(), margin * size.height(), contentShare * size.width(), contentShare * size.height()};
}

void PublicView::refresh()
{
    // Saved before m_content is overwritten, to tell below whether the screen changed.
    const Screen shown = m_content.screen;
    m_content = content(m_engine);
    const HallTheme& hallTheme = theme(m_engine);
    // The views repaint what changed of them; the margins around them change only with the theme or the screen.
    const bool repaint = &hallTheme != m_theme || m_content.screen != shown;
    m_theme = &hallTheme;
    m_waiting->setTheme(hallTheme);
    m_upcoming->setTheme(hallTheme);
    m_intermission->setTheme(hallTheme);
    m_game->setTheme(hallTheme);
    m_win->setTheme(hallTheme);
    // Both views get their content even while hidden, so what an earlier phase put there is
    // replaced.
    m_waiting->setContent(m_content.waiting);
    m_upcoming->setContent(m_content.upcoming);
    m_waiting->setVisible(m_content.screen == Screen::waiting);
    m_upcoming->setVisible(m_content.screen == Screen::upcoming);
    m_intermission->setVisible(m_content.screen == Screen::intermission);
    m_game->setVisible(m_content.screen == Screen::game);
    // Siblings overlap in the same area, so the win card must be on top of whichever view was just
    // shown.
    m_win->raise();
    // Set on every refresh, since a new number changes the text without changing the screen.
    setAccessibleName(accessibilityText(m_engine));
    if (repaint) {
        update();
    }
}

void PublicView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QRectF area = contentArea(size());
    // Hidden views are placed too, so a later change of screen needs no layout.
    for (QWidget* view : std::initializer_list<QWidget*>{m_waiting, m_upcoming, m_intermission, m_game, m_win}) {
        HallContentArea::place(*view, area);
    }
}

void PublicView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Done on show, when window() gives the top-level window the view now sits in. Repeated shows
    // are fine: the manager only refreshes for a window it already has.
    if (!m_isPreview && m_screens) {
        m_screens->registerPublicWindow(window());
    }
}

void PublicView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), theme(m_engine).background);
}
