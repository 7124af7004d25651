/*
 * Shows one game as a header and, unfolded, a row of goal columns. Each redraw enters through
 * showGame, which stores the game and its state, fills the header and hands over to showGoals.
 * That compares the goal and prize ids with those last shown and either refreshes the existing
 * cards or rebuilds the columns around them. The buttons and the menu change no widget themselves:
 * they send the change to the controller through Interface::perform.
 */
#include "views/prepare/GameCard.h"

#include "app/Interface.h"
#include "engine/BoardChecks.h"
#include "engine/GameNightController.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/GamePart.h"
#include "model/Prize.h"
#include "model/Target.h"
#include "model/Text.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/look/FirstThatFits.h"
#include "views/look/HeightKeepingBox.h"
#include "views/prepare/BoardIconButton.h"
#include "views/prepare/EmptyTargetCard.h"
#include "views/prepare/FoldToggle.h"
#include "views/prepare/PrizeBoard.h"
#include "views/prepare/PrizeCard.h"
#include "views/prepare/ProgramTexts.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace
{
// Plain text format keeps Qt from reading a text that contains markup as rich text.
QLabel* plainLabel(const QFont& font, const QColor& colour, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    setForeground(*label, colour);
    return label;
}

// Finds a game again by its id in the current night. Returns null when there is no night or the
// game is gone, so a caller that waited can tell that its game no longer exists.
Game* liveGame(GameNightController& ctl, const QUuid& id)
{
    const GameNight* night = ctl.night();
    if (night == nullptr) {
        return nullptr;
    }
    for (Game* game : night->games()) {
        if (game->id() == id) {
            return game;
        }
    }
    return nullptr;
}
} // namespace

GameCard::GameCard(PrizeBoard& board, QWidget* parent)
    : QWidget(parent)
    , m_board(board)
    , m_column(new KeptVBoxLayout(this))
    , m_fold(new FoldToggle(board.look(), 12, 12, this))
    , m_up(new BoardIconButton(board.look(), QStringLiteral("arrow.up"), false, QString(), this))
    , m_down(new BoardIconButton(board.look(), QStringLiteral("arrow.down"), false, QString(), this))
    , m_delete(new BoardIconButton(board.look(), QStringLiteral("trash"), true, QString(), this))
    , m_goals(new QWidget(this))
    , m_goalsRow(new KeptHBoxLayout(m_goals))
{
    setObjectName(QStringLiteral("gameCard"));
    const AdminTheme& theme = board.look().theme();
    m_column->setSpacing(14);
    auto* header = new KeptHBoxLayout;
    header->setSpacing(12);
    m_title = plainLabel(adminFont(16, AdminWeight::bold), theme.ink, m_fold);
    m_title->setObjectName(QStringLiteral("gameTitle"));
    // The title keeps its natural width; the description, added with stretch 1, takes or gives up
    // the room that is left.
    m_title->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_fold->row().addWidget(m_title, 0, Qt::AlignVCenter);
    auto* description = new QWidget(m_fold);
    auto* fits = new FirstThatFits(description);
    m_detail = plainLabel(adminFont(13), theme.inkMuted, description);
    m_detail->setObjectName(QStringLiteral("gameDetail"));
    m_format = plainLabel(adminFont(13), theme.inkMuted, description);
    fits->addWidget(m_detail);
    fits->addWidget(m_format);
    m_fold->row().addWidget(description, 1);
    m_fold->row().addSpacing(8);
    header->addWidget(m_fold, 1);
    m_status = plainLabel(adminFont(12, AdminWeight::semibold), theme.inkMuted, this);
    m_status->setObjectName(QStringLiteral("gameStatus"));
    header->addWidget(m_status);
    m_lots = plainLabel(adminFont(13), theme.inkMuted, this);
    m_lots->setObjectName(QStringLiteral("gameLots"));
    m_lots->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    header->addWidget(m_lots);
    header->addWidget(m_up);
    header->addWidget(m_down);
    header->addSpacing(0);
    header->addWidget(m_delete);
    m_column->addLayout(header);
    m_goalsRow->setContentsMargins(0, 0, 0, 0);
    m_goalsRow->setSpacing(12);
    m_column->addWidget(m_goals);
    // The callback is empty until the first showGame, and calling an empty std::function throws.
    // It is read at the click, so a callback given by a later redraw works without a new
    // connection.
    connect(m_fold, &FoldToggle::clicked, this, [this] {
        if (m_toggle) {
            m_toggle();
        }
    });
    connect(m_up, &BoardIconButton::clicked, this, [this] { move(-1); });
    connect(m_down, &BoardIconButton::clicked, this, [this] { move(1); });
    connect(m_delete, &BoardIconButton::clicked, this, &GameCard::askToDelete);
}

// Gives the index in the sorted order, compared by id, so the second of three games gives 1. A
// game without part, or one not found in its part, gives 0.
qint64 GameCard::position(const Game& game)
{
    if (game.part() == nullptr) {
        return 0;
    }
    const std::vector<Game*> siblings = game.part()->sortedGames();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i]->id() == game.id()) {
            return static_cast<qint64>(i);
        }
    }
    return 0;
}

// A game without part counts as alone: with position 0 and count 1, both move controls are
// disabled.
qint64 GameCard::siblingCount(const Game& game)
{
    return game.part() != nullptr ? static_cast<qint64>(game.part()->games().size()) : 1;
}

void GameCard::showGame(
    Game& game, bool expanded, bool editable, const BoardChecks& checks, std::function<void()> toggle)
{
    // These fields are set before showGoals runs, which reads the expanded and editable states
    // from the card rather than from parameters.
    m_game = &game;
    m_expanded = expanded;
    m_editable = editable;
    m_toggle = std::move(toggle);
    const QString number = QString::number(game.numberInPart());
    const QString detail = gameDetailLine(game, expanded);
    m_title->setText(QStringLiteral("Jeu ") + number);
    m_detail->setText(detail);
    m_format->setText(shortFormatLabel(game.format()));
    m_fold->setExpanded(expanded);
    // The visible title leaves out the part, so the spoken name adds it: game 3 of part 2 reads
    // "Partie 2, jeu 3, " and then the detail.
    m_fold->setAccessibleName(QStringLiteral("Partie ") + QString::number(game.partNumber()) +
                              QStringLiteral(", jeu ") + number + QStringLiteral(", ") + detail);
    const QString status = gameStatusText(game.status());
    m_status->setText(status);
    // A hidden label takes no room in the header, so an empty status leaves no gap.
    m_status->setVisible(!status.isEmpty());
    m_lots->setText(gameLotsLine(game));

    const qint64 at = position(game);
    const qint64 count = siblingCount(game);
    // The arrows need an unfolded card; delete is offered on a folded one too.
    m_up->setVisible(expanded && editable);
    m_down->setVisible(expanded && editable);
    // With three games, the first has index 0: up is disabled and down enabled, as 0 < 2. The last
    // has index 2, and 2 < 2 disables down.
    m_up->setEnabled(at > 0);
    m_down->setEnabled(at < count - 1);
    m_up->setToolTip(QStringLiteral("Monter le jeu ") + number);
    m_up->setAccessibleName(m_up->toolTip());
    m_down->setToolTip(QStringLiteral("Descendre le jeu ") + number);
    m_down->setAccessibleName(m_down->toolTip());
    m_delete->setVisible(editable);
    m_delete->setToolTip(QStringLiteral("Supprimer le jeu ") + number);
    m_delete->setAccessibleName(QStringLiteral("Supprimer le jeu ") + number + QStringLiteral(" de la partie ") +
                                QString::number(game.partNumber()));
    const int vertical = expanded ? 18 : 14;
    m_column->setContentsMargins(20, vertical, 20, vertical);
    m_goals->setVisible(expanded);
    showGoals(game, checks);
}

int GameCard::lastHeight() const
{
    // About a game of one goal with one prize, for a card the layout never placed.
    constexpr int unplacedHeight = 220;
    // Qt sets this attribute once a widget has been given a size. Before that, height() returns a
    // default that says nothing about the card.
    return testAttribute(Qt::WA_Resized) ? height() : unplacedHeight;
}

void GameCard::showGoals(Game& game, const BoardChecks& checks)
{
    // The same goals with the same prizes: the columns stay, each card shows its prize afresh.
    QStringList layout{m_expanded ? QStringLiteral("open") : QStringLiteral("folded")};
    for (const Target* target : game.sortedTargets()) {
        // The key lists each goal's id followed by its prizes' ids, in display order. Moving a
        // prize to another goal or changing the order therefore alters the key even when the set
        // of ids is the same. The leading word makes folding count as a change, and also makes the
        // first call differ from the empty initial key.
        layout << uuidText(target->id());
        for (const Prize* prize : target->sortedPrizes()) {
            layout << uuidText(prize->id());
        }
    }
    if (layout == m_goalsLayout) {
        refreshGoals(game, checks);
        return;
    }
    m_goalsLayout = layout;

    // The prize cards outlive the columns, which are made anew: the goals of a game rarely change, their
    // prizes often.
    std::map<QUuid, PrizeCard*> previous;
    // The swap leaves the member map empty, to be filled again with the cards in use; a card still
    // in the local map has not been claimed.
    previous.swap(m_prizeCards);
    for (auto& [id, card] : previous) {
        // Deleting a column deletes its children, so the cards must leave their columns before the
        // loop below runs.
        card->setParent(this);
    }
    // These cards are not kept: they die with their columns, so the pointers are dropped first.
    m_emptyCards.clear();
    while (QLayoutItem* item = m_goalsRow->takeAt(0)) {
        // takeAt hands over the layout item, but the item does not own its widget, so the two are
        // deleted separately.
        delete item->widget();
        delete item;
    }
    if (m_expanded) {
        const AdminTheme& theme = m_board.look().theme();
        QFont captionFont = adminFont(11, AdminWeight::heavy);
        captionFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
        for (Target* target : game.sortedTargets()) {
            auto* goal = new QWidget(m_goals);
            goal->setObjectName(QStringLiteral("goalColumn"));
            auto* column = new KeptVBoxLayout(goal);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(8);
            QLabel* caption = plainLabel(captionFont, theme.inkSecondary, goal);
            caption->setText(label(target->kind()).toUpper());
            column->addWidget(caption);
            for (Prize* prize : target->sortedPrizes()) {
                PrizeCard* card = nullptr;
                if (auto found = previous.find(prize->id()); found != previous.end()) {
                    card = found->second;
                    // Taking the card out of the local map saves it from the deletion at the end.
                    previous.erase(found);
                    card->setParent(goal);
                } else {
                    card = new PrizeCard(m_board, goal);
                }
                card->showPrize(*prize, m_editable, checks);
                // Changing a widget's parent hides it, so a reused card has to be shown again.
                card->show();
                column->addWidget(card);
                m_prizeCards.emplace(prize->id(), card);
            }
            if (target->prizes().empty()) {
                auto* empty = new EmptyTargetCard(m_board, goal);
                empty->showTarget(*target, m_editable);
                column->addWidget(empty);
                m_emptyCards.push_back(empty);
            }
            // The stretch takes the spare height, so a goal with few prizes keeps them at the top
            // of its column.
            column->addStretch(1);
            m_goalsRow->addWidget(goal, 1, Qt::AlignTop);
        }
    }
    // What remains belongs to prizes no longer in the game or, when the card folds, to the whole
    // set of prize cards. Unfolding therefore makes new ones.
    for (auto& [id, card] : previous) {
        delete card;
    }
}

// Updates the cards in place. It relies on the key match in showGoals: the prizes are those the
// cards were built for, and the order of the goals has not changed.
void GameCard::refreshGoals(Game& game, const BoardChecks& checks)
{
    if (!m_expanded) {
        return;
    }
    std::size_t empty = 0;
    for (Target* target : game.sortedTargets()) {
        for (Prize* prize : target->sortedPrizes()) {
            // The lookup throws for an unknown prize; the matching key guarantees that each prize
            // has its card.
            m_prizeCards.at(prize->id())->showPrize(*prize, m_editable, checks);
        }
        // Cards of goals without prize carry no id in the list; they are matched by order, the
        // same sorted order in which they were added. With goals A, B and C where only B has
        // prizes, index 0 goes to A and index 1 to C.
        if (target->prizes().empty() && empty < m_emptyCards.size()) {
            m_emptyCards[empty++]->showTarget(*target, m_editable);
        }
    }
}

void GameCard::refreshSearch()
{
    for (const auto& [id, card] : m_prizeCards) {
        card->refreshSearch();
    }
}

QString GameCard::detailLine() const
{
    return m_detail->text();
}

QString GameCard::lotsLine() const
{
    return m_lots->text();
}

QString GameCard::statusText() const
{
    return m_status->text();
}

// Walks the game rather than the map, because the map is ordered by id and the caller gets the
// cards in display order. A folded game has no cards and gives an empty list.
std::vector<PrizeCard*> GameCard::prizeCards() const
{
    std::vector<PrizeCard*> cards;
    if (m_game == nullptr) {
        return cards;
    }
    for (const Target* target : m_game->sortedTargets()) {
        for (const Prize* prize : target->sortedPrizes()) {
            if (auto found = m_prizeCards.find(prize->id()); found != m_prizeCards.end()) {
                cards.push_back(found->second);
            }
        }
    }
    return cards;
}

std::vector<EmptyTargetCard*> GameCard::emptyCards() const
{
    return m_emptyCards;
}

// A negative offset moves the game up and a positive one down. The lambda holds the game and the
// interface, not this card.
void GameCard::move(qint64 offset)
{
    Game* game = m_game;
    Interface& interface = m_board.interface();
    interface.perform([&interface, game, offset] { interface.ctl().moveGame(game, offset); });
}

// Builds a menu for the state at this moment; the arrows follow the same limits as the header's
// buttons. The actions are tied to this card, so they stop working if it is destroyed while the
// menu is open. Returns null when locked or before a game is shown.
QMenu* GameCard::makeContextMenu(QWidget* parent)
{
    if (!m_editable || m_game == nullptr) {
        return nullptr;
    }
    const qint64 at = position(*m_game);
    auto* menu = new QMenu(parent);
    QAction* up = menu->addAction(QStringLiteral("Monter"), this, [this] { move(-1); });
    up->setEnabled(at > 0);
    QAction* down = menu->addAction(QStringLiteral("Descendre"), this, [this] { move(1); });
    down->setEnabled(at < siblingCount(*m_game) - 1);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Supprimer le jeu ") + QString::number(m_game->numberInPart()) + QStringLiteral("…"),
                    this,
                    &GameCard::askToDelete);
    return menu;
}

// Removes nothing by itself: it describes the question and hands it to the interface, with the
// removal as the action to run on confirmation.
void GameCard::askToDelete()
{
    if (m_game == nullptr) {
        return;
    }
    ConfirmationRequest request;
    request.title =
        QStringLiteral("Supprimer le jeu ") + QString::number(m_game->numberInPart()) + QStringLiteral(" ?");
    request.message =
        QStringLiteral("Ses lots seront supprimés et leurs produits retourneront dans «\u00A0À placer\u00A0».");
    request.button = QStringLiteral("Supprimer");
    request.destructive = true;
    // The game may disappear while the question is open, so the action keeps its id instead of a
    // pointer and looks it up when it runs. If the game is gone, nothing is removed.
    request.action = m_board.interface().guarded([id = m_game->id()](Interface& interface) {
        interface.perform([&interface, id] {
            if (Game* game = liveGame(interface.ctl(), id)) {
                interface.ctl().removeGame(game);
            }
        });
    });
    m_board.interface().setConfirmation(request);
}

void GameCard::paintEvent(QPaintEvent*)
{
    const AdminTheme& theme = m_board.look().theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // Half a unit of inset keeps the border, 1 wide and centred on the path, within the widget.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    painter.fillPath(shape, theme.surface);
    painter.strokePath(shape, QPen(theme.border, 1));
}

void GameCard::contextMenuEvent(QContextMenuEvent* event)
{
    if (QMenu* menu = makeContextMenu(this)) {
        // popup returns at once, so the menu must outlive this function and deletes itself on
        // closing.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
    }
}
