/*
 * Shows one night as a scrolling page: a header with title, subtitle and two export buttons, then
 * a card for each game with a block for each target. Data runs from the lookup in night() through
 * recapTexts into m_texts, and from there into labels. Change signals go through the coalesced
 * refresh, which compares the new texts with m_texts and stops when nothing differs. Title and
 * subtitle are updated in place, while the cards are torn down and made again only if the games'
 * texts changed. The header has to exist before the first refresh, since that writes to its
 * labels.
 */
#include "views/sheets/GameNightRecap.h"

#include "app/Interface.h"
#include "documents/ExportKind.h"
#include "engine/GameNightController.h"
#include "model/GameNight.h"
#include "model/ObjectContext.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/look/CoalescedRefresh.h"
#include "views/sheets/SheetParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace
{
// A game's card: the theme's field colour on a rounded rectangle.
class RecapCard final : public QWidget
{
public:
    RecapCard(AdminThemed& look, QWidget* parent)
        : QWidget(parent)
        , m_look(look)
    {
        // The theme is read at paint time, so a repaint is enough to follow a theme change.
        // Passing this as the context ends the connection with the card, which matters because
        // cards are deleted on each rebuild.
        connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath outline;
        outline.addRoundedRect(QRectF(rect()), 10, 10);
        painter.fillPath(outline, m_look.theme().field);
    }

private:
    AdminThemed& m_look;
};

// The role is a pointer to a member of AdminTheme, so the caller names a colour field rather than
// a fixed colour. The labels of one call share an object name, and an empty list adds nothing to
// the column.
void addLines(QVBoxLayout& column,
              AdminThemed& look,
              const QStringList& lines,
              QColor AdminTheme::*role,
              const QString& name,
              QWidget* parent)
{
    for (const QString& line : lines) {
        QLabel* label = sheetLabel(look, line, adminFont(sheetCaptionSize), role, true, parent);
        label->setObjectName(name);
        column.addWidget(label);
    }
}
} // namespace

GameNightRecap::GameNightRecap(AdminThemed& look, Interface& coordinator, const QUuid& night, QWidget* parent)
    : QScrollArea(parent)
    , m_look(look)
    , m_coordinator(coordinator)
    , m_nightId(night)
    , m_refresh(new CoalescedRefresh([this] { refresh(); }, this))
{
    setObjectName(QStringLiteral("nightRecap"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("recapContent"));
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(18, 18, 18, 18);
    m_column->setSpacing(14);
    // The header takes index 0 and the stretch the last place. rebuildCards relies on this when it
    // inserts from index 1, and the stretch keeps a short list of cards at the top.
    m_column->addWidget(makeHeader());
    m_column->addStretch();
    setWidget(content);

    GameNightController& ctl = coordinator.ctl();
    // The hold is taken before the first refresh reads the record. When no record has this
    // identifier the lookup gives null, which is passed on as it is.
    m_hold = NightHold(ctl.context(), this->night());
    connect(&ctl, &GameNightController::revisionChanged, m_refresh, &CoalescedRefresh::schedule);
    connect(&ctl.context(), &ObjectContext::gameNightsChanged, m_refresh, &CoalescedRefresh::schedule);
    // Called directly rather than scheduled, so texts() is already filled when the constructor
    // returns.
    refresh();
}

QWidget* GameNightRecap::makeHeader()
{
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    m_title = sheetLabel(m_look, QString(), adminFont(sheetTitleSize, AdminWeight::bold), &AdminTheme::ink, true);
    m_title->setObjectName(QStringLiteral("recapTitleLabel"));
    m_title->setAccessibleDescription(QStringLiteral("heading"));
    m_subtitle = sheetLabel(m_look, QString(), adminFont(sheetBodySize), &AdminTheme::inkMuted, true);
    m_subtitle->setObjectName(QStringLiteral("recapSubtitleLabel"));
    titles->addWidget(m_title);
    titles->addWidget(m_subtitle);
    // Stretch 1 against 0 for the buttons: spare width goes to the titles.
    row->addLayout(titles, 1);
    auto* pdf = new AdminButton(m_look, AdminButtonKind::secondary, QStringLiteral("PDF…"), header);
    pdf->setObjectName(QStringLiteral("summaryButton"));
    auto* log = new AdminButton(m_look, AdminButtonKind::secondary, QStringLiteral("Journal…"), header);
    log->setObjectName(QStringLiteral("logButton"));
    connect(pdf, &AdminButton::clicked, this, &GameNightRecap::exportSummary);
    connect(log, &AdminButton::clicked, this, &GameNightRecap::exportLog);
    row->addWidget(pdf, 0, Qt::AlignVCenter);
    row->addWidget(log, 0, Qt::AlignVCenter);
    return header;
}

// Looks the record up by identifier on each call, so no pointer is kept between events. Null means
// the store gave no such night; refresh and the exports test for it.
GameNight* GameNightRecap::night() const
{
    const std::vector<GameNight*> found = m_coordinator.ctl().context().fetch<GameNight>(
        [this](const GameNight& candidate) { return candidate.id() == m_nightId; });
    return found.empty() ? nullptr : found.front();
}

void GameNightRecap::refresh()
{
    const GameNight* shown = night();
    // A night that is no longer found gives default texts, which then replace the old ones like
    // any other change.
    RecapTexts texts = shown ? recapTexts(*shown) : RecapTexts{};
    // m_texts starts out with default values too, so without m_filled a first refresh for a
    // missing night would look unchanged and return early.
    if (m_filled && texts == m_texts) {
        return;
    }
    // Worked out before the move below replaces m_texts; after it, old and new games could no
    // longer be compared.
    const bool cardsChanged = !m_filled || texts.games != m_texts.games;
    m_filled = true;
    m_texts = std::move(texts);
    m_title->setText(m_texts.title);
    m_subtitle->setText(m_texts.subtitle);
    m_subtitle->setVisible(!m_texts.subtitle.isEmpty());
    if (cardsChanged) {
        rebuildCards();
    }
}

void GameNightRecap::rebuildCards()
{
    // Only when a text changed, so that a selection in the numbers stays through unrelated saves.
    for (QWidget* card : m_cards) {
        // Deleting a widget also takes it out of its layout, so m_column needs no separate removal
        // and keeps just the header and the stretch.
        delete card;
    }
    m_cards.clear();
    // Index 0 is the header. Three games land at 1, 2 and 3, each insertion pushing the stretch
    // down, so it ends at 4.
    int position = 1;
    for (const GameCardTexts& game : m_texts.games) {
        QWidget* card = makeGameCard(game);
        m_column->insertWidget(position++, card);
        m_cards.push_back(card);
    }
}

QWidget* GameNightRecap::makeGameCard(const GameCardTexts& game)
{
    // The card belongs to the scroll area's content widget. Labels made below without a parent are
    // adopted by the card when they join its column.
    auto* card = new RecapCard(m_look, widget());
    card->setObjectName(QStringLiteral("gameCard"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(6);
    QLabel* heading =
        sheetLabel(m_look, game.heading, adminFont(sheetHeadlineSize, AdminWeight::semibold), &AdminTheme::ink, true);
    heading->setObjectName(QStringLiteral("gameHeadingLabel"));
    column->addWidget(heading);
    QLabel* times = sheetLabel(m_look, game.times, adminFont(sheetCaptionSize), &AdminTheme::inkMuted, true);
    times->setObjectName(QStringLiteral("gameTimesLabel"));
    column->addWidget(times);
    QLabel* numbers = sheetLabel(m_look, game.numbers, adminFont(sheetBodySize), &AdminTheme::ink, true);
    numbers->setObjectName(QStringLiteral("gameNumbersLabel"));
    numbers->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The line stands even when no number was drawn.
    numbers->setMinimumHeight(numbers->fontMetrics().height());
    column->addWidget(numbers);
    if (game.cancelled) {
        QLabel* cancelled =
            sheetLabel(m_look, *game.cancelled, adminFont(sheetCaptionSize), &AdminTheme::inkMuted, true);
        cancelled->setObjectName(QStringLiteral("gameCancelledLabel"));
        column->addWidget(cancelled);
    }
    for (const TargetBlockTexts& target : game.targets) {
        column->addWidget(makeTargetBlock(target, card));
    }
    return card;
}

QWidget* GameNightRecap::makeTargetBlock(const TargetBlockTexts& target, QWidget* parent)
{
    auto* block = new QWidget(parent);
    block->setObjectName(QStringLiteral("targetBlock"));
    auto* column = new QVBoxLayout(block);
    // The left margin adds to the card's own 12, so target texts start 24 from the card's edge and
    // read as nested under the game.
    column->setContentsMargins(12, 0, 0, 0);
    column->setSpacing(2);
    QLabel* heading = sheetLabel(
        m_look, target.heading, adminFont(sheetSubheadlineSize, AdminWeight::bold), &AdminTheme::ink, true, block);
    heading->setObjectName(QStringLiteral("targetHeadingLabel"));
    column->addWidget(heading);
    QLabel* lots = sheetLabel(m_look, target.lots, adminFont(sheetCaptionSize), &AdminTheme::ink, true, block);
    lots->setObjectName(QStringLiteral("targetLotsLabel"));
    column->addWidget(lots);
    // The three lists keep a fixed order and are told apart by colour role: ink for wins, alert
    // for cancelled wins, muted for rejections.
    addLines(*column, m_look, target.winners, &AdminTheme::ink, QStringLiteral("winnerLabel"), block);
    addLines(*column, m_look, target.cancelledWins, &AdminTheme::alert, QStringLiteral("cancelledWinLabel"), block);
    addLines(*column, m_look, target.rejections, &AdminTheme::inkMuted, QStringLiteral("rejectionLabel"), block);
    return block;
}

void GameNightRecap::exportSummary()
{
    // The record is looked up at the moment of the click; if the night has gone since the last
    // refresh, nothing is exported.
    if (GameNight* shown = night()) {
        m_coordinator.exportDocument(*shown, ExportKind::summary);
    }
}

void GameNightRecap::exportLog()
{
    if (GameNight* shown = night()) {
        m_coordinator.exportDocument(*shown, ExportKind::log);
    }
}
