/*
 * Shows the hand-out rows as a card with a title, a line of headings and a scrolling list.
 * setRows() rebuilds the row widgets when the list differs from the one shown, while a resize only
 * recomputes the widths. Headings and rows have separate layouts, so their place and winner cells
 * are gathered in m_placeCells and m_winnerCells, and applyColumnWidths() gives them the same
 * widths to keep the columns lined up. A row's cells must leave these two lists before the row is
 * deleted.
 */
#include "views/end/PalmaresTable.h"

#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/settings/ThemedLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace
{
constexpr int sidePadding = 22;
constexpr int cellSpacing = 12;
constexpr int lotWidth = 56;
// The narrowest width comes first, then the widest; columnWidthsFor() picks between them.
constexpr int placeWidths[] = {110, 170};
constexpr int winnerWidths[] = {140, 190};
constexpr int contentMinimum = 120;
// The content keeps its room first: the side columns widen only once it has this much.
constexpr int contentComfort = 300;
constexpr int radius = 16;

// A strip of the table with a 1 px line of one of the theme's colours along its bottom edge.
class LinedStrip final : public QWidget
{
public:
    // Takes the colour as a member of AdminTheme rather than as a value, so that each paint reads
    // it from the current theme and a theme change only needs a repaint.
    LinedStrip(AdminThemed& look, QColor AdminTheme::*line)
        : m_look(look)
        , m_line(line)
    {
        connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(QRect(0, height() - 1, width(), 1), m_look.theme().*m_line);
    }

private:
    AdminThemed& m_look;
    QColor AdminTheme::*m_line;
};

ThemedLabel* cell(AdminThemed& look, const QString& text, const QFont& font, QColor AdminTheme::*role)
{
    auto* label = new ThemedLabel(look, text, font, role);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QFont headingFont()
{
    QFont font = adminFont(11, AdminWeight::bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    return font;
}
} // namespace

PalmaresTable::PalmaresTable(AdminThemed& look, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
{
    setObjectName(QStringLiteral("palmaresTable"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildTitle());
    column->addWidget(buildHeadings());

    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("palmaresScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_list = new QWidget;
    m_listLayout = new QVBoxLayout(m_list);
    m_listLayout->setContentsMargins(0, 0, 0, 0);
    m_listLayout->setSpacing(0);
    m_empty =
        new ThemedLabel(look, QStringLiteral("Aucun lot dans le programme."), adminFont(14), &AdminTheme::inkMuted);
    m_empty->setObjectName(QStringLiteral("palmaresEmptyLabel"));
    m_empty->setContentsMargins(sidePadding, sidePadding, sidePadding, sidePadding);
    m_listLayout->addWidget(m_empty);
    // Takes the height the rows leave, so that a short list stays packed at the top.
    m_listLayout->addStretch(1);
    m_scroll->setWidget(m_list);
    // The scroll area fills its widget by default; the rows stand on the card's own surface.
    m_list->setAutoFillBackground(false);
    column->addWidget(m_scroll, 1);
    connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
}

QWidget* PalmaresTable::buildTitle()
{
    auto* title = new QWidget;
    auto* row = new QHBoxLayout(title);
    row->setContentsMargins(sidePadding, 18, sidePadding, 10);
    row->setSpacing(cellSpacing);
    auto* name = new ThemedLabel(
        m_look, QStringLiteral("Palmarès · lots à remettre"), adminFont(17, AdminWeight::bold), &AdminTheme::ink);
    name->setObjectName(QStringLiteral("palmaresTitleLabel"));
    row->addWidget(name, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(
        new ThemedLabel(m_look, QStringLiteral("dans l’ordre des étiquettes"), adminFont(13), &AdminTheme::inkMuted),
        0,
        Qt::AlignVCenter);
    return title;
}

QWidget* PalmaresTable::buildHeadings()
{
    auto* headings = new LinedStrip(m_look, &AdminTheme::border);
    headings->setObjectName(QStringLiteral("palmaresHeadings"));
    auto* row = new QHBoxLayout(headings);
    // The extra pixel at the bottom leaves room for the line that LinedStrip draws there.
    row->setContentsMargins(sidePadding, 8, sidePadding, 8 + 1);
    row->setSpacing(cellSpacing);
    const QFont font = headingFont();
    auto* lot = new ThemedLabel(m_look, QStringLiteral("LOT"), font, &AdminTheme::inkMuted);
    lot->setFixedWidth(lotWidth);
    row->addWidget(lot);
    auto* place = new ThemedLabel(m_look, QStringLiteral("PARTIE · JEU"), font, &AdminTheme::inkMuted);
    // Heading cells enter the same lists as the row cells, and stay there when setRows() replaces
    // the rows, as no row contains them.
    m_placeCells.push_back(place);
    row->addWidget(place);
    row->addWidget(new ThemedLabel(m_look, QStringLiteral("CONTENU"), font, &AdminTheme::inkMuted), 1);
    auto* winner = new ThemedLabel(m_look, QStringLiteral("GAGNANT"), font, &AdminTheme::inkMuted);
    m_winnerCells.push_back(winner);
    row->addWidget(winner);
    return headings;
}

QWidget* PalmaresTable::buildRow(const Palmares::Row& shown)
{
    auto* view = new LinedStrip(m_look, &AdminTheme::separator);
    view->setObjectName(QStringLiteral("palmaresRow-") + shown.id);
    view->setMinimumHeight(52);
    auto* row = new QHBoxLayout(view);
    row->setContentsMargins(sidePadding, 8, sidePadding, 8 + 1);
    row->setSpacing(cellSpacing);

    auto* lot = cell(m_look, shown.lot, adminFont(14, AdminWeight::heavy), &AdminTheme::ink);
    lot->setObjectName(QStringLiteral("lotLabel"));
    lot->setWordWrap(false);
    lot->setFixedWidth(lotWidth);
    row->addWidget(lot);
    auto* place = cell(m_look, shown.place, adminFont(14), &AdminTheme::inkSecondary);
    place->setObjectName(QStringLiteral("placeLabel"));
    m_placeCells.push_back(place);
    row->addWidget(place);
    // palmaresRows() gives the dash as lot only to consolation rows, so this text is what tells
    // them apart; changing it there means changing it here.
    const bool consolation = shown.lot == QStringLiteral("—");
    auto* content = cell(m_look, shown.content, adminFont(14), consolation ? &AdminTheme::inkMuted : &AdminTheme::ink);
    content->setObjectName(QStringLiteral("contentLabel"));
    content->setMinimumWidth(contentMinimum);
    row->addWidget(content, 1);

    auto* winnerCell = new QWidget;
    auto* stack = new QVBoxLayout(winnerCell);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(1);
    auto* winner = cell(m_look,
                        shown.winner,
                        adminFont(14, AdminWeight::semibold),
                        shown.awarded ? &AdminTheme::ink : &AdminTheme::inkMuted);
    winner->setObjectName(QStringLiteral("winnerLabel"));
    stack->addWidget(winner);
    // Joins the texts of the cells into one accessible name for the row, such as "Lot 4, Partie 2
    // · jeu 1 · 2 lignes, Panier garni, Marie"; the note comes last when there is one.
    QStringList spoken{shown.lot, shown.place, shown.content, shown.winner};
    if (shown.note) {
        auto* note = cell(m_look, *shown.note, adminFont(12, AdminWeight::semibold), &AdminTheme::alert);
        note->setObjectName(QStringLiteral("noteLabel"));
        stack->addWidget(note);
        spoken.append(*shown.note);
    }
    // The whole cell is listed, not the winner's label, so that label and note share the column's
    // width.
    m_winnerCells.push_back(winnerCell);
    row->addWidget(winnerCell);
    view->setAccessibleName(spoken.join(QStringLiteral(", ")));
    return view;
}

void PalmaresTable::setRows(const std::vector<Palmares::Row>& rows)
{
    // Equal rows keep their widgets, so a refresh that changes nothing here costs no rebuild.
    // m_built lets the first call through even with an empty list, which would otherwise match an
    // m_rows that is still empty.
    if (m_built && rows == m_rows) {
        return;
    }
    m_built = true;
    m_rows = rows;
    for (QWidget* view : m_rowViews) {
        // isAncestorOf() needs the row alive, and applyColumnWidths() would later reach freed
        // cells if they stayed listed, so both lists are purged before the delete.
        m_winnerCells.erase(std::remove_if(m_winnerCells.begin(),
                                           m_winnerCells.end(),
                                           [view](QWidget* cell) { return view->isAncestorOf(cell); }),
                            m_winnerCells.end());
        m_placeCells.erase(std::remove_if(m_placeCells.begin(),
                                          m_placeCells.end(),
                                          [view](QWidget* cell) { return view->isAncestorOf(cell); }),
                           m_placeCells.end());
        m_listLayout->removeWidget(view);
        delete view;
    }
    m_rowViews.clear();
    int index = 0;
    for (const Palmares::Row& row : m_rows) {
        QWidget* view = buildRow(row);
        // Counting from 0 puts the rows in order ahead of the empty-list label and the stretch,
        // which remain last.
        m_listLayout->insertWidget(index++, view);
        m_rowViews.push_back(view);
    }
    m_empty->setVisible(m_rows.empty());
    // The new cells have no common width yet, and no resize need follow to give them one.
    applyColumnWidths();
}

std::vector<QWidget*> PalmaresTable::rowViews() const
{
    return m_rowViews;
}

PalmaresTable::ColumnWidths PalmaresTable::columnWidthsFor(int innerWidth)
{
    // What is left after the lot column and the three gaps between four columns: 700 px give 700 -
    // 56 - 36 = 608.
    const int flexible = innerWidth - lotWidth - 3 * cellSpacing;
    const int widest = placeWidths[1] + winnerWidths[1];
    const int narrowest = placeWidths[0] + winnerWidths[0];
    // The two side columns give up room together, down to their own minimum, before the content does.
    const int forSides = std::clamp(flexible - contentComfort, narrowest, widest);
    // Shares the cut in proportion to the play of each column, 60 px for place and 50 for winner.
    // From 700 px, the sides get 608 - 300 = 308, a cut of 52: place loses 52 * 60 / 110 = 28 and
    // is 142 wide, winner takes the remaining 166 and the content keeps 300. From 500 px, the
    // sides stop at 250, as 110 and 140, and the content gets 158.
    const int cut = widest - forSides;
    const int placeCut = cut * (placeWidths[1] - placeWidths[0]) / (widest - narrowest);
    const int place = placeWidths[1] - placeCut;
    // Taken as the remainder rather than cut on its own, so that the rounding of the division
    // above cannot make the two columns miss forSides by a pixel.
    const int winner = forSides - place;
    // Below 342 px the sides still keep their 250 and the difference turns negative; the content
    // is then reported as 0.
    return {place, winner, std::max(0, flexible - place - winner)};
}

void PalmaresTable::applyColumnWidths()
{
    // Leaves out the side paddings, which the headings and the rows have as their own margins.
    const ColumnWidths widths = columnWidthsFor(width() - 2 * sidePadding);
    for (QWidget* place : m_placeCells) {
        place->setFixedWidth(widths.place);
    }
    for (QWidget* winner : m_winnerCells) {
        winner->setFixedWidth(widths.winner);
    }
}

void PalmaresTable::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyColumnWidths();
}

void PalmaresTable::paintEvent(QPaintEvent*)
{
    const AdminTheme& theme = m_look.theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    // Moved in by half a pixel so that the 1 px pen, centred on the path, covers whole pixels
    // along the straight edges and is not clipped by the widget.
    outline.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.fillPath(outline, theme.surface);
    painter.setPen(QPen(theme.border, 1));
    painter.drawPath(outline);
}
