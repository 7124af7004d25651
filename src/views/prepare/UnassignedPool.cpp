/*
 * Shows the units still to place and takes back what is dragged out of the prizes. refresh() turns
 * the night into PoolFigures, which feed the status line, the "all placed" label and the rows of
 * PoolModel; PoolRowDelegate draws those rows and PoolList starts their drags. A drop goes to
 * dropOnBoard(), and the column does not edit its rows itself: it waits for the controller's
 * signals, which schedule the next refresh(). The delegate's height and drawing both rest on
 * titleLines(), so they must keep using the same insets and font.
 */
#include "views/prepare/UnassignedPool.h"

#include "app/Interface.h"
#include "engine/GameNightController.h"
#include "model/GameNight.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/look/ScrollClearance.h"
#include "views/look/WrappedLabel.h"
#include "views/prepare/BoardDrag.h"
#include "views/prepare/ClampedLabel.h"
#include "views/prepare/MakePrizesButton.h"
#include "views/prepare/PoolModel.h"
#include "views/prepare/PrizeBoard.h"
#include "views/prepare/TightLabel.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHash>
#include <QHelpEvent>
#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QVBoxLayout>

namespace
{
// The gap is counted in each row's height and left blank by paint(), below the frame.
constexpr int rowGap = 6;
// The least height of a row's frame, without the gap.
constexpr int rowHeight = 46;

// A row of "À placer": the title (and origin) at the left, the unit price at the right, in a rounded frame.
// A title takes two lines when one is too short, then ends with "…" and gives its full text as tooltip.
class PoolRowDelegate final : public QStyledItemDelegate
{
public:
    PoolRowDelegate(AdminThemed& look, QListView& list)
        : QStyledItemDelegate(&list)
        , m_look(look)
        , m_list(list)
        , m_font(adminFont(13))
        , m_metrics(m_font)
    {}

    // With a line spacing of 16, a one-line title without origin needs 16 + 12 = 28, raised to 46,
    // so the row is 52 high; two lines with an origin need 32 + 15 + 12 = 59, so 65. The lines are
    // counted for the viewport's width, whereas paint() counts them for the row's rectangle: the
    // two widths must agree or the title would not fit its height.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        const qsizetype lines = titleLines(index, m_list.viewport()->width()).lines.size();
        const int originHeight = index.data(PoolModel::originRole).toString().isEmpty() ? 0 : originLine;
        const int content = static_cast<int>(lines) * m_metrics.lineSpacing() + originHeight;
        return {200, std::max(rowHeight, content + 2 * insetY) + rowGap};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const AdminTheme& theme = m_look.theme();
        const bool over = index.data(PoolModel::overPlacedRole).toBool();
        // Takes the gap off the bottom and half a pixel off each side for the 1 px pen: a row 52
        // high gets a path from 0.5 to 45.5, so the stroke fills the 46 px above the gap.
        const QRectF frame = QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -rowGap - 0.5);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(frame, 8, 8);
        painter->fillPath(shape, theme.field);
        painter->strokePath(shape, QPen(over ? theme.alert : theme.borderStrong, 1));
        const QRect content = frame.toRect().adjusted(insetX, insetY, -insetX, -insetY);
        const QString price = index.data(PoolModel::priceRole).toString();
        const QFont& font = m_font;
        painter->setFont(font);
        const QString origin = index.data(PoolModel::originRole).toString();
        const QStringList lines = titleLines(index, option.rect.width()).lines;
        // The origin keeps a strip of 15 px at the bottom; without one the title is centred over
        // the whole height.
        const int titleHeight = origin.isEmpty() ? content.height() : content.height() - originLine;
        const int titleWidth = content.width() - priceRoom(index);
        painter->setPen(over ? theme.alert : theme.ink);
        const QRect titleBox(content.left(), content.top(), titleWidth, titleHeight);
        // The breaks are those chosen by titleLines(). No word-wrap flag is given, so drawText()
        // cannot add a line that sizeHint() did not count.
        painter->drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter, lines.join(QLatin1Char('\n')));
        if (!origin.isEmpty()) {
            const QFont small = adminFont(11);
            painter->setFont(small);
            painter->setPen(theme.inkMuted);
            const QRect originBox(content.left(), titleBox.bottom() + 1, titleWidth, originLine - 1);
            painter->drawText(originBox,
                              Qt::AlignLeft | Qt::AlignVCenter,
                              QFontMetrics(small).elidedText(origin, Qt::ElideRight, originBox.width()));
        }
        if (!price.isEmpty()) {
            painter->setFont(font);
            painter->setPen(theme.inkMuted);
            painter->drawText(content, Qt::AlignRight | Qt::AlignVCenter, price);
        }
        painter->restore();
    }

    bool helpEvent(QHelpEvent* event,
                   QAbstractItemView* view,
                   const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
    {
        if (event->type() != QEvent::ToolTip || !index.isValid()) {
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        }
        const QString hint = index.data(Qt::ToolTipRole).toString();
        // Works out again whether the title was shortened in this row: if so the tooltip opens
        // with the full title and puts the hint on the next line, else it holds the hint alone.
        const bool cut = titleLines(index, option.rect.width()).elided;
        QToolTip::showText(
            event->globalPos(), cut ? index.data(Qt::DisplayRole).toString() + QLatin1Char('\n') + hint : hint, view);
        return true;
    }

private:
    static constexpr int insetX = 10;
    static constexpr int insetY = 6;
    static constexpr int originLine = 15;

    // The width kept from the title for the price: a price 32 px wide takes 36 with its gap, a
    // missing one takes nothing.
    int priceRoom(const QModelIndex& index) const
    {
        const QString price = index.data(PoolModel::priceRole).toString();
        return price.isEmpty() ? 0 : advance(price) + 4;
    }

    // Every layout of the list asks each row again, and the list is made anew at each visit of the tab: the
    // width of a text in the rows' one font is measured once for the whole run.
    int advance(const QString& text) const
    {
        // Shared by all the delegates and keyed by the text alone, which holds only as long as
        // every delegate measures with the same font. A size that varied would have to be part of
        // the key.
        static QHash<QString, int> advances;
        // Renamed products would grow it without end.
        constexpr qsizetype kept = 8192;
        auto found = advances.constFind(text);
        if (found == advances.constEnd()) {
            // Drops everything at once rather than choosing entries to remove; the visible rows
            // are simply measured again. The iterator found above is replaced by the insertion, so
            // it is not used after the clearing.
            if (advances.size() >= kept) {
                advances.clear();
            }
            found = advances.insert(text, m_metrics.horizontalAdvance(text));
        }
        return *found;
    }

    // The title's lines in a row `rowWidth` wide; one line whenever it fits, which most titles do.
    ClampedLines titleLines(const QModelIndex& index, int rowWidth) const
    {
        const QString title = index.data(Qt::DisplayRole).toString();
        // In a row 300 px wide with a price 32 px wide, the title gets 300 - 20 - 36 = 244 px.
        const int width = rowWidth - 2 * insetX - priceRoom(index);
        // Spares the costlier clampLines() for a title that fits, its width coming from the cache.
        if (advance(title) <= width) {
            return {{title}, false};
        }
        return clampLines(title, m_font, width, 2);
    }

    AdminThemed& m_look;
    QListView& m_list;
    // Asked of every row at each layout of the list: made once.
    QFont m_font;
    // Built from m_font in the constructor, so it must stay declared after it: members are
    // initialised in the order of their declaration.
    QFontMetrics m_metrics;
};

// The list drags a row's payload with the pale preview of the board.
class PoolList final : public QListView
{
public:
    PoolList(AdminThemed& look, QWidget* parent)
        : QListView(parent)
        , m_look(look)
    {
        // The tiles fill the viewport: the viewport itself stops short of the bar while it shows.
        connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int maximum) {
            setViewportMargins(0, 0, maximum > 0 ? scrollBarClearance : 0, 0);
        });
    }

protected:
    void startDrag(Qt::DropActions) override
    {
        // The row being dragged is the current one. A row placed beyond its quantity stays put,
        // since it stands for an excess and not for a unit left to place.
        const QModelIndex index = currentIndex();
        if (!index.isValid() || index.data(PoolModel::overPlacedRole).toBool()) {
            return;
        }
        auto* drag = new QDrag(this);
        drag->setMimeData(payloadData(index.data(PoolModel::payloadRole).toString()));
        const QPixmap preview = dragPreview(m_look, index.data(Qt::DisplayRole).toString());
        drag->setPixmap(preview);
        drag->setHotSpot(QPoint(preview.width() / 2, preview.height() / 2));
        // Copy is the action proposed by default. The call returns once the drag is over and its
        // result is not used: the row is not removed here, the refreshed model decides what
        // remains.
        drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    }

private:
    AdminThemed& m_look;
};

// Marks a widget for paintEvent(), which draws a thin rule along its bottom edge for true and
// along its top edge for false. A widget without the property gets no rule, and only direct
// children of the pool are looked at. The widget is returned so that the call can wrap its
// creation.
QWidget* ruled(QWidget* content, bool lineBelow)
{
    content->setProperty("ruleBelow", lineBelow);
    return content;
}
} // namespace

UnassignedPool::UnassignedPool(AdminThemed& look, Interface& interface, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_interface(interface)
    , m_model(new PoolModel(this))
    , m_status(new QLabel(this))
    , m_buttons(new MakePrizesButton(look, interface, this))
    , m_list(new PoolList(look, this))
    , m_allPlaced(new TightLabel(look,
                                 QStringLiteral("checkmark"),
                                 QStringLiteral("Tous les produits sont dans les lots."),
                                 13,
                                 look.theme().primary,
                                 this))
{
    setObjectName(QStringLiteral("unassignedPool"));
    setAcceptDrops(true);
    const AdminTheme& theme = look.theme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = ruled(new QWidget(this), true);
    header->setObjectName(QStringLiteral("poolHeader"));
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(16, 18, 16, 12);
    headerColumn->setSpacing(2);
    auto* title = new QLabel(QStringLiteral("À placer"), header);
    title->setFont(adminFont(16, AdminWeight::bold));
    setForeground(*title, theme.ink);
    headerColumn->addWidget(title);
    m_status->setObjectName(QStringLiteral("poolStatus"));
    m_status->setParent(header);
    headerColumn->addWidget(m_status);
    headerColumn->addSpacing(8);
    m_buttons->setParent(header);
    headerColumn->addWidget(m_buttons);
    column->addWidget(header);

    auto* listArea = new QWidget(this);
    auto* listColumn = new QVBoxLayout(listArea);
    listColumn->setContentsMargins(12, 12, 12, 0);
    listColumn->setSpacing(6);
    m_allPlaced->setObjectName(QStringLiteral("allPlacedLabel"));
    m_allPlaced->setParent(listArea);
    listColumn->addWidget(m_allPlaced);
    m_list->setObjectName(QStringLiteral("poolList"));
    m_list->setParent(listArea);
    m_list->setModel(m_model);
    // A view does not take ownership of its delegate; this one belongs to the list through its
    // parent, set in its constructor.
    m_list->setItemDelegate(new PoolRowDelegate(look, *m_list));
    // Rows of two-line titles are taller; the rows are laid out again when the width changes.
    m_list->setWordWrap(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setDragDropMode(QAbstractItemView::DragOnly);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->viewport()->setAutoFillBackground(false);
    m_list->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    listColumn->addWidget(m_list, 1);
    column->addWidget(listArea, 1);

    auto* footer = new WrappedLabel(this);
    footer->setText(QStringLiteral("Glissez un produit sur un lot. Déposez ici un produit d’un lot pour le retirer."));
    footer->setObjectName(QStringLiteral("poolFooter"));
    footer->setWordWrap(true);
    footer->setFont(adminFont(12));
    footer->setContentsMargins(16, 12, 16, 12);
    setForeground(*footer, theme.inkMuted);
    column->addWidget(ruled(footer, false));

    GameNightController& ctl = interface.ctl();
    connect(&ctl, &GameNightController::revisionChanged, m_refresh, &CoalescedRefresh::schedule);
    connect(&ctl, &GameNightController::nightChanged, m_refresh, &CoalescedRefresh::schedule);
    connect(&ctl, &GameNightController::preparationLockedChanged, m_refresh, &CoalescedRefresh::schedule);
    connect(&look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
    // Called directly, as the connections above only answer later changes and the column needs its
    // content from the start.
    refresh();
}

void UnassignedPool::refresh()
{
    const GameNightController& ctl = m_interface.ctl();
    // There may be no night: the suppliers are then not asked for and poolFigures() receives the
    // null pointer.
    PoolFigures figures = poolFigures(ctl.night(), ctl.night() != nullptr ? ctl.supplierNames() : QStringList());
    // Must come before the pending rows are moved into the model, since the status is still read
    // from the whole figures.
    showStatus(figures);
    m_model->setPending(std::move(figures.pending));
    m_buttons->refresh();
}

void UnassignedPool::showStatus(const PoolFigures& figures)
{
    const AdminTheme& theme = m_look.theme();
    const QString status = figures.statusText();
    m_status->setText(status);
    m_status->setVisible(!status.isEmpty());
    // One unit left is enough for the semibold alert look; at zero the status, if it has any text,
    // is regular and in the primary colour.
    const bool counting = figures.toPlace >= 1;
    m_status->setFont(adminFont(13, counting ? AdminWeight::semibold : AdminWeight::regular));
    setForeground(*m_status, counting ? theme.alert : theme.primary);
    m_allPlaced->setVisible(figures.showsAllPlacedLabel());
}

void UnassignedPool::paintEvent(QPaintEvent*)
{
    const AdminTheme& theme = m_look.theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 16, 16);
    painter.fillPath(shape, theme.surface);
    painter.save();
    // Keeps the rules inside the rounded corners.
    painter.setClipPath(shape);
    for (const QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QVariant below = child->property("ruleBelow");
        if (!below.isValid() || !child->isVisible()) {
            continue;
        }
        // Both cases fall on a pixel row of the child itself: a header at 0 and 120 high has its
        // bottom() at 119, and the footer's rule lies on its first row.
        const int y = below.toBool() ? child->geometry().bottom() : child->geometry().top();
        painter.fillRect(QRect(0, y, width(), 1), theme.border);
    }
    painter.restore();
    // Stroked last, over the ends of the rules. The path is inset by half the pen so that the
    // stroke is not cut by the widget's edge: 1.25 px for the 2.5 px outline of a targeted pool.
    const qreal width = m_targeted ? 2.5 : 1;
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2), 16, 16);
    painter.strokePath(outline, QPen(m_targeted ? theme.primary : theme.border, width));
}

void UnassignedPool::dragEnterEvent(QDragEnterEvent* event)
{
    // Any text is welcomed at this stage, and its content is examined on the drop. The event has
    // to be accepted here for the drop to be delivered at all.
    if (!event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    m_targeted = true;
    update();
    event->acceptProposedAction();
}

void UnassignedPool::dragLeaveEvent(QDragLeaveEvent*)
{
    m_targeted = false;
    update();
}

void UnassignedPool::dropEvent(QDropEvent* event)
{
    // A drop is not followed by a leave event, so the highlight is taken off here too, before the
    // drop can be refused.
    m_targeted = false;
    update();
    // Refused without a word once the preparation is over: the column is about to go.
    if (!m_interface.ctl().productsEditable() ||
        !dropOnBoard(m_interface, droppedStrings(*event->mimeData()), nullptr)) {
        event->ignore();
        return;
    }
    // Reached only when dropOnBoard() reports success; the null pointer passed to it means that no
    // prize is the target, hence the return to the pool.
    event->acceptProposedAction();
}
