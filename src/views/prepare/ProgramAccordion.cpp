/*
 * Builds and redraws the column that shows a program's parts with a search through their prizes.
 * Changes and typed letters both end in m_refresh, which runs either the full refresh() or, when
 * only the search text moved, the shorter refreshSearch(). Both set the search on the board first,
 * then fill m_shown, which the wake methods, the no-match text and the dozing test all read. Cards
 * left dozing by a search are woken by wakeCardsInView() as they come near the view, or one by one
 * by m_idleWake. Layouts are held while cards change and settled afterwards by layOutNow().
 */
#include "views/prepare/ProgramAccordion.h"

#include "app/Interface.h"
#include "engine/BoardChecks.h"
#include "engine/BoardQueries.h"
#include "engine/GameNightController.h"
#include "model/GameNight.h"
#include "model/GamePart.h"
#include "model/Prize.h"
#include "model/Quoted.h"
#include "model/Text.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/look/BusyIcon.h"
#include "views/look/CoalescedRefresh.h"
#include "views/look/HeightKeepingBox.h"
#include "views/look/PendingLayouts.h"
#include "views/look/ScrollClearance.h"
#include "views/look/WrappedLabel.h"
#include "views/prepare/BowlRuleRow.h"
#include "views/prepare/EmptyProgram.h"
#include "views/prepare/GameCard.h"
#include "views/prepare/HeldLayouts.h"
#include "views/prepare/PrizeBoard.h"
#include "views/prepare/ProgramRoom.h"
#include "views/prepare/ProgramTexts.h"
#include "views/prepare/RulesLine.h"
#include "views/prepare/SearchField.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace
{
// The pause in typing after which the cards still dozing wake.
constexpr int idleWakeDelayMs = 250;

// Either items or lines of text are enough. refresh() offers the search field as soon as one prize
// passes this test.
bool hasContent(const Prize& prize)
{
    return !prize.items().empty() || !prize.contentLines().isEmpty();
}

// The summary label reads rich text, so the text is escaped here before it goes between tags. Both
// values go in through a single arg() call: a "%1" inside the text is therefore left as it is, not
// taken for a place to fill.
QString coloured(const QString& text, const QColor& colour)
{
    return QStringLiteral("<span style=\"color:%1\">%2</span>").arg(colour.name(), text.toHtmlEscaped());
}
} // namespace

// Children are made in the order the header declares the members. m_emptyProgram, m_noMatch and
// m_rules start without a parent and join the scrolled content below; m_list gets its owner when
// it is added to the content's layout.
ProgramAccordion::ProgramAccordion(const PrepareServices& services, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , m_board(new PrizeBoard(services.look, services.interface, this))
    , m_summaryRow(new QWidget(this))
    , m_summary(new WrappedLabel(m_summaryRow))
    , m_addPart(new AdminButton(services.look, AdminButtonKind::primary, QStringLiteral("Ajouter une partie"), this))
    , m_bowlRule(new BowlRuleRow(services.look, services.ctl, services.interface, this))
    , m_search(new SearchField(services.look, QStringLiteral("Rechercher un produit dans les lots"), this))
    , m_scroll(new QScrollArea(this))
    , m_list(new KeptVBoxLayout)
    , m_emptyProgram(new EmptyProgram(services.look, services.interface))
    , m_noMatch(new WrappedLabel)
    , m_rules(new RulesLine(services.look))
    , m_refresh(new CoalescedRefresh(
          [this] {
              // A drag from the board keeps its source widget until it ends; the board then asks again.
              if (m_board->dragging()) {
                  return;
              }
              // Hidden (another tab, another step), the column redraws only once shown again.
              if (!isVisible()) {
                  m_stale = true;
                  return;
              }
              // A flagged change rules out the short path, since the cards would keep showing the
              // old program. When refreshSearch() gives up midway it leaves m_shown partly filled,
              // and the full refresh() then fills it again from nothing.
              if (m_programChanged || !refreshSearch()) {
                  refresh();
              }
              // Runs after the redraw has returned, so the layouts it held are released by now.
              layOutNow();
          },
          this))
    , m_wakeInView(new CoalescedRefresh([this] { wakeCardsInView(); }, this))
    , m_idleWake(new QTimer(this))
{
    setObjectName(QStringLiteral("programAccordion"));
    m_idleWake->setSingleShot(true);
    connect(m_idleWake, &QTimer::timeout, this, &ProgramAccordion::wakeNextCard);
    // Opening or closing a fold takes the same way as a change of the loto: a full redraw on a
    // later pass, not from inside the click that caused it.
    m_folds.changed = [this] {
        programChanged();
    };
    const AdminTheme& theme = services.look.theme();
    auto* column = new KeptVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* summaryLine = new KeptHBoxLayout(m_summaryRow);
    summaryLine->setContentsMargins(0, 0, 0, 0);
    summaryLine->setSpacing(12);
    auto* box = new BusyIcon(services.look, QStringLiteral("shippingbox"), m_summaryRow);
    box->setFont(adminFont(13, AdminWeight::semibold));
    setForeground(*box, theme.inkSecondary);
    summaryLine->addWidget(box, 0, Qt::AlignVCenter);
    m_summary->setObjectName(QStringLiteral("programSummary"));
    m_summary->setTextFormat(Qt::RichText);
    m_summary->setWordWrap(true);
    m_summary->setFont(adminFont(13, AdminWeight::semibold));
    m_summary->setToolTip(QStringLiteral("Traditionnellement, un loto compte 3 parties et 31 lots (un par tirage) ; "
                                         "le texte passe en vert une fois atteints."));
    summaryLine->addWidget(m_summary, 1);
    summaryLine->addSpacing(8);
    m_addPart->setObjectName(QStringLiteral("addPartButton"));
    m_addPart->setSymbol(QStringLiteral("plus"));
    m_addPart->setFont(adminFont(14, AdminWeight::semibold));
    m_addPart->setToolTip(QStringLiteral("Nouvelle partie, vide : ajoutez ensuite ses jeux"));
    // Moved under the row, so the button disappears with it when showSummary() hides the row for a
    // program without parts.
    m_addPart->setParent(m_summaryRow);
    summaryLine->addWidget(m_addPart);
    column->addWidget(m_summaryRow);
    column->addWidget(m_bowlRule);
    column->addWidget(m_search);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("programList"));
    auto* contentColumn = new KeptVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 8);
    contentColumn->setSpacing(16);
    m_list->setSpacing(16);
    contentColumn->addLayout(m_list);
    m_emptyProgram->setParent(content);
    contentColumn->addWidget(m_emptyProgram);
    m_noMatch->setParent(content);
    m_noMatch->setObjectName(QStringLiteral("noMatchingLot"));
    m_noMatch->setTextFormat(Qt::PlainText);
    m_noMatch->setAlignment(Qt::AlignCenter);
    m_noMatch->setWordWrap(true);
    m_noMatch->setFont(adminFont(13));
    m_noMatch->setContentsMargins(24, 24, 24, 24);
    setForeground(*m_noMatch, theme.inkMuted);
    contentColumn->addWidget(m_noMatch);
    m_rules->setParent(content);
    contentColumn->addWidget(m_rules);
    contentColumn->addStretch(1);
    m_scroll->setObjectName(QStringLiteral("programScroll"));
    m_scroll->setWidget(content);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    keepClearOfScrollBar(*m_scroll);
    // The step's background shows through. Not by a style sheet: every card made under it would be polished
    // through the sheet's rules, which costs more than making the card.
    m_scroll->viewport()->setAutoFillBackground(false);
    column->addWidget(m_scroll, 1);

    connect(m_addPart, &AdminButton::clicked, &services.interface, &Interface::addPart);
    // Goes straight to the redraw and not through programChanged(): m_programChanged stays as it
    // was, which is what lets a letter take the short path.
    connect(m_search, &SearchField::textChanged, m_refresh, &CoalescedRefresh::schedule);
    // Called directly, not coalesced, so the cards are awake and laid out before the scrolled view
    // is painted.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &ProgramAccordion::wakeCardsInView);
    // These signals go through programChanged(), which forces the full redraw. The end of a drag
    // is among them because m_refresh drops what it is asked while the drag lasts.
    GameNightController& ctl = services.ctl;
    connect(&ctl, &GameNightController::revisionChanged, this, &ProgramAccordion::programChanged);
    connect(&ctl, &GameNightController::nightChanged, this, &ProgramAccordion::programChanged);
    connect(&ctl, &GameNightController::preparationLockedChanged, this, &ProgramAccordion::programChanged);
    connect(&services.interface, &Interface::presenterModeChanged, this, &ProgramAccordion::programChanged);
    connect(m_board, &PrizeBoard::dragEnded, this, &ProgramAccordion::programChanged);
    // Called directly: through m_refresh, a column not yet visible would only be marked stale, and
    // its cards would not exist before the first showing.
    refresh();
}

ProgramAccordion::~ProgramAccordion() = default;

// Catches up on what was put off while hidden. A redraw that m_refresh turned into m_stale runs
// here, and it schedules the idle wake itself.
void ProgramAccordion::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_stale) {
        refresh();
    } else if (hasDozingCards()) {
        // Without a redraw the wakes must be started again: wakeNextCard() refuses to run while
        // hidden and does not restart its own timer.
        m_wakeInView->schedule();
        scheduleIdleWake();
    }
}

// Drops what rests on the old program before asking for the redraw. The checks are thrown away so
// that none outlives the change, and the idle wake stops because the redraw schedules it again if
// cards still doze.
void ProgramAccordion::programChanged()
{
    m_programChanged = true;
    m_checks.reset();
    m_idleWake->stop();
    m_refresh->schedule();
}

// Shows everything from the current night, which may be null: the parts, the summary and the
// prizes are then empty. Clearing both flags first means that a change arriving later is noted for
// the next redraw.
void ProgramAccordion::refresh()
{
    ++m_refreshCount;
    m_stale = false;
    m_programChanged = false;
    // Holds the cards that exist now until the method returns, so their layouts are not redone at
    // each step below.
    const HeldLayouts held(listLayouts());
    GameNightController& ctl = m_services.ctl;
    const GameNight* night = ctl.night();
    const bool editable = ctl.productsEditable();
    // Must come before the counts and the parts, which ask the board whether it is searching and
    // what matches.
    m_board->setSearch(trimSpacesAndTabs(m_search->text()));
    if (night != nullptr) {
        m_board->readSuppliers();
    }
    const std::vector<Prize*> prizes = night != nullptr ? programPrizes(night->sortedGames()) : std::vector<Prize*>();
    // `checks` refers into m_checks, so nothing below may call programChanged(), whose reset would
    // leave the reference dangling.
    m_checks = BoardChecks::of(night);
    const BoardChecks& checks = *m_checks;

    showSummary(night);
    m_addPart->setVisible(editable);
    m_bowlRule->refresh(editable);
    const bool searchable = std::any_of(prizes.begin(), prizes.end(), [](const Prize* p) { return hasContent(*p); });
    // A field that still holds a word stays, or nothing could clear the word that hides the whole program.
    m_search->setVisible(searchable || !m_search->text().isEmpty());
    showMatchCount(prizes);
    showParts(night, editable, checks);
    const bool hasParts = night != nullptr && !night->parts().empty();
    m_emptyProgram->setVisible(!hasParts);
    m_emptyProgram->setEditable(editable);
    // Needs m_shown as showParts() has just left it.
    showNoMatch(night);
    m_rules->setVisible(!prizes.empty() && !m_board->searching());
    m_rules->setChecks(checks);
    scheduleIdleWake();
}

// Goes through the parts in program order and treats each in one of three ways: a part without a
// match is hidden, one that was hidden is shown in full, and one already on show is only asked to
// follow the new word. On false the caller must run refresh(), because some cards may already have
// changed.
bool ProgramAccordion::refreshSearch()
{
    const GameNight* night = m_services.ctl.night();
    const QString term = trimSpacesAndTabs(m_search->text());
    // Starting or ending a search unfolds or folds the program again.
    if (night == nullptr || term.isEmpty() || !m_board->searching()) {
        return false;
    }
    ++m_refreshCount;
    const HeldLayouts held(listLayouts());
    m_board->setSearch(term);
    // The checks are needed only by a card the search brings back.
    const auto madeChecks = [this]() -> const BoardChecks& {
        return checks();
    };
    // Taken after setSearch(), since searchRoom() asks the board whether a search is on. The same
    // room then passes from card to card, from the top down.
    ProgramRoom room = searchRoom();
    const bool editable = m_services.ctl.productsEditable();
    // The old list tells which cards were on show, and so already hold the current program, from
    // those that were hidden and may not.
    const std::vector<PartCard*> before = m_shown;
    m_shown.clear();
    const std::vector<GamePart*> parts = night->sortedParts();
    // Position and count cover hidden parts too, so a part keeps its place in the program: the
    // second of three is given position 1 of 3 even when the first has no match.
    const auto count = static_cast<qint64>(parts.size());
    for (qint64 position = 0; position < count; ++position) {
        GamePart* part = parts[static_cast<std::size_t>(position)];
        // A part without a card cannot be handled here; showParts() makes the missing one.
        const auto found = m_partCards.find(part->id());
        if (found == m_partCards.end()) {
            return false;
        }
        PartCard* card = found->second;
        const std::vector<Game*> games = part->sortedGames();
        if (std::none_of(
                games.begin(), games.end(), [this](const Game* game) { return m_board->matching().matches(*game); })) {
            card->hide();
            continue;
        }
        if (std::find(before.begin(), before.end(), card) == before.end()) {
            card->showPart(*part, editable, madeChecks(), position, count, room);
        } else if (!card->refreshSearch(madeChecks, room)) {
            return false;
        }
        card->show();
        m_shown.push_back(card);
    }
    showMatchCount(programPrizes(night->sortedGames()));
    showNoMatch(night);
    scheduleIdleWake();
    return true;
}

// The limit is in the list's coordinates: scrolled down by 400 with a view 600 high it is 1000,
// and a card starting at 1000 is still within it while one at 1001 is beyond. The untouched
// default is the largest int, so nothing is beyond it.
ProgramRoom ProgramAccordion::searchRoom() const
{
    ProgramRoom room;
    // Without a search the program shows whole, as its folds leave it.
    if (!m_board->searching()) {
        return room;
    }
    room.limit = m_scroll->verticalScrollBar()->value() + m_scroll->viewport()->height();
    return room;
}

// Makes the checks only if programChanged() has dropped them, and otherwise returns those of the
// last redraw, so a run of wakes shares one computation.
const BoardChecks& ProgramAccordion::checks()
{
    if (!m_checks) {
        m_checks = BoardChecks::of(m_services.ctl.night());
    }
    return *m_checks;
}

// Looks only at parts on show; a part the search hides does not keep the idle wake running.
bool ProgramAccordion::hasDozingCards() const
{
    return std::any_of(m_shown.begin(), m_shown.end(), [](const PartCard* part) { return part->hasDozingGames(); });
}

// Both wake methods ask this first. A refusal loses nothing: redraws end by scheduling the idle
// wake, and the end of a drag or a new showing starts things again.
bool ProgramAccordion::canWake() const
{
    // A redraw on its way shows every card afresh; a drag keeps the widgets it started from.
    return !m_programChanged && !m_stale && !m_board->dragging() && isVisible() && m_services.ctl.night() != nullptr;
}

void ProgramAccordion::wakeCardsInView()
{
    if (!canWake() || !hasDozingCards()) {
        return;
    }
    QWidget* viewport = m_scroll->viewport();
    // Half a view is added above and below, so that a short scroll finds its cards awake. A view
    // 600 high takes in 1200: 300 above, itself and 300 below.
    const int margin = viewport->height() / 2;
    const QRect seen = viewport->rect().adjusted(0, -margin, 0, margin);
    const auto inView = [viewport, &seen](const QWidget& space) {
        return QRect(space.mapTo(viewport, QPoint(0, 0)), space.size()).intersects(seen);
    };
    bool woke = false;
    {
        const HeldLayouts held(listLayouts());
        for (PartCard* part : m_shown) {
            // The call stands before `|| woke` on purpose: the other way round, the first part
            // that woke a card would keep the later ones from being asked.
            woke = part->wakeGames(inView, checks()) || woke;
        }
    }
    // What comes on screen is painted laid out, in the frame the scroll asked for.
    if (woke) {
        layOutNow();
    }
}

// Wakes at most one card for each run of the timer, then arms it again while others doze.
void ProgramAccordion::wakeNextCard()
{
    if (!canWake()) {
        return;
    }
    {
        const HeldLayouts held(listLayouts());
        bool taken = false;
        // Says yes to the first card it is asked about and no to the rest. `taken` lives outside
        // the loop, so that single yes is shared by all the parts.
        const auto first = [&taken](const QWidget&) {
            return !std::exchange(taken, true);
        };
        for (PartCard* part : m_shown) {
            if (part->wakeGames(first, checks())) {
                break;
            }
        }
    }
    if (hasDozingCards()) {
        // A zero delay comes back through the event loop, which lets waiting input in between two
        // cards.
        m_idleWake->start(0);
    }
}

// Starting a running timer begins its delay again, so each redraw from a typed letter pushes the
// wake back by the full pause.
void ProgramAccordion::scheduleIdleWake()
{
    if (hasDozingCards()) {
        m_idleWake->start(idleWakeDelayMs);
    } else {
        m_idleWake->stop();
    }
}

void ProgramAccordion::showMatchCount(const std::vector<Prize*>& prizes)
{
    qint64 matching = 0;
    for (const Prize* prize : prizes) {
        // The condition reads as (no search, or a match) ? 1 : 0. Without a search every prize
        // counts and the two numbers shown are equal.
        matching += !m_board->searching() || m_board->matching().matches(*prize) ? 1 : 0;
    }
    m_search->setCount(searchCountText(matching, static_cast<qint64>(prizes.size())));
}

// Shown only when there are parts and none is listed. Without a search showParts() lists them all,
// so the text then stays hidden, and a program without parts leaves the place to m_emptyProgram.
void ProgramAccordion::showNoMatch(const GameNight* night)
{
    const bool hasParts = night != nullptr && !night->parts().empty();
    m_noMatch->setVisible(hasParts && m_shown.empty());
    m_noMatch->setText(QStringLiteral("Aucun lot ne contient ") + quoted(m_board->search()) + QStringLiteral("."));
}

void ProgramAccordion::showSummary(const GameNight* night)
{
    const bool shown = night != nullptr && !night->parts().empty();
    m_summaryRow->setVisible(shown);
    m_summary->setVisible(shown);
    if (!shown) {
        // The flags are read from outside, so they must not keep the answer of a program that no
        // longer has parts.
        m_partsReached = m_lotsReached = false;
        m_summary->clear();
        return;
    }
    const AdminTheme& theme = m_services.look.theme();
    const ProgramSummary summary = programSummary(*night);
    m_partsReached = summary.partsReached;
    m_lotsReached = summary.lotsReached;
    // The pieces are joined without separators because programSummary() puts these inside the
    // pieces. Each piece has its own colour: the parts can be reached while the lots are not.
    m_summary->setText(coloured(summary.parts, summary.partsReached ? theme.primary : theme.inkSecondary) +
                       coloured(summary.games, theme.inkSecondary) +
                       coloured(summary.lots, summary.lotsReached ? theme.primary : theme.inkSecondary) +
                       coloured(summary.units, theme.inkSecondary));
    // The label's text holds tags, so the plain wording is kept here, where summaryText() reads
    // it.
    m_summary->setAccessibleName(summary.text());
}

// The order matters to layOutNow(): the game cards of a part, then the part, and the scrolled
// content last, so what is inside comes before what holds it. Hidden cards are included.
std::vector<QWidget*> ProgramAccordion::listLayouts() const
{
    std::vector<QWidget*> widgets;
    for (const auto& [id, part] : m_partCards) {
        for (GameCard* game : part->gameCards()) {
            widgets.push_back(game);
        }
        widgets.push_back(part);
    }
    widgets.push_back(m_scroll->widget());
    return widgets;
}

void ProgramAccordion::layOutNow()
{
    // Held, the cards and the list let what they hold settle first, then are laid out once each from the
    // innermost: otherwise the list and its scroll area would be laid out again for every level of the cards.
    const std::vector<QWidget*> cards = listLayouts();
    {
        const HeldLayouts held(cards);
        layOutPendingNow();
    }
    // Hidden cards are passed over, as their size takes no room in the list.
    for (QWidget* card : cards) {
        if (card->isVisible()) {
            card->layout()->activate();
        }
    }
    // Settles what the cards' new sizes have asked of the widgets around them.
    layOutPendingNow();
}

// The scrolled content owns the card. The signal goes to the coalesced wake, so several dozing
// cards reported together cause one wake, run apart from the signal itself.
PartCard* ProgramAccordion::makePartCard()
{
    auto* card = new PartCard(*m_board, m_folds, m_scroll->widget());
    connect(card, &PartCard::dozingGamePainted, m_wakeInView, &CoalescedRefresh::schedule);
    return card;
}

QString ProgramAccordion::summaryText() const
{
    return m_summary->accessibleName();
}

// Matches cards to parts by id, so that a part which moved or changed keeps its widget. Parts
// without a card get one, and cards whose part is gone are deleted at the end.
void ProgramAccordion::showParts(const GameNight* night, bool editable, const BoardChecks& checks)
{
    // Cards of parts the search leaves out stay built and hidden: the next letter may bring them back.
    std::map<QUuid, PartCard*> previous;
    // Each card found again is taken out of `previous`; what remains there after the loop belongs
    // to parts that no longer exist.
    previous.swap(m_partCards);
    m_shown.clear();
    std::vector<PartCard*> order;
    ProgramRoom room = searchRoom();
    const std::vector<GamePart*> parts = night != nullptr ? night->sortedParts() : std::vector<GamePart*>();
    const auto count = static_cast<qint64>(parts.size());
    for (qint64 position = 0; position < count; ++position) {
        GamePart* part = parts[static_cast<std::size_t>(position)];
        PartCard* card = nullptr;
        if (auto found = previous.find(part->id()); found != previous.end()) {
            card = found->second;
            previous.erase(found);
        } else {
            card = makePartCard();
        }
        // Recorded before the search test, so hidden cards keep their place in the layout and a
        // search alone does not cause it to be rebuilt.
        order.push_back(card);
        m_partCards.emplace(part->id(), card);
        const std::vector<Game*> games = part->sortedGames();
        const bool listed = !m_board->searching() || std::any_of(games.begin(), games.end(), [this](const Game* game) {
            return m_board->matching().matches(*game);
        });
        if (!listed) {
            card->hide();
            continue;
        }
        card->showPart(*part, editable, checks, position, count, room);
        card->show();
        m_shown.push_back(card);
    }
    // Deleted only after the new cards are made: a new one then cannot have the address of an old
    // one, and comparing pointers with m_order below stays reliable.
    for (auto& [id, card] : previous) {
        delete card;
    }
    // Laid out again only when the parts themselves changed: a drop changes what two cards show.
    if (order != m_order) {
        // takeAt() hands over the layout item, which must be deleted here; the card it pointed to
        // lives on and is added again in the new order.
        while (QLayoutItem* item = m_list->takeAt(0)) {
            delete item;
        }
        for (PartCard* card : order) {
            m_list->addWidget(card);
        }
        m_order = order;
    }
}
