/*
 * Shows one item of a prize as a column of text lines, one per unit up to a limit when editing is
 * allowed, or a single line when it is not. The ItemLine holds what its lines share: the origin,
 * the payload, the highlight and the permission to edit. Each UnitLine reads these from its owner,
 * both when built and later, then measures, places and paints its own parts. Drags go to the board
 * and menu choices to the controller; a new search goes through refreshSearch without rebuilding
 * the lines.
 */
#include "views/prepare/ItemLine.h"

#include "app/Interface.h"
#include "engine/BoardQueries.h"
#include "engine/GameNightController.h"
#include "engine/PrizeDrop.h"
#include "model/InventoryProduct.h"
#include "model/PrizeItem.h"
#include "model/Text.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/look/BusyIcon.h"
#include "views/look/HeightKeepingBox.h"
#include "views/look/HeightsByWidth.h"
#include "views/prepare/ClampedLabel.h"
#include "views/prepare/PrizeBoard.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace
{
// One line of an item: its text, the star of an expensive product, the origin under it, and, editable, the
// drag of the item's unit payload and the menu that sends units back. A board holds hundreds of these: the
// line places its few parts itself rather than through two layouts of its own.
class UnitLine final : public QWidget
{
public:
    UnitLine(ItemLine& owner, PrizeBoard& board, const QString& text, const QString& dragText)
        : QWidget(&owner)
        , m_owner(owner)
        , m_board(board)
        , m_dragText(dragText)
        , m_text(new ClampedLabel(2, this))
    {
        setObjectName(QStringLiteral("itemUnitLine"));
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        const AdminTheme& theme = board.look().theme();
        // Two lines at most: a long imported or dictated label must not stretch its card and its game's row.
        m_text->setObjectName(QStringLiteral("itemLineText"));
        m_text->setFont(adminFont(14));
        m_text->setText(text);
        setForeground(*m_text, theme.ink);
        // The star and the origin are made just when needed; a null pointer afterwards means that
        // the part takes no room.
        if (owner.expensive()) {
            m_star = new BusyIcon(board.look(), QStringLiteral("star.fill"), this);
            m_star->setObjectName(QStringLiteral("expensiveStar"));
            m_star->setFont(adminFont(9));
            m_star->setToolTip(QStringLiteral("Produit cher"));
            m_star->setAccessibleName(QStringLiteral("Produit cher"));
            setForeground(*m_star, theme.ballShadow);
        }
        if (!owner.origin().isEmpty()) {
            // One line, as narrow as the card: a long partner name must not widen the game's row.
            m_origin = new ClampedLabel(1, this);
            m_origin->setObjectName(QStringLiteral("itemLineOrigin"));
            m_origin->setFont(adminFont(11));
            m_origin->setText(owner.origin());
            setForeground(*m_origin, theme.inkMuted);
        }
        if (owner.editable()) {
            setToolTip(QStringLiteral("Glissez vers un autre lot, ou vers les produits reçus pour le retirer."));
            m_text->setHint(toolTip());
            setCursor(Qt::OpenHandCursor);
        }
    }

    bool hasHeightForWidth() const override { return true; }

    int heightForWidth(int width) const override
    {
        // Asked again and again by the layouts around it, at a width or two.
        if (const std::optional<int> kept = m_heights.find(width)) {
            return *kept;
        }
        const int height = measuredHeight(width);
        // The height is kept by width alone, so whatever else changes it must clear the store, as
        // refreshSearch does.
        m_heights.keep(width, height);
        return height;
    }

    // The star shares the text's row, while the origin has its own, so the wider row decides. Text
    // 120 wide with a star of 10 needs 134, an origin of 150 wins, and a highlighted line adds 8
    // for its insets: 158.
    QSize sizeHint() const override
    {
        const QSize text = m_text->sizeHint();
        const int width = text.width() + starRoom();
        const int origin = m_origin != nullptr ? m_origin->sizeHint().width() : 0;
        return {std::max(width, origin) + 2 * inset(), heightForWidth(std::max(width, origin) + 2 * inset())};
    }

    QSize minimumSizeHint() const override
    {
        const int width = m_text->minimumSizeHint().width() + starRoom();
        const int origin = m_origin != nullptr ? m_origin->minimumSizeHint().width() : 0;
        return {std::max(width, origin) + 2 * inset(), m_text->minimumSizeHint().height()};
    }

    // The owner must have updated its highlight before this call, since inset() reads it.
    void refreshSearch()
    {
        // The highlight changes the inset between 0 and 4. A height kept for width 200 was
        // measured with 200 inside and may be wrong now that the parts have 192.
        m_heights.clear();
        // The line may keep its size, and then no resize event would come to place the parts
        // again.
        placeParts();
        updateGeometry();
        update();
    }

protected:
    void resizeEvent(QResizeEvent*) override { placeParts(); }

    void paintEvent(QPaintEvent*) override
    {
        if (!m_owner.highlighted()) {
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 4, 4);
        painter.fillPath(shape, m_board.look().theme().primaryPale);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        m_pressedAt = event->position().toPoint();
        QWidget::mousePressEvent(event);
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        // A drag starts once the pointer has gone far enough with the left button held, so a
        // slightly shaky click does not start one. With a start distance of 10, a move of 6 across
        // and 5 down counts as 11 and starts it.
        if (!m_owner.editable() || !(event->buttons() & Qt::LeftButton) ||
            (event->position().toPoint() - m_pressedAt).manhattanLength() < QApplication::startDragDistance()) {
            return;
        }
        // The drop may delete the item: nothing of it is read once the drag has ended.
        m_board.drag(*this, m_owner.payload(), m_dragText);
    }

    void contextMenuEvent(QContextMenuEvent* event) override
    {
        QMenu* menu = m_owner.makeContextMenu(this);
        if (menu == nullptr) {
            // There is no menu on a locked line; ignoring the event lets it travel on to the
            // parent widget.
            event->ignore();
            return;
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
    }

private:
    static constexpr int starSpacing = 4;

    // A line the search finds is drawn on a pale fill, its parts set in from its sides.
    int inset() const { return m_owner.highlighted() ? 4 : 0; }
    int starRoom() const { return m_star != nullptr ? starSpacing + m_star->sizeHint().width() : 0; }
    // The text as wide as it needs, the star right after it.
    int textWidth(int inner) const { return std::min(m_text->sizeHint().width(), inner - starRoom()); }

    // Must use the same widths and row rule as placeParts, or the parts would not fit the height
    // the line asked for.
    int measuredHeight(int width) const
    {
        const int inner = width - 2 * inset();
        const int text = m_text->heightForWidth(textWidth(inner));
        return std::max(text, starSize().height()) + (m_origin != nullptr ? m_origin->heightForWidth(inner) : 0);
    }

    QSize starSize() const { return m_star != nullptr ? m_star->sizeHint() : QSize(); }

    // Centres the text and the star in a row as high as the taller of them, and puts the origin
    // under it across the full inner width. With text 34 high, a star of 12 and an origin of 14,
    // the star sits at 11, the origin at 34, and the line is 48 high.
    void placeParts()
    {
        const int left = inset();
        const int inner = width() - 2 * left;
        const int textWidth = this->textWidth(inner);
        const int textHeight = m_text->heightForWidth(textWidth);
        const int rowHeight = std::max(textHeight, m_star != nullptr ? m_star->sizeHint().height() : 0);
        m_text->setGeometry(left, (rowHeight - textHeight) / 2, textWidth, textHeight);
        if (m_star != nullptr) {
            const QSize star = m_star->sizeHint();
            m_star->setGeometry(
                left + textWidth + starSpacing, (rowHeight - star.height()) / 2, star.width(), star.height());
        }
        if (m_origin != nullptr) {
            m_origin->setGeometry(left, rowHeight, inner, m_origin->heightForWidth(inner));
        }
    }

    ItemLine& m_owner;
    PrizeBoard& m_board;
    QString m_dragText;
    ClampedLabel* m_text;
    BusyIcon* m_star = nullptr;
    ClampedLabel* m_origin = nullptr;
    QPoint m_pressedAt;
    mutable HeightsByWidth m_heights;
};
} // namespace

ItemLine::ItemLine(PrizeBoard& board, PrizeItem& item, bool editable, bool expensive, QWidget* parent)
    : QWidget(parent)
    , m_board(board)
    , m_item(item)
    , m_editable(editable)
    , m_expensive(expensive && item.product() != nullptr)
    , m_highlighted(matchesSearch())
    , m_origin(originText(item, board.suppliers()))
    , m_payload(unitPayload(item))
{
    setObjectName(QStringLiteral("itemLine"));
    auto* column = new KeptVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    // A locked item is one line with its whole content, and needs no drag text because its line
    // never starts a drag.
    if (!editable) {
        addLine(item.contentLine(), QString());
        return;
    }
    const QString unit = unitLineText(item.productLabel());
    // A quantity of zero or less is treated as one, so the item still has a line.
    const qint64 quantity = std::max<qint64>(1, item.quantity());
    // Past the limit, the last place goes to the folded line. If the limit were 5, a quantity of 5
    // would give five single lines, and 8 would give four, then one folded line for the other 4.
    const qint64 single = quantity > shownUnitLines ? shownUnitLines - 1 : quantity;
    for (qint64 i = 0; i < single; ++i) {
        addLine(unit, unit);
    }
    if (quantity > shownUnitLines) {
        // The folded line shows a count, but its drag text is that of a single unit, like the
        // other lines, since they share the same payload.
        addLine(foldedLineText(quantity - single), unit);
    }
}

// Returns an empty text for an item without product or with a blank donor, and the lines then
// leave the origin out.
QString ItemLine::originText(const PrizeItem& item, const QStringList& suppliers)
{
    const InventoryProduct* product = item.product();
    if (product == nullptr) {
        return {};
    }
    const QString donor = trimBlanks(product->donor());
    if (donor.isEmpty()) {
        return {};
    }
    // The trimmed name must equal a supplier's entry exactly, case included, to count as a
    // purchase; otherwise it is shown as a gift.
    return (suppliers.contains(donor) ? QStringLiteral("achat · ") : QStringLiteral("don · ")) + donor;
}

bool ItemLine::matchesSearch() const
{
    // The matching is consulted just while a search is running.
    return m_board.searching() && m_board.matching().matches(m_item);
}

void ItemLine::refreshSearch()
{
    const bool highlighted = matchesSearch();
    // A board holds many lines and a search changes few of them, so an unchanged result costs no
    // new layout or painting.
    if (highlighted == m_highlighted) {
        return;
    }
    // Stored before the loop, because each line reads it back to work out its inset and its fill.
    m_highlighted = highlighted;
    // UnitLine declares no Q_OBJECT, so this search matches direct children by QWidget's type: the
    // direct child widgets of an ItemLine must all be UnitLine objects.
    for (UnitLine* line : findChildren<UnitLine*>(QString(), Qt::FindDirectChildrenOnly)) {
        line->refreshSearch();
    }
}

QString ItemLine::foldedLineText(qint64 foldedUnits)
{
    return QStringLiteral("… et ") + QString::number(foldedUnits) + QStringLiteral(" de plus");
}

QStringList ItemLine::lineTexts() const
{
    return m_texts;
}

void ItemLine::addLine(const QString& text, const QString& dragText)
{
    // The texts are recorded in the order the lines are added, so lineTexts gives them from top to
    // bottom.
    m_texts << text;
    layout()->addWidget(new UnitLine(*this, m_board, text, dragText));
}

// Returns null when locked; otherwise the caller gets a menu owned by the given parent, with its
// wording fixed at the quantity of this moment.
QMenu* ItemLine::makeContextMenu(QWidget* parent)
{
    if (!m_editable) {
        return nullptr;
    }
    auto* menu = new QMenu(parent);
    Interface& interface = m_board.interface();
    // The menu belongs to the line, which the board rebuilds at every change: the item is still the one shown.
    auto sendBack = [&interface, item = &m_item](bool all) {
        GameNightController& ctl = interface.ctl();
        interface.perform([&ctl, item, all] {
            // A null destination prize stands for the products still to place. The first call
            // moves the whole item there, the second a single unit.
            if (all) {
                ctl.movePrizeItem(item, nullptr);
            } else {
                ctl.movePrizeItemUnit(item, nullptr);
            }
        });
    };
    menu->addAction(
            QStringLiteral("Remettre dans «\u00A0Produits à placer\u00A0»"), menu, [sendBack] { sendBack(false); })
        ->setObjectName(QStringLiteral("sendOneBack"));
    // With a quantity of 1 both choices would send back the same unit, so the second appears from
    // 2 upwards.
    if (m_item.quantity() >= 2) {
        menu->addAction(QStringLiteral("Remettre les ") + QString::number(m_item.quantity()) +
                            QStringLiteral(" dans «\u00A0Produits à placer\u00A0»"),
                        menu,
                        [sendBack] { sendBack(true); })
            ->setObjectName(QStringLiteral("sendAllBack"));
    }
    return menu;
}
