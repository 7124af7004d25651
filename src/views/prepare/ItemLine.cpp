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
// drag of the item's unit payload and the menu that sends units back.
class UnitLine final : public QWidget
{
public:
    UnitLine(ItemLine& owner, PrizeBoard& board, const QString& text, const QString& dragText)
        : QWidget(&owner)
        , m_owner(owner)
        , m_board(board)
        , m_dragText(dragText)
    {
        setObjectName(QStringLiteral("itemUnitLine"));
        const AdminTheme& theme = board.look().theme();
        auto* column = new QVBoxLayout(this);
        column->setSpacing(0);
        refreshSearch();
        auto* row = new QHBoxLayout;
        row->setSpacing(4);
        // Two lines at most: a long imported or dictated label must not stretch its card and its game's row.
        auto* label = new ClampedLabel(2, this);
        label->setObjectName(QStringLiteral("itemLineText"));
        label->setFont(adminFont(14));
        label->setText(text);
        setForeground(*label, theme.ink);
        row->addWidget(label);
        if (owner.expensive()) {
            auto* star = new BusyIcon(board.look(), QStringLiteral("star.fill"), this);
            star->setObjectName(QStringLiteral("expensiveStar"));
            star->setFont(adminFont(9));
            star->setToolTip(QStringLiteral("Produit cher"));
            star->setAccessibleName(QStringLiteral("Produit cher"));
            setForeground(*star, theme.ballShadow);
            row->addWidget(star, 0, Qt::AlignVCenter);
        }
        row->addStretch(1);
        column->addLayout(row);
        if (!owner.origin().isEmpty()) {
            // One line, as narrow as the card: a long partner name must not widen the game's row.
            auto* origin = new ClampedLabel(1, this);
            origin->setObjectName(QStringLiteral("itemLineOrigin"));
            origin->setFont(adminFont(11));
            origin->setText(owner.origin());
            setForeground(*origin, theme.inkMuted);
            column->addWidget(origin);
        }
        if (owner.editable()) {
            setToolTip(QStringLiteral("Glissez vers un autre lot, ou vers les produits reçus pour le retirer."));
            label->setHint(toolTip());
            setCursor(Qt::OpenHandCursor);
        }
    }

    void refreshSearch()
    {
        const int inset = m_owner.highlighted() ? 4 : 0;
        layout()->setContentsMargins(inset, 0, inset, 0);
        update();
    }

protected:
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
            event->ignore();
            return;
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
    }

private:
    ItemLine& m_owner;
    PrizeBoard& m_board;
    QString m_dragText;
    QPoint m_pressedAt;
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
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    if (!editable) {
        addLine(item.contentLine(), QString());
        return;
    }
    const QString unit = unitLineText(item.productLabel());
    const qint64 quantity = std::max<qint64>(1, item.quantity());
    const qint64 single = quantity > shownUnitLines ? shownUnitLines - 1 : quantity;
    for (qint64 i = 0; i < single; ++i) {
        addLine(unit, unit);
    }
    if (quantity > shownUnitLines) {
        addLine(foldedLineText(quantity - single), unit);
    }
}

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
    return (suppliers.contains(donor) ? QStringLiteral("achat · ") : QStringLiteral("don · ")) + donor;
}

bool ItemLine::matchesSearch() const
{
    return m_board.searching() && m_board.matching().matches(m_item);
}

void ItemLine::refreshSearch()
{
    const bool highlighted = matchesSearch();
    if (highlighted == m_highlighted) {
        return;
    }
    m_highlighted = highlighted;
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
    m_texts << text;
    layout()->addWidget(new UnitLine(*this, m_board, text, dragText));
}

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
            if (all) {
                ctl.movePrizeItem(item, nullptr);
            } else {
                ctl.movePrizeItemUnit(item, nullptr);
            }
        });
    };
    menu->addAction(QStringLiteral("Remettre dans « Produits à placer »"), menu, [sendBack] { sendBack(false); })
        ->setObjectName(QStringLiteral("sendOneBack"));
    if (m_item.quantity() >= 2) {
        menu->addAction(QStringLiteral("Remettre les ") + QString::number(m_item.quantity()) +
                            QStringLiteral(" dans « Produits à placer »"),
                        menu,
                        [sendBack] { sendBack(true); })
            ->setObjectName(QStringLiteral("sendAllBack"));
    }
    return menu;
}
