/*
 * Gives the board's views their shared search term, supplier names and drag handling. A drag runs
 * from start to end inside one call to drag, with m_dragging telling other code that it is in
 * progress and dragEnded announcing its end.
 */
#include "views/prepare/PrizeBoard.h"

#include "app/Interface.h"
#include "engine/GameNightController.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/prepare/BoardDrag.h"

#include <QDrag>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QWidget>

PrizeBoard::PrizeBoard(AdminThemed& look, Interface& interface, QObject* parent)
    : QObject(parent)
    , m_look(look)
    , m_interface(interface)
{}

GameNightController& PrizeBoard::ctl() const
{
    return m_interface.ctl();
}

void PrizeBoard::setSearch(const QString& term)
{
    // An unchanged term is not set again.
    if (term != m_search.term()) {
        m_search.setTerm(term);
    }
}

void PrizeBoard::readSuppliers()
{
    // Keeps the names as they are now; later changes show only after another call.
    m_suppliers = ctl().supplierNames();
}

void PrizeBoard::drag(QWidget& source, const QString& payload, const QString& previewText)
{
    auto* drag = new QDrag(&source);
    // The drag takes ownership of the mime data.
    drag->setMimeData(payloadData(payload));
    const QPixmap preview = dragPreview(m_look, previewText);
    drag->setPixmap(preview);
    drag->setHotSpot(QPoint(preview.width() / 2, preview.height() / 2));
    m_dragging = true;
    // exec returns only when the drag is over, but events are still handled meanwhile, so other
    // code can run with m_dragging true. The flag is cleared before dragEnded, so listeners
    // already see the drag as finished.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    m_dragging = false;
    emit dragEnded();
}

QPixmap dragPreview(AdminThemed& look, const QString& text)
{
    const QFont font = adminFont(14);
    const QFontMetrics metrics(font);
    // Adds 6 px on each side: a text 80 px wide gives a pixmap 92 px wide.
    const QSize size(metrics.horizontalAdvance(text) + 12, metrics.height() + 12);
    QPixmap pixmap(size);
    // A new pixmap has undefined content, and the corners outside the rounded shape are never
    // painted.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(QPointF(0, 0), size), 6, 6);
    painter.fillPath(shape, look.theme().primaryPale);
    painter.setFont(font);
    painter.setPen(look.theme().ink);
    painter.drawText(QRect(QPoint(6, 6), size - QSize(12, 12)), Qt::AlignLeft | Qt::AlignVCenter, text);
    return pixmap;
}
