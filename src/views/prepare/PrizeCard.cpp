/*
 * Shows one prize as a card and keeps its widgets from one redraw to the next. showPrize refreshes
 * the stored texts, compares a key of what the body shows with the previous key and rebuilds the
 * body only when they differ, then applies the search; refreshSearch runs that last step alone.
 * The card paints its own fill and outline, while a veil above the body does the fading. Drops,
 * the menu and refreshSearch work on the prize pointer kept by the latest showPrize, so that
 * record must outlive their use of it.
 */
#include "views/prepare/PrizeCard.h"

#include "app/Interface.h"
#include "app/PrizeEditing.h"
#include "documents/DocumentFormats.h"
#include "engine/BoardChecks.h"
#include "engine/BoardQueries.h"
#include "engine/GameNightController.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/Prize.h"
#include "model/PrizeItem.h"
#include "model/Target.h"
#include "model/Text.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/look/BusyIcon.h"
#include "views/look/HeightKeepingBox.h"
#include "views/look/RowOrColumn.h"
#include "views/prepare/BoardDrag.h"
#include "views/prepare/ItemLine.h"
#include "views/prepare/PrizeBoard.h"
#include "views/prepare/TightLabel.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace
{
constexpr qreal fadedOpacity = 0.35;
// Shared by the fill, the outline and the veil, so that the veil covers the card's corners
// exactly.
constexpr qreal cornerRadius = 12;

QLabel* plainLabel(const QString& text, const QFont& font, const QColor& colour, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // A label guesses its format by default: typed text that looks like HTML would be rendered as
    // markup instead of shown as typed.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    setForeground(*label, colour);
    return label;
}

} // namespace

// Lays the game card's surface over a prize the search does not find, leaving 35 % of the card seen: the
// look of a card drawn at that opacity, without drawing the card and its lines aside at every paint. It
// stays shown, clear while the card is found: showing or hiding it would lay the card out again.
class PrizeCard::SearchVeil final : public QWidget
{
public:
    SearchVeil(AdminThemed& look, QWidget* card)
        : QWidget(card)
        , m_look(look)
    {
        // The veil covers the whole card and would otherwise take the clicks meant for the item
        // lines below it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    bool faded() const { return m_faded; }
    void setFaded(bool faded)
    {
        if (faded != m_faded) {
            m_faded = faded;
            update();
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_faded) {
            return;
        }
        QColor surface = m_look.theme().surface;
        // Alpha 0.65: each covered pixel becomes 0.65 of the surface and 0.35 of the card, which
        // is the figure opacity() reports.
        surface.setAlphaF(static_cast<float>(1 - fadedOpacity));
        // The card's own shape: its corners show what lies behind it, as a card drawn faded would.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
        painter.fillPath(shape, surface);
    }

private:
    AdminThemed& m_look;
    bool m_faded = false;
};

namespace
{

// The plural starts at two: 0 gives "0 produit", 1 gives "1 produit" and 2 gives "2 produits".
QString unitsText(qint64 units)
{
    return QString::number(units) + (units >= 2 ? QStringLiteral(" produits") : QStringLiteral(" produit"));
}
} // namespace

// The veil is a child of the card but not in its column: resizeEvent sizes it and showPrize raises
// it. The card has no body until the first showPrize.
PrizeCard::PrizeCard(PrizeBoard& board, QWidget* parent)
    : QWidget(parent)
    , m_board(board)
    , m_column(new KeptVBoxLayout(this))
    , m_veil(new SearchVeil(board.look(), this))
{
    setObjectName(QStringLiteral("prizeCard"));
    setAcceptDrops(true);
    m_column->setContentsMargins(14, 12, 14, 12);
    m_column->setSpacing(0);
}

// Number 3 gives "Lot 3"; a prize without a number is just "Lot".
QString PrizeCard::numberText(const Prize& prize)
{
    const std::optional<qint64> number = prize.number();
    return number ? QStringLiteral("Lot ") + QString::number(*number) : QStringLiteral("Lot");
}

void PrizeCard::showPrize(Prize& prize, bool editable, const BoardChecks& checks)
{
    // The pointer, the mode and the texts below are set first because makeBody and shownKey read
    // them from the members.
    m_prize = &prize;
    m_editable = editable;
    if (!editable) {
        // A card locked while a drag hovers over it would otherwise keep the drag's outline.
        setTargeted(false);
    }
    m_numberText = numberText(prize);
    m_valueText = euroText(prize.value());
    m_issues = lotIssues(prize, checks.bestBelow);
    m_footerText = prize.items().empty() ? QStringLiteral("saisi à la main") : unitsText(prize.unitCount());
    const QStringList lines = prize.contentLines();
    // The accessible name belongs to the card and not to the body, so it is renewed even when the
    // key leaves the widgets alone.
    setAccessibleName(m_numberText + QStringLiteral(", ") + euroTextWithCents(prize.value()) + QStringLiteral(", ") +
                      lines.join(QStringLiteral(", ")));
    // Most redraws change a card or two: the others keep their widgets.
    const QString shown = shownKey(prize, checks);
    // The null test covers the first call, when there is no body to keep whatever the key says.
    if (m_body == nullptr || shown != m_shownKey) {
        m_shownKey = shown;
        QWidget* previous = m_body;
        m_body = makeBody(prize, checks);
        if (previous != nullptr) {
            // Laid out first at the width of the body it replaces, not at a new widget's default one.
            m_body->setGeometry(previous->geometry());
            // Out of the layout first: a layout the board holds does not see its widgets go.
            m_column->removeWidget(previous);
            // Takes the old handle, lock and item lines with it. makeBody has already replaced or
            // cleared the members that pointed to them, so the new body must be made before this
            // line.
            delete previous;
        }
        m_column->addWidget(m_body);
        // Now, while the board holds its layouts, rather than on its own in a later pass.
        m_body->show();
        // A new body stacks above its older siblings; without this the veil would lie under it and
        // fade nothing but the card's border.
        m_veil->raise();
    }
    // Also needed when the body was kept, since the search or the prize's match may have changed
    // meanwhile.
    showSearch(prize);
}

// Does nothing before the first showPrize. The prize record is read again here, through the kept
// pointer.
void PrizeCard::refreshSearch()
{
    if (m_prize != nullptr) {
        showSearch(*m_prize);
    }
}

// Settles three states. Without a search the card is clear with a thin outline; a match is clear
// with a thick one; a miss is veiled with a thin one. `matches` is false without a search, so the
// veil has to test searching() as well.
void PrizeCard::showSearch(const Prize& prize)
{
    const bool matches = m_board.searching() && m_board.matching().matches(prize);
    // A letter typed in the search changes only which lines are lit; new lines read it as they are made.
    for (ItemLine* line : m_itemLines) {
        line->refreshSearch();
    }
    m_veil->setFaded(m_board.searching() && !matches);
    // Only the outline follows the match: a card whose match stays is not painted again.
    if (matches != m_matches) {
        m_matches = matches;
        update();
    }
}

// Builds the whole content under one widget, so that deleting that widget removes it all. The
// result is not yet in the card's column: showPrize places it, shows it and disposes of the
// previous one.
QWidget* PrizeCard::makeBody(Prize& prize, const BoardChecks& checks)
{
    const AdminTheme& theme = m_board.look().theme();
    auto* body = new QWidget(this);
    auto* column = new KeptVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    auto* header = new KeptHBoxLayout;
    header->setSpacing(8);
    // These still point into the previous body. Only one of handle and lock is made below, so the
    // other has to be null for showsHandle and showsLock to tell the truth.
    m_handle = nullptr;
    m_lock = nullptr;
    m_itemLines.clear();
    if (m_editable) {
        auto* handle = new BusyIcon(m_board.look(), QStringLiteral("line.3.horizontal"), body);
        handle->setObjectName(QStringLiteral("prizeHandle"));
        handle->setFont(adminFont(9));
        setForeground(*handle, theme.inactive);
        header->addWidget(handle, 0, Qt::AlignVCenter);
        m_handle = handle;
    }
    auto* title = new QWidget(body);
    auto* titleLayout = new RowOrColumn({12, 0, true}, title);
    auto* number = plainLabel(m_numberText, adminFont(15, AdminWeight::bold), theme.ink, title);
    number->setObjectName(QStringLiteral("prizeNumber"));
    auto* value = plainLabel(m_valueText, adminFont(13, AdminWeight::semibold), theme.inkSecondary, title);
    value->setObjectName(QStringLiteral("prizeValue"));
    titleLayout->addWidget(number);
    titleLayout->addWidget(value);
    // The title takes the spare width, which keeps the handle at the left edge and pushes the lock
    // to the right one.
    header->addWidget(title, 1, Qt::AlignVCenter);
    if (!m_editable) {
        auto* lock = new BusyIcon(m_board.look(), QStringLiteral("lock.fill"), body);
        lock->setObjectName(QStringLiteral("prizeLock"));
        lock->setFont(adminFont(10));
        setForeground(*lock, theme.inkMuted);
        header->addWidget(lock, 0, Qt::AlignVCenter);
        m_lock = lock;
    }
    column->addLayout(header);

    if (!prize.items().empty()) {
        auto* items = new KeptVBoxLayout;
        items->setSpacing(2);
        for (PrizeItem* item : prize.sortedItems()) {
            const InventoryProduct* product = item->product();
            // An item may have no product and is then never marked; a price equal to the threshold
            // is. shownKey repeats this test so that crossing the threshold rebuilds the lines:
            // change both together.
            const bool expensive = product != nullptr && product->unitPrice() >= checks.expensiveThreshold;
            m_itemLines.push_back(new ItemLine(m_board, *item, m_editable, expensive, body));
            items->addWidget(m_itemLines.back());
        }
        column->addLayout(items);
        // The text belongs to cards without items; a leftover from an earlier body would still be
        // returned by contentText().
        m_contentText.clear();
    } else {
        const QStringList lines = prize.contentLines();
        // Typed lines come first. Without them the text is a prompt that depends on the mode, and
        // it is drawn muted to tell it from real content.
        m_contentText = !lines.isEmpty() ? lines.join(QLatin1Char('\n'))
                        : m_editable     ? QStringLiteral("Déposez des produits ici")
                                         : QStringLiteral("Lot à préciser");
        auto* content = plainLabel(m_contentText, adminFont(14), lines.isEmpty() ? theme.inkMuted : theme.ink, body);
        content->setObjectName(QStringLiteral("prizeContent"));
        content->setWordWrap(true);
        content->setMinimumHeight(24);
        column->addWidget(content);
    }

    auto* footer = plainLabel(m_footerText, adminFont(12), theme.inkMuted, body);
    footer->setObjectName(QStringLiteral("prizeFooter"));
    column->addWidget(footer);
    for (const QString& issue : m_issues) {
        auto* warning = new TightLabel(
            m_board.look(), QStringLiteral("exclamationmark.triangle.fill"), issue, 12, theme.alert, body);
        warning->setObjectName(QStringLiteral("prizeIssue"));
        warning->setTextFont(adminFont(12, AdminWeight::semibold));
        warning->setWrapping(true);
        column->addWidget(warning);
    }
    return body;
}

// Joins the values the body is built from. Whatever makeBody newly reads from the prize or the
// checks must be added here too, or a change to it alone would leave the old widgets on screen.
QString PrizeCard::shownKey(const Prize& prize, const BoardChecks& checks) const
{
    QStringList parts{m_editable ? QStringLiteral("e") : QStringLiteral("l"),
                      m_numberText,
                      m_valueText,
                      m_footerText,
                      m_issues.join(QLatin1Char('|')),
                      prize.contentLines().join(QLatin1Char('|'))};
    for (const PrizeItem* item : prize.sortedItems()) {
        const InventoryProduct* product = item->product();
        // The id counts because each line is built on its own item: another item with the same
        // label and quantity still needs a new line.
        parts << uuidText(item->id()) << QString::number(item->quantity()) << item->productLabel()
              << (product != nullptr ? product->donor() : QString())
              << (product != nullptr && product->unitPrice() >= checks.expensiveThreshold ? QStringLiteral("*")
                                                                                          : QString());
    }
    // Item lines are made only in makeBody, so a changed supplier list has to change the key to
    // reach them.
    parts << m_board.suppliers();
    // A control character that typed text hardly contains keeps neighbouring fields apart: "ab",
    // "c" and "a", "bc" give different keys.
    return parts.join(QChar(0x1f));
}

// Reports the veil's state; no opacity is set on the card itself.
qreal PrizeCard::opacity() const
{
    return m_veil->faded() ? fadedOpacity : 1;
}

bool PrizeCard::showsHandle() const
{
    return m_handle != nullptr;
}

bool PrizeCard::showsLock() const
{
    return m_lock != nullptr;
}

void PrizeCard::paintEvent(QPaintEvent*)
{
    const AdminTheme& theme = m_board.look().theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool strong = m_targeted || m_matches;
    const qreal width = strong ? 2.5 : 1;
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    painter.fillPath(shape, theme.field);
    QPainterPath inner;
    // A pen is centred on its path, so the path moves in by half the width: 1.25 px for the 2.5 px
    // outline, 0.5 px for the thin one. On the widget's edge, the outer half of the stroke would
    // be cut off.
    inner.addRoundedRect(
        QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2), cornerRadius, cornerRadius);
    painter.strokePath(inner, QPen(strong ? theme.primary : theme.borderStrong, width));
}

void PrizeCard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // No layout holds the veil, so it follows the card's size here.
    m_veil->setGeometry(rect());
}

void PrizeCard::setTargeted(bool targeted)
{
    if (m_targeted != targeted) {
        m_targeted = targeted;
        update();
    }
}

// Only the presence of text is checked. What the text names is left to the drop, so a card may
// light up for a drag it then refuses.
void PrizeCard::dragEnterEvent(QDragEnterEvent* event)
{
    if (!m_editable || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    setTargeted(true);
    event->acceptProposedAction();
}

void PrizeCard::dragLeaveEvent(QDragLeaveEvent*)
{
    setTargeted(false);
}

void PrizeCard::dropEvent(QDropEvent* event)
{
    // A drop ends the drag without a leave event, so the outline has to be cleared here.
    setTargeted(false);
    // The card may have been locked since the drag entered, so the mode is tested again before
    // dropOnBoard is given the prize.
    if (!m_editable || m_prize == nullptr ||
        !dropOnBoard(m_board.interface(), droppedStrings(*event->mimeData()), m_prize)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

// Callers must expect null, which means that there is no menu to show. Otherwise the menu belongs
// to `parent`.
QMenu* PrizeCard::makeContextMenu(QWidget* parent)
{
    const GameNight* night = m_board.ctl().night();
    if (m_editable || m_prize == nullptr || night == nullptr || night->status() == GameNightStatus::closed) {
        return nullptr;
    }
    auto* menu = new QMenu(parent);
    menu->addAction(QStringLiteral("Modifier quand même…"), this, &PrizeCard::editAnyway)
        ->setObjectName(QStringLiteral("editAnyway"));
    return menu;
}

void PrizeCard::editAnyway()
{
    // Looked up at the click and not when the menu was made, since the prize may have lost its
    // goal while the menu was open.
    Target* target = m_prize != nullptr ? m_prize->target() : nullptr;
    if (target == nullptr) {
        return;
    }
    Interface& interface = m_board.interface();
    if (isClosed(target->status())) {
        interface.confirmClosedPrizeEdit(m_prize, target);
        // The return keeps the editing below from opening beside the confirmation.
        return;
    }
    PrizeEditing editing;
    editing.prize = m_prize;
    editing.target = target;
    interface.setPrizeEditing(editing);
}

void PrizeCard::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = makeContextMenu(this);
    if (menu == nullptr) {
        // The game card around it may have a menu of its own.
        event->ignore();
        return;
    }
    // popup returns while the menu is still open, so it cannot be deleted here. Without this
    // attribute each right click would leave one more menu under the card.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
