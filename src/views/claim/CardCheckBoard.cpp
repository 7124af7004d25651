/*
 * Shows a card check as ninety clickable squares. For each number the check is reduced to a small
 * cell state, from which the cell derives its tooltip, accessible name, enabled flag and painting.
 * Clicks travel the other way, through the callback, and leave the cells as they are. The owner
 * must therefore call setCheck() after changing the check, or the board keeps showing the earlier
 * one.
 */
#include "views/claim/CardCheckBoard.h"

#include "hall/Symbols.h"
#include "hall/TargetDots.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"

#include <QGridLayout>
#include <QPainter>

namespace
{
constexpr int cellGap = 4;
constexpr double cellRadius = 7;
} // namespace

QString CardCheckCellState::help() const
{
    return read ? QStringLiteral("Retirer le %1").arg(number)
                : QStringLiteral("Le %1 est lu sur le carton").arg(number);
}

QString CardCheckCellState::accessibleLabel() const
{
    const QString text = QString::number(number);
    if (read) {
        return text + QStringLiteral(", lu, ") + (out ? QStringLiteral("sorti") : QStringLiteral("pas sorti"));
    }
    return out ? text + QStringLiteral(", sorti") : text;
}

// Once the card holds the expected count, only the numbers not read are disabled, so a misread
// number can still be taken back. With 5 expected and 5 read, those 5 stay clickable and the other
// 85 do not; removing one enables them all at the next setCheck().
CardCheckCellState cardCheckCellState(const CardCheck& check, qint64 number, std::optional<qint64> latest)
{
    CardCheckCellState cell;
    cell.number = number;
    cell.read = check.numbers.contains(number);
    cell.out = check.isDrawn(number);
    const bool full = check.numbers.size() >= check.expected;
    cell.disabled = full && !cell.read;
    // An empty optional equals no number, so nothing is ringed before there is a latest one.
    cell.latest = latest == number;
    cell.band = check.tirageBand(number);
    return cell;
}

// Being read takes precedence over being out: a read number is filled strongly, in one colour if
// it is out and another if it is not, while an unread one only gets a pale fill when it is out.
CardCheckCellColours cardCheckCellColours(const CardCheckCellState& cell, const AdminTheme& theme)
{
    if (cell.read) {
        return {cell.out ? theme.added : theme.danger, theme.onAccent};
    }
    return cell.out ? CardCheckCellColours{theme.primaryPale, theme.primaryDark}
                    : CardCheckCellColours{theme.surface, theme.inkSecondary};
}

CardCheckCell::CardCheckCell(AdminThemed& look, qint64 number, QWidget* parent)
    : QAbstractButton(parent)
    , m_look(look)
{
    m_state.number = number;
    setObjectName(QStringLiteral("cardCheckCell%1").arg(number));
    setText(QString::number(number));
    setFixedSize(side, side);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
    // Applies the initial state so that the tooltip and accessible name exist before the first
    // check arrives.
    setState(m_state);
}

void CardCheckCell::setState(const CardCheckCellState& state)
{
    m_state = state;
    setEnabled(!state.disabled);
    setToolTip(state.help());
    setAccessibleName(state.accessibleLabel());
    update();
}

void CardCheckCell::paintEvent(QPaintEvent*)
{
    const AdminTheme& theme = m_look.theme();
    const CardCheckCellColours colours = cardCheckCellColours(m_state, theme);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The opacity covers everything painted below, including the ring, dots and corner mark.
    painter.setOpacity(opacity() * (isDown() ? 0.8 : 1.0));
    const QRectF square(0, 0, side, side);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.fill);
    painter.drawRoundedRect(square, cellRadius, cellRadius);
    // The latest number is ringed whether or not it is read; an untouched number has a thin edge.
    const bool marked = m_state.read || m_state.out;
    const double line = m_state.latest ? 2.5 : 1.0;
    if (m_state.latest || !marked) {
        painter.setPen(QPen(m_state.latest ? theme.ball : theme.border, line));
        painter.setBrush(Qt::NoBrush);
        // A pen is centred on its path, so the outline moves in by half its width to stay within
        // the widget. For the 2.5 ring that is 1.25, and the corner radius drops from 7 to 5.75 to
        // stay concentric with the fill.
        const QRectF inside = square.adjusted(line / 2, line / 2, -line / 2, -line / 2);
        painter.drawRoundedRect(inside, cellRadius - line / 2, cellRadius - line / 2);
    }
    painter.setPen(colours.ink);
    painter.setFont(adminFont(14, marked ? AdminWeight::heavy : AdminWeight::regular));
    painter.drawText(square, Qt::AlignCenter, text());
    if (m_state.band > 0) {
        // The dots are placed around x 18, y 30.5, under the centred number.
        paintTargetDots(painter, QPointF(side / 2.0, side - 4 - 1.5), m_state.band, colours.ink, 3);
    }
    if (m_state.read) {
        const double mark = 7;
        // The mark sits in the top right corner, from x 26.5 to 33.5: a tick for a read number
        // that is out, a cross for one that is not.
        drawSymbol(painter,
                   m_state.out ? QStringLiteral("checkmark") : QStringLiteral("xmark"),
                   QRectF(side - 2.5 - mark, 2.5, mark, mark),
                   6.5,
                   colours.ink);
    }
}

CardCheckBoard::CardCheckBoard(AdminThemed& look, std::function<void(qint64 number)> onToggle, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("cardCheckBoard"));
    setAccessibleName(QStringLiteral("Tableau 1 à 90, contrôle du carton"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(cellGap);
    for (qint64 number = 1; number <= 90; ++number) {
        auto* cell = new CardCheckCell(look, number, this);
        m_cells.at(static_cast<size_t>(number - 1)) = cell;
        // Counting from zero gives the position: 10 lands in row 0, column 9, 11 in row 1, column
        // 0, and 90 in row 8, column 9.
        grid->addWidget(cell, static_cast<int>((number - 1) / 10), static_cast<int>((number - 1) % 10));
        // Each connection holds its own copy of the callback, so whatever it refers to must live
        // as long as the board. It must not be empty, since calling an empty std::function throws.
        connect(cell, &QAbstractButton::clicked, this, [onToggle, number] { onToggle(number); });
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CardCheckBoard::setCheck(const CardCheck& check, std::optional<qint64> latest)
{
    // The new state takes its number from the old one, so a cell keeps its number for life.
    for (CardCheckCell* cell : m_cells) {
        cell->setState(cardCheckCellState(check, cell->state().number, latest));
    }
}
