/*
 * Shows the card that stands in for the prizes of a goal that has none, and takes drops for that
 * goal. showTarget must run first, since it stores the goal and whether editing is allowed, which
 * the drag handlers and drop read later. A drag with text lights the outline; the payload itself
 * is not examined until the drop, where drop checks it and asks the controller for a new prize.
 */
#include "views/prepare/EmptyTargetCard.h"

#include "app/Interface.h"
#include "engine/GameNightController.h"
#include "engine/PrizeDrop.h"
#include "model/Target.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/look/WrappedLabel.h"
#include "views/prepare/BoardDrag.h"
#include "views/prepare/PrizeBoard.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

EmptyTargetCard::EmptyTargetCard(PrizeBoard& board, QWidget* parent)
    : QWidget(parent)
    , m_board(board)
    , m_text(new WrappedLabel(this))
{
    setObjectName(QStringLiteral("emptyTargetCard"));
    setAcceptDrops(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 0, 10, 0);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    m_text->setFont(adminFont(13));
    m_text->setMinimumHeight(70);
    column->addWidget(m_text);
}

void EmptyTargetCard::showTarget(Target& target, bool editable)
{
    m_target = &target;
    m_editable = editable;
    // Locking can happen while a drag hovers over the card, so the highlight goes with it.
    if (!editable) {
        m_targeted = false;
    }
    m_text->setText(editable ? QStringLiteral("Aucun lot : déposez des produits ici") : QStringLiteral("Aucun lot"));
    setForeground(*m_text, m_board.look().theme().inkMuted);
    update();
}

QString EmptyTargetCard::text() const
{
    return m_text->text();
}

void EmptyTargetCard::paintEvent(QPaintEvent*)
{
    const AdminTheme& theme = m_board.look().theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal width = m_targeted ? 2.5 : 1;
    QPainterPath shape;
    // A stroke is centred on its path, so the outline is set in by half its width: 1.25 on each
    // side at 2.5, which keeps it inside the widget.
    shape.addRoundedRect(QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2), 12, 12);
    QPen pen(m_targeted ? theme.primary : theme.inactive, width);
    // Dashes 5 long with gaps of 4, in units of the pen's width.
    pen.setDashPattern({5 / width, 4 / width});
    painter.strokePath(shape, pen);
}

void EmptyTargetCard::dragEnterEvent(QDragEnterEvent* event)
{
    if (!m_editable || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    m_targeted = true;
    update();
    event->acceptProposedAction();
}

void EmptyTargetCard::dragLeaveEvent(QDragLeaveEvent*)
{
    m_targeted = false;
    update();
}

void EmptyTargetCard::dropEvent(QDropEvent* event)
{
    // The highlight ends before the board changes; after drop returns, just the event is touched.
    m_targeted = false;
    update();
    if (drop(droppedStrings(*event->mimeData()))) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

bool EmptyTargetCard::drop(const QStringList& strings)
{
    // The goal's status is read at the drop, since it is not checked when the drag enters.
    if (!m_editable || m_target == nullptr || isClosed(m_target->status())) {
        return false;
    }
    // The whole list is checked before a prize is made: two good payloads and one bad string leave
    // the goal as it was.
    for (const QString& string : strings) {
        if (!parsePayload(string)) {
            return false;
        }
    }
    // Accepted even when the engine refuses: the prize made first stays, and the error box says why.
    Interface& interface = m_board.interface();
    Target* target = m_target;
    interface.perform([&interface, target, &strings] {
        Prize* prize = interface.ctl().addEmptyPrize(target);
        applyDrop(strings, prize, interface.ctl());
    });
    return true;
}
