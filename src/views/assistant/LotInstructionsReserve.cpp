/*
 * Lists the instructions already used as clickable rows and passes their add and remove requests
 * on, without touching the text itself. setEntries builds the rows and refreshStates then marks
 * them against the current text, so a changed list needs both calls, in that order. The rows live
 * in a scroll area inside a column that paints its own rounded background.
 */
#include "views/assistant/LotInstructionsReserve.h"

#include "engine/GameNightController.h"
#include "views/assistant/LotReserveRow.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/settings/ThemedLabel.h"

#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

LotInstructionsReserve::LotInstructionsReserve(AdminThemed& look, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_list(new QVBoxLayout)
{
    setObjectName(QStringLiteral("reserveColumn"));
    setFixedWidth(250);
    auto* title = new ThemedLabel(look, QStringLiteral("Réserve"), adminFont(14, AdminWeight::bold), &AdminTheme::ink);
    title->setAccessibleDescription(QStringLiteral("heading"));
    auto* hint = new ThemedLabel(look,
                                 QStringLiteral("Cliquez sur une consigne pour l’ajouter au texte."),
                                 adminFont(12),
                                 &AdminTheme::inkMuted);
    hint->setWordWrap(true);

    auto* content = new QWidget;
    auto* listHolder = new QVBoxLayout(content);
    listHolder->setContentsMargins(0, 0, 0, 0);
    listHolder->setSpacing(0);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(6);
    listHolder->addLayout(m_list);
    // The stretch sits after m_list, not inside it, so setEntries can append rows at the end of
    // m_list and they still stay packed at the top.
    listHolder->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("reserveScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the viewport, which suits the horizontal scroll bar being
    // off.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The editor row, not the header, gives way when a failure line needs room.
    scroll->setMinimumHeight(40);
    scroll->setWidget(content);
    // The column's own fill shows through (setWidget makes the content opaque).
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    column->addWidget(title);
    column->addWidget(hint);
    column->addWidget(scroll, 1);
    connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
}

void LotInstructionsReserve::setEntries(const QStringList& entries)
{
    // The same list in the same order keeps the existing rows, and with them any pointer obtained
    // from row() or rows().
    if (entries == m_entries) {
        return;
    }
    m_entries = entries;
    for (LotReserveRow* row : m_rows) {
        m_list->removeWidget(row);
        // A row may be the one whose click got here.
        row->hide();
        // Deletion waits for the event loop, so a row can finish handling its own click; a direct
        // delete would destroy it while its signal is still being emitted.
        row->deleteLater();
    }
    // Emptied at once, so row() and refreshStates can't reach rows that are waiting to be deleted.
    m_rows.clear();
    for (const QString& entry : entries) {
        auto* row = new LotReserveRow(m_look, entry);
        connect(row, &LotReserveRow::addRequested, this, &LotInstructionsReserve::addRequested);
        connect(row, &LotReserveRow::removeRequested, this, &LotInstructionsReserve::removeRequested);
        m_list->addWidget(row);
        m_rows.push_back(row);
    }
}

void LotInstructionsReserve::refreshStates(const QString& text, bool busy)
{
    for (LotReserveRow* row : m_rows) {
        // The match is left to the engine's rule instead of a plain substring search, so the mark
        // agrees with what the engine counts as the same instruction.
        row->setState(GameNightController::containsInstruction(text, row->line()), busy);
    }
}

LotReserveRow* LotInstructionsReserve::row(const QString& line) const
{
    for (LotReserveRow* row : m_rows) {
        // Exact comparison, unlike the match in refreshStates: a line that differs by one space
        // gives null.
        if (row->line() == line) {
            return row;
        }
    }
    return nullptr;
}

void LotInstructionsReserve::paintEvent(QPaintEvent*)
{
    const AdminTheme& theme = m_look.theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half-pixel inset centres the 1-pixel pen on whole pixels: at a width of 250 the outline
    // runs from 0.5 to 249.5 and is not cut at the edges.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    painter.fillPath(path, theme.surface);
    painter.setPen(QPen(theme.border, 1.0));
    painter.drawPath(path);
}
