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
        const int inset = owner.highlighted() ? 4 : 0;
        column->setContentsMargins(inset, 0, inset, 0);
        column->setSpacing(0);
        auto* row = new QHBoxLayout;
        row->setSpacing(4);
        auto* label = new QLabel(text, this);
        label->setObjectName(QStringLiteral("itemLineText"));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setFont(adminFont(14));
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
            auto* origin = new QLabel(owner.origin(), this);
            origin->setObjectName(QStringLiteral("itemLineOrigin"));
            origin->setTextFormat(Qt::PlainText);
            origin->setFont(adminFont(11));
            setForeground(*origin, theme.inkMuted);
            column->addWidget(origin);
        }
        if (owner.editable()) {
            setToolTip(QStringLiteral("Glissez vers un autre lot, ou vers les produits reçus pour le retirer."));
            setCursor(Qt::OpenHandCursor);
        }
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
    , m_highlighted(board.searching() && itemMatchesSearch(item, board.search()))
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
