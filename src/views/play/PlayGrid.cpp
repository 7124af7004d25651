/*
 * Paints the numbers 1 to 90 in nine rows of ten and turns a click on a number not yet drawn into
 * a call of the pick action. setData() replaces the contents and the action together and repaints
 * only the cells that differ. Painting, hit testing, partial repaints and the elements offered to
 * assistive tools all take their geometry from cellRect(), so they cannot drift apart.
 * isPickable() is the one rule for what may be picked, and it is asked again right before each
 * pick because the data can change in between.
 */
#include "views/play/PlayGrid.h"

#include "hall/TargetDots.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QToolTip>

#include <algorithm>
#include <utility>

namespace
{
constexpr double gap = 8;
constexpr double radius = 10;
// Below this the ten-by-nine formula leaves no room for a readable cell; the grid asks for at least this.
constexpr double smallestCell = 8;

// Sets the alpha outright, whatever the colour had before.
QColor faded(QColor colour, double alpha)
{
    colour.setAlphaF(static_cast<float>(alpha));
    return colour;
}

// adminFont() is given a whole number, so the rounded size is set afterwards: 17.6 asks for 17 and
// ends at 18. The lower bound of 1 is needed because Qt refuses a pixel size of zero or less.
QFont pixelFont(double size, AdminWeight weight)
{
    QFont font = adminFont(std::max(1, static_cast<int>(size)), weight);
    font.setPixelSize(std::max(1, qRound(size)));
    return font;
}
} // namespace

PlayGrid::PlayGrid(AdminThemed& look, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
{
    setObjectName(QStringLiteral("playGrid"));
    PaintedElements::installAccessibility();
    // Without tracking, move events come only while a button is held, and the cursor would not
    // change on hover.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
    // Starts with no numbers and no action, so the accessible name is set from the beginning and
    // nothing can be picked.
    setData({}, {});
}

void PlayGrid::setData(GridData data, PickAction onPick)
{
    // Must come before the moves below: it compares the new data with the old, and after the moves
    // the difference is lost.
    const QRegion changed = changedCells(data, static_cast<bool>(onPick));
    m_data = std::move(data);
    m_onPick = std::move(onPick);
    setAccessibleName(
        QStringLiteral("Grille des numéros, %1 sortis sur 90").arg(static_cast<qint64>(m_data.drawn.size())));
    update(changed);
}

// Compares the new data with what is still in the members. When 42 follows 17 as the latest
// number, two cells change: 42 is now drawn, and 17 loses its mark as the latest.
QRegion PlayGrid::changedCells(const GridData& next, bool pickable) const
{
    // The goals' colours and the bowl's outline belong to every cell.
    if (next.targetLabels != m_data.targetLabels || pickable != static_cast<bool>(m_onPick)) {
        return rect();
    }
    QRegion changed;
    for (qint64 number = 1; number <= 90; ++number) {
        const auto target = [number](const GridData& data) {
            const auto found = data.targetOf.find(number);
            return found == data.targetOf.end() ? std::nullopt : std::optional<int>(found->second);
        };
        if (next.drawn.contains(number) != m_data.drawn.contains(number) ||
            (next.latest == number) != (m_data.latest == number) || target(next) != target(m_data)) {
            // One pixel more on each side covers the antialiased edges; paintEvent() tests with
            // the same margin.
            changed += cellRect(number).toAlignedRect().adjusted(-1, -1, 1, 1);
        }
    }
    return changed;
}

// An empty action makes the whole grid read-only, since no number passes this test.
bool PlayGrid::isPickable(qint64 number) const
{
    return m_onPick && number >= 1 && number <= 90 && !m_data.drawn.contains(number);
}

// The largest square that fits in both directions after taking off the 9 gaps across and the 8
// gaps down. For 800 by 720 that is the smaller of 72.8 and about 72.9, so 72.8.
double PlayGrid::cellSide(const QSizeF& size)
{
    return std::min((size.width() - 9 * gap) / 10, (size.height() - 8 * gap) / 9);
}

// Keeps the ten to nine shape within the offered space. An offer of 1000 by 720 gives 800 by 720,
// and the remaining width stays empty at the right.
QSizeF PlayGrid::gridSize(const QSizeF& offered)
{
    const double width = std::min(offered.width(), offered.height() * 10 / 9);
    return {width, width * 9 / 10};
}

// Numbers run from left to right, ten to a row, starting at the top left corner: 37 sits in row 3,
// column 6, both counted from 0. In a widget too small for the gaps the side would be negative and
// is held at 0.
QRectF PlayGrid::cellRect(qint64 number) const
{
    const double side = std::max(cellSide(gridSize(size())), 0.0);
    const qint64 row = (number - 1) / 10;
    const qint64 column = (number - 1) % 10;
    return {static_cast<double>(column) * (side + gap), static_cast<double>(row) * (side + gap), side, side};
}

// With cells of 8 pixels this comes to 152 by 136.
QSize PlayGrid::minimumSizeHint() const
{
    return {qCeil(10 * smallestCell + 9 * gap), qCeil(9 * smallestCell + 8 * gap)};
}

// Looks through the cells one by one, so a point in a gap or outside the grid gives no number.
std::optional<qint64> PlayGrid::numberAt(const QPointF& point) const
{
    for (qint64 number = 1; number <= 90; ++number) {
        if (cellRect(number).contains(point)) {
            return number;
        }
    }
    return std::nullopt;
}

void PlayGrid::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (qint64 number = 1; number <= 90; ++number) {
        // Cells outside the region to be repainted are skipped, which is what makes the partial
        // update from setData() pay off.
        if (event->region().intersects(cellRect(number).toAlignedRect().adjusted(-1, -1, 1, 1))) {
            paintCell(painter, number);
        }
    }
}

void PlayGrid::paintCell(QPainter& painter, qint64 number) const
{
    const AdminTheme& theme = m_look.theme();
    const QRectF box = cellRect(number);
    const double side = box.width();
    if (side <= 0) {
        return;
    }
    const bool drawn = m_data.drawn.contains(number);
    // The latest number is highlighted only if it is also among the drawn ones.
    const bool latest = drawn && m_data.latest == number;
    const auto found = m_data.targetOf.find(number);
    const std::optional<int> position =
        found == m_data.targetOf.end() ? std::nullopt : std::optional<int>(found->second);
    const TargetStyle style = targetStyle(position, static_cast<int>(m_data.targetLabels.size()), theme);

    // These are the values for a number not drawn and not pickable; the branches below change what
    // differs. The latest comes first, as it is drawn too and would otherwise get the colours of
    // its goal.
    QColor fill = theme.surface;
    QColor ink = theme.inkSecondary;
    std::optional<QColor> borderColour = theme.border;
    double borderWidth = 1;
    AdminWeight weight = AdminWeight::regular;
    if (latest) {
        fill = theme.ball;
        ink = theme.ink;
        borderColour = theme.ink;
        borderWidth = 2.5;
        weight = AdminWeight::heavy;
    } else if (drawn) {
        fill = style.fill;
        ink = style.ink;
        borderColour.reset();
        weight = AdminWeight::heavy;
    } else if (isPickable(number)) {
        borderColour = faded(theme.primary, 0.5);
        borderWidth = 1.5;
    }

    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    painter.fillPath(shape, fill);
    if (borderColour) {
        // The outline is drawn wholly inside the cell, with the radius reduced to match. For the
        // latest number, 2.5 wide, the inset is 1.25 and the radius 8.75.
        const QRectF inner = box.adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2);
        painter.setPen(QPen(*borderColour, borderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(inner, radius - borderWidth / 2, radius - borderWidth / 2);
    }

    // The number scales with the cell, but not below 11 pixels: a side of 72.8 gives 29, and the
    // floor applies under 27.5.
    const QFont numberFont = pixelFont(std::max(0.4 * side, 11.0), weight);
    painter.setPen(ink);
    painter.setFont(numberFont);
    if (!latest) {
        painter.drawText(box, Qt::AlignCenter, QString::number(number));
        // The dots tell the goal without relying on colour alone. They sit near the bottom edge,
        // with a diameter of at least 3 pixels.
        if (drawn && style.dots > 0) {
            const double dot = std::max(0.07 * side, 3.0);
            const QPointF centre(box.center().x(), box.bottom() - 0.08 * side - dot / 2);
            paintTargetDots(painter, centre, style.dots, style.ink, dot);
        }
        return;
    }
    // The number and "dernier" under it, centred together.
    const QFont wordFont = pixelFont(std::max(0.16 * side, 8.0), AdminWeight::bold);
    const double numberHeight = QFontMetricsF(numberFont).height();
    const double wordHeight = QFontMetricsF(wordFont).height();
    const double top = box.center().y() - (numberHeight + wordHeight) / 2;
    painter.drawText(QRectF(box.left(), top, side, numberHeight), Qt::AlignCenter, QString::number(number));
    painter.setFont(wordFont);
    painter.drawText(
        QRectF(box.left(), top + numberHeight, side, wordHeight), Qt::AlignCenter, QStringLiteral("dernier"));
}

void PlayGrid::mouseMoveEvent(QMouseEvent* event)
{
    const auto number = numberAt(event->position());
    setCursor(number && isPickable(*number) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void PlayGrid::mousePressEvent(QMouseEvent* event)
{
    const auto number = numberAt(event->position());
    // Any press that is not a left click on a pickable number clears what was remembered, so a
    // later release finds nothing to pick.
    m_pressed = event->button() == Qt::LeftButton && number && isPickable(*number) ? number : std::nullopt;
}

void PlayGrid::mouseReleaseEvent(QMouseEvent* event)
{
    // Taken and cleared in one step, so the early returns below leave no old press behind.
    const std::optional<qint64> pressed = std::exchange(m_pressed, std::nullopt);
    if (event->button() != Qt::LeftButton || !pressed) {
        return;
    }
    // A press that slipped to another cell draws nothing: the ball in the presenter's hand is the first one.
    if (numberAt(event->position()) == pressed && isPickable(*pressed)) {
        pick(*pressed);
    }
}

// The caller must have checked isPickable(), which also ensures that the action is not empty;
// calling an empty one would throw.
void PlayGrid::pick(qint64 number) const
{
    // The action may redraw the page and give this grid new data: keep a copy of it for the call.
    const PickAction action = m_onPick;
    action(number);
}

PaintedElement PlayGrid::paintedElement(int index) const
{
    // Elements count from 0 and numbers from 1, so index 0 is the number 1 and index 89 is 90.
    const qint64 number = index + 1;
    PaintedElement cell{
        cellRect(number).toAlignedRect(), gridCellLabel(number, m_data), {}, QAccessible::StaticText, {}};
    // A number that cannot be picked stays a plain text without an action to press.
    if (isPickable(number)) {
        cell.role = QAccessible::Button;
        cell.description = QStringLiteral("Tire ce numéro");
        // The closure may be called after the grid is gone or after the number was drawn, so it
        // holds a guarded pointer and checks again before picking.
        cell.press = [guard = QPointer<const PlayGrid>(this), number] {
            if (guard && guard->isPickable(number)) {
                guard->pick(number);
            }
        };
    }
    return cell;
}

bool PlayGrid::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const auto number = numberAt(help->pos());
        if (number && isPickable(*number)) {
            QToolTip::showText(help->globalPos(), QStringLiteral("Tirer le %1").arg(*number), this);
        } else {
            // Removes the tip of a neighbouring cell when the pointer rests on a gap or on a
            // number that cannot be picked.
            QToolTip::hideText();
        }
        return true;
    }
    return QWidget::event(event);
}
