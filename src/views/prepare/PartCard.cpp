/*
 * Shows one part of the program and keeps a long program cheap by leaving game cards asleep until
 * they are needed. showPart() stores the part and its state, then showGames() matches cards to
 * games by id, and placeGame() either fills a card or puts a blank space of its last height in its
 * place. A ProgramRoom travels through these calls and its y grows past each header and card,
 * which decides what lies beyond the limit. When a blank space is painted, a signal goes out, and
 * wakeGames() later fills the cards the caller picks. Folds live in the shared ProgramFolds:
 * clicks change the set and ask for a redraw, and do not touch the card's own state.
 */
#include "views/prepare/PartCard.h"

#include "app/Interface.h"
#include "app/PrepareTexts.h"
#include "engine/BoardQueries.h"
#include "engine/GameNightController.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/GamePart.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/look/HeightKeepingBox.h"
#include "views/prepare/AddGameBar.h"
#include "views/prepare/BoardIconButton.h"
#include "views/prepare/FoldToggle.h"
#include "views/prepare/GameCard.h"
#include "views/prepare/PrizeBoard.h"
#include "views/prepare/ProgramRoom.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
// Paints nothing: once painted, it stands on screen and its card should wake.
class CardSpace final : public QWidget
{
public:
    CardSpace(std::function<void()> painted, QWidget* parent)
        : QWidget(parent)
        , m_painted(std::move(painted))
    {}

protected:
    // Qt sends paint events only for visible areas, so a space that is hidden or scrolled out of
    // view stays silent. A slot connected directly to the resulting signal runs inside this paint
    // event.
    void paintEvent(QPaintEvent*) override { m_painted(); }

private:
    std::function<void()> m_painted;
};

// Finds the part again by id in the current night. Null means that there is no night or that the
// part has gone, and the caller then has nothing to act on.
GamePart* livePart(GameNightController& ctl, const QUuid& id)
{
    const GameNight* night = ctl.night();
    if (night == nullptr) {
        return nullptr;
    }
    for (GamePart* part : night->parts()) {
        if (part->id() == id) {
            return part;
        }
    }
    return nullptr;
}
} // namespace

PartCard::PartCard(PrizeBoard& board, ProgramFolds& folds, QWidget* parent)
    : QWidget(parent)
    , m_board(board)
    , m_folds(folds)
    , m_games(new KeptVBoxLayout)
    , m_fold(new FoldToggle(board.look(), 13, 10, this))
    , m_title(new QLabel(m_fold))
    , m_summary(new QLabel(m_fold))
    , m_up(new BoardIconButton(board.look(), QStringLiteral("arrow.up"), false, QString(), this))
    , m_down(new BoardIconButton(board.look(), QStringLiteral("arrow.down"), false, QString(), this))
    , m_delete(new BoardIconButton(board.look(), QStringLiteral("trash"), true, QString(), this))
    , m_noGame(new QLabel(QStringLiteral("Aucun jeu : ajoutez-en un ci-dessous."), this))
    , m_addGame(new AddGameBar(board.look(), board.interface(), this))
{
    setObjectName(QStringLiteral("partCard"));
    const AdminTheme& theme = board.look().theme();
    auto* column = new KeptVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    auto* header = new KeptHBoxLayout;
    header->setSpacing(10);
    m_title->setObjectName(QStringLiteral("partTitle"));
    m_title->setFont(adminFont(20, AdminWeight::heavy));
    // The title keeps its full width, while the summary below ignores its size hint and takes what
    // is left, so a long summary is cut short rather than widening the card.
    m_title->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    setForeground(*m_title, theme.ink);
    m_fold->row().addWidget(m_title, 0, Qt::AlignVCenter);
    m_summary->setObjectName(QStringLiteral("partSummary"));
    m_summary->setFont(adminFont(13));
    m_summary->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setForeground(*m_summary, theme.inkMuted);
    m_fold->row().addWidget(m_summary, 1, Qt::AlignVCenter);
    m_fold->row().addSpacing(8);
    header->addWidget(m_fold, 1);
    for (BoardIconButton* button : {m_up, m_down, m_delete}) {
        header->addWidget(button);
    }
    column->addLayout(header);
    m_games->setSpacing(12);
    column->addLayout(m_games);
    m_noGame->setFont(adminFont(13));
    setForeground(*m_noGame, theme.inkMuted);
    column->addWidget(m_noGame);
    column->addWidget(m_addGame);
    connect(m_fold, &FoldToggle::clicked, this, &PartCard::toggle);
    connect(m_up, &BoardIconButton::clicked, this, [this] { move(-1); });
    connect(m_down, &BoardIconButton::clicked, this, [this] { move(1); });
    connect(m_delete, &BoardIconButton::clicked, this, &PartCard::askToDelete);
}

// The state is stored before showGames() runs, because that call and showGame() read m_folded and
// m_editable. The part is kept as a bare pointer that the toggle, move and wake calls use later,
// so the card must be shown again or dropped once that part is deleted.
void PartCard::showPart(
    GamePart& part, bool editable, const BoardChecks& checks, qint64 position, qint64 count, ProgramRoom& room)
{
    m_part = &part;
    m_editable = editable;
    // A search opens each part without touching the stored folds, so they apply again once the
    // search ends.
    m_folded = !m_board.searching() && m_folds.collapsed.contains(part.id());
    const QString number = QString::number(part.number());
    const std::vector<Game*> games = part.sortedGames();
    m_title->setText(QStringLiteral("Partie ") + number);
    m_summary->setText(partSummary(games, programPrizes(games)));
    m_fold->setExpanded(!m_folded);
    m_fold->setAccessibleName(QStringLiteral("Partie ") + number + QStringLiteral(", ") + m_summary->text());
    for (BoardIconButton* button : {m_up, m_down, m_delete}) {
        button->setVisible(editable);
    }
    // Positions start at 0: among 3 parts, the one at 0 cannot go up and the one at 2 cannot go
    // down. A single part has both buttons disabled.
    m_up->setEnabled(position >= 1);
    m_down->setEnabled(position < count - 1);
    m_up->setToolTip(QStringLiteral("Monter la partie ") + number);
    m_down->setToolTip(QStringLiteral("Descendre la partie ") + number);
    m_delete->setToolTip(QStringLiteral("Supprimer la partie ") + number);
    for (BoardIconButton* button : {m_up, m_down, m_delete}) {
        button->setAccessibleName(button->toolTip());
    }
    m_noGame->setVisible(!m_folded && games.empty());
    m_addGame->setPart(part);
    m_addGame->setVisible(!m_folded && editable && !m_board.searching());
    // The room must pass the header before the games are placed, since each card is judged by the
    // height reached so far.
    enterRoom(room);
    showGames(part, checks, room);
    leaveRoom(room);
}

// Reuses the card of each game that is still there, makes one for each new game and drops those
// left in `previous`, whose games have gone. m_shown receives the cards the fold and the search
// let through, dozing ones included, while `order` holds all of them.
void PartCard::showGames(GamePart& part, const BoardChecks& checks, ProgramRoom& room)
{
    // Cards of games folded away or left out by the search stay built and hidden.
    std::map<QUuid, GameCard*> previous;
    previous.swap(m_gameCards);
    m_shown.clear();
    std::vector<GameCard*> order;
    for (Game* game : part.sortedGames()) {
        GameCard* card = nullptr;
        if (auto found = previous.find(game->id()); found != previous.end()) {
            card = found->second;
            previous.erase(found);
        } else {
            card = makeGameCard();
        }
        order.push_back(card);
        m_gameCards.emplace(game->id(), card);
        if (m_folded || (m_board.searching() && !m_board.matching().matches(*game))) {
            leaveOut(*card);
            continue;
        }
        placeGame(
            *card, *game, [&checks]() -> const BoardChecks& { return checks; }, room);
        m_shown.push_back(card);
    }
    // Old cards are deleted only after new ones are made, so a new card cannot get the address of
    // one still listed in m_order. Otherwise the comparison below could find the orders equal and
    // leave the new card out of the layout.
    for (auto& [id, card] : previous) {
        dropGameCard(card);
    }
    // The layout is refilled only when cards were added, dropped or reordered. Deleting a layout
    // item leaves its widget alive. Each space goes just before its card, so whichever of the two
    // is visible holds the same place.
    if (order != m_order) {
        while (QLayoutItem* item = m_games->takeAt(0)) {
            delete item;
        }
        for (GameCard* card : order) {
            m_games->addWidget(&space(*card));
            m_games->addWidget(card);
        }
        m_order = order;
    }
}

// The fold callback captures the game's id, not the game, so it holds no reference to an object
// that may be deleted meanwhile.
void PartCard::showGame(GameCard& card, Game& game, const BoardChecks& checks)
{
    const QUuid id = game.id();
    const bool expanded = m_board.searching() || !m_folds.collapsed.contains(id);
    card.showGame(game, expanded, m_editable, checks, [this, id] {
        // erase() returns how many ids it removed: 1 means the game was folded and is now open, 0
        // means it was open and its id must be added.
        if (!m_folds.collapsed.erase(id)) {
            m_folds.collapsed.insert(id);
        }
        m_folds.changed();
    });
}

// Each card gets its own space, registered here and hidden, so a new card does not count as dozing
// until placeGame() decides.
GameCard* PartCard::makeGameCard()
{
    auto* card = new GameCard(m_board, this);
    auto* space = new CardSpace([this] { emit dozingGamePainted(); }, this);
    space->setObjectName(QStringLiteral("dozingGameCard"));
    space->hide();
    m_spaces.emplace(card, space);
    return card;
}

// The space and its map entry go first, while the pointer used as their key still refers to a
// living card.
void PartCard::dropGameCard(GameCard* card)
{
    delete m_spaces.at(card);
    m_spaces.erase(card);
    delete card;
}

// at() throws for a card that makeGameCard() did not make or that was already dropped.
QWidget& PartCard::space(const GameCard& card) const
{
    return *m_spaces.at(&card);
}

// Tests the space's own hidden flag, not isVisible(), so the answer stays right while the whole
// part or a parent is off screen.
bool PartCard::dozing(const GameCard& card) const
{
    return !space(card).isHidden();
}

// The space takes the card's last height, so what follows stays about where it was and the scroll
// range hardly moves.
void PartCard::doze(GameCard& card)
{
    card.hide();
    QWidget& room = space(card);
    room.setFixedHeight(card.lastHeight());
    room.show();
}

// With both widgets hidden the game takes no height, and dozing() is false, so wakeGames() passes
// over it.
void PartCard::leaveOut(GameCard& card)
{
    space(card).hide();
    card.hide();
}

void PartCard::wake(GameCard& card, Game& game, const BoardChecks& checks)
{
    space(card).hide();
    showGame(card, game, checks);
    card.show();
}

// `checks` is a function so that the checks are asked for only when a card is really filled; a
// card that dozes never calls it. Either way the room moves on by the card's height and the
// spacing: a card 200 high adds 212.
void PartCard::placeGame(GameCard& card,
                         Game& game,
                         const std::function<const BoardChecks&()>& checks,
                         ProgramRoom& room)
{
    // A card already on screen stays awake: hiding its widgets again would cost what dozing saves.
    if (room.beyondLimit() && (!card.isVisible() || dozing(card))) {
        doze(card);
    } else {
        wake(card, game, checks());
    }
    room.y += card.lastHeight() + m_games->spacing();
}

void PartCard::enterRoom(ProgramRoom& room) const
{
    // About one line of the part's title, for a header the layout never placed.
    constexpr int unplacedHeader = 40;
    // Before the layout first sizes the header, height() returns a Qt default unrelated to its
    // content. The estimate then gives 16 for the margin, 40 for the header and 12 for the
    // spacing, so y grows by 68.
    const int header = m_fold->testAttribute(Qt::WA_Resized) ? m_fold->height() : unplacedHeader;
    room.y += layout()->contentsMargins().top() + header + layout()->spacing();
}

void PartCard::leaveRoom(ProgramRoom& room)
{
    // The part's bottom margin and the list's spacing, near enough for placing what follows.
    constexpr int partBottom = 32;
    room.y += partBottom;
}

// `wanted` is given the space and not the card, because the hidden card has no up-to-date position
// of its own. A game without a card, such as one added since the last showPart(), is skipped.
bool PartCard::wakeGames(const std::function<bool(const QWidget&)>& wanted, const BoardChecks& checks)
{
    if (m_part == nullptr) {
        return false;
    }
    bool woke = false;
    for (Game* game : m_part->sortedGames()) {
        const auto found = m_gameCards.find(game->id());
        if (found == m_gameCards.end()) {
            continue;
        }
        GameCard& card = *found->second;
        if (dozing(card) && wanted(space(card))) {
            wake(card, *game, checks);
            woke = true;
        }
    }
    return woke;
}

bool PartCard::hasDozingGames() const
{
    return std::any_of(m_shown.begin(), m_shown.end(), [this](const GameCard* card) { return dozing(*card); });
}

// Returning false for a game without a card leaves m_shown and the room updated only part of the
// way, so the caller has to go through showPart(). The stored fold is not looked at here, which
// fits one search following another.
bool PartCard::refreshSearch(const std::function<const BoardChecks&()>& checks, ProgramRoom& room)
{
    if (m_part == nullptr) {
        return false;
    }
    enterRoom(room);
    const std::vector<GameCard*> before = m_shown;
    m_shown.clear();
    for (Game* game : m_part->sortedGames()) {
        const auto found = m_gameCards.find(game->id());
        if (found == m_gameCards.end()) {
            return false;
        }
        GameCard* card = found->second;
        if (!m_board.matching().matches(*game)) {
            leaveOut(*card);
            continue;
        }
        // Only a card that was shown and awake already holds current content, so a relight is
        // enough. One that was left out or dozing goes through placeGame(), which fills it or lets
        // it doze.
        if (std::find(before.begin(), before.end(), card) != before.end() && !dozing(*card)) {
            card->refreshSearch();
            room.y += card->lastHeight() + m_games->spacing();
        } else {
            placeGame(*card, *game, checks, room);
        }
        m_shown.push_back(card);
    }
    leaveRoom(room);
    return true;
}

QString PartCard::summaryText() const
{
    return m_summary->text();
}

std::vector<GameCard*> PartCard::gameCards() const
{
    return m_shown;
}

// m_folded is left alone here: changed() asks for a redraw, and showPart() then works it out again
// from the set.
void PartCard::toggle()
{
    if (m_part == nullptr) {
        return;
    }
    const QUuid id = m_part->id();
    if (m_folded) {
        m_folds.collapsed.erase(id);
    } else {
        m_folds.collapsed.insert(id);
    }
    m_folds.changed();
}

void PartCard::move(qint64 offset)
{
    // The part and the interface are copied into locals so that the action captures nothing of
    // this card, which a redraw could replace.
    GamePart* part = m_part;
    Interface& interface = m_board.interface();
    interface.perform([&interface, part, offset] { interface.ctl().movePart(part, offset); });
}

void PartCard::askToDelete()
{
    if (m_part == nullptr) {
        return;
    }
    const auto games = static_cast<qint64>(m_part->games().size());
    ConfirmationRequest request;
    request.title = QStringLiteral("Supprimer la partie ") + QString::number(m_part->number()) + QStringLiteral(" ?");
    request.message =
        QStringLiteral("Ses ") + QString::number(games) +
        (games < 2 ? QStringLiteral(" jeu") : QStringLiteral(" jeux")) +
        QStringLiteral(" et leurs lots seront supprimés ; les produits retourneront dans «\u00A0À placer\u00A0».");
    request.button = QStringLiteral("Supprimer");
    request.destructive = true;
    // Captures the part's id because the program may change while the question is on screen. If
    // the part has gone by then, livePart() returns null and nothing is removed.
    request.action = m_board.interface().guarded([id = m_part->id()](Interface& interface) {
        interface.perform([&interface, id] {
            if (GamePart* part = livePart(interface.ctl(), id)) {
                interface.ctl().removePart(part);
            }
        });
    });
    m_board.interface().setConfirmation(request);
}

void PartCard::paintEvent(QPaintEvent*)
{
    const AdminTheme& theme = m_board.look().theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The half-pixel inset keeps the 1-pixel border inside the widget, where it would otherwise be
    // clipped to half its width at the edges.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
    QColor pale = theme.primaryPale;
    // Scales the theme's own alpha rather than replacing it: 1.0 becomes 0.45 and 0.5 becomes
    // 0.225.
    pale.setAlphaF(0.45F * pale.alphaF());
    painter.fillPath(shape, pale);
    painter.strokePath(shape, QPen(theme.border, 1));
}
