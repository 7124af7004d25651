/*
 * Builds the archives sheet: a list of lotos drawn by its own delegate, a stack showing either an
 * empty state or one recap, and a bar with the close button. The identifier in m_selection is the
 * reference: a choice in the list sets it, and after rows are inserted, removed or moved the
 * list's selection is placed again from it. Both paths end in showDetail, which brings the stack
 * in line. A flag, raised before rows change and lowered once the selection is placed, tells the
 * organiser's choices from the list's own.
 */
#include "views/sheets/ArchivesSheet.h"

#include "app/Interface.h"
#include "engine/GameNightController.h"
#include "hall/Symbols.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/sheets/ArchivedNightsModel.h"
#include "views/sheets/GameNightRecap.h"
#include "views/sheets/SheetParts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace
{
constexpr int sheetWidth = 940;
constexpr int sheetHeight = 620;
// The detail gets the rest of the width: 940 - 260 - 1 for the divider = 679 pixels.
constexpr int listWidth = 260;
constexpr int rowPadding = 8;
constexpr int rowInset = 12;

// One loto of the list: its title, its long date, then "importée", its state and its number of games.
class NightRowDelegate final : public QStyledItemDelegate
{
public:
    NightRowDelegate(AdminThemed& look, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_look(look)
    {}

    // Must add up what paint stacks: three line heights, two gaps of 2 and rowPadding above and
    // below, so 4 + 16 = 20 pixels besides the text.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        const int height = QFontMetrics(titleFont()).height() + QFontMetrics(dateFont()).height() +
                           QFontMetrics(badgeFont(true)).height() + 2 * 2 + 2 * rowPadding;
        return {option.rect.width(), height};
    }

    // Draws the row without calling the base class, so the style's own item drawing does not
    // appear. The colours are read from the theme at each paint, so a repaint is enough to take
    // those of a new theme.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const AdminTheme& theme = m_look.theme();
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (option.state & QStyle::State_Selected) {
            QPainterPath fill;
            fill.addRoundedRect(QRectF(option.rect.adjusted(4, 2, -4, -2)), 6, 6);
            painter->fillPath(fill, theme.primaryPale);
        }
        QRect line = option.rect.adjusted(rowInset, rowPadding, -rowInset, 0);
        line.setHeight(QFontMetrics(titleFont()).height());
        drawText(*painter, line, titleFont(), theme.ink, index.data(Qt::DisplayRole).toString());
        // Moves down by the height of the line just drawn, so it must come before setHeight takes
        // that of the next one.
        line.translate(0, line.height() + 2);
        line.setHeight(QFontMetrics(dateFont()).height());
        drawText(*painter, line, dateFont(), theme.inkMuted, index.data(ArchivedNightsModel::dateRole).toString());
        line.translate(0, line.height() + 2);
        line.setHeight(QFontMetrics(badgeFont(true)).height());
        if (index.data(ArchivedNightsModel::importedRole).toBool()) {
            // Each text moves the left edge to 6 pixels past its end; without the imported mark,
            // the state starts at the row's inset.
            line.setLeft(drawText(*painter, line, badgeFont(true), theme.primary, QStringLiteral("importée")) + 6);
        }
        line.setLeft(drawText(*painter,
                              line,
                              badgeFont(false),
                              theme.inkMuted,
                              index.data(ArchivedNightsModel::statusRole).toString()) +
                     6);
        drawText(*painter,
                 line,
                 badgeFont(false),
                 theme.inkMuted,
                 index.data(ArchivedNightsModel::gameCountRole).toString());
        painter->restore();
    }

private:
    static QFont titleFont() { return adminFont(sheetHeadlineSize, AdminWeight::semibold); }
    static QFont dateFont() { return adminFont(sheetCaptionSize); }
    static QFont badgeFont(bool bold)
    {
        return adminFont(sheetSmallCaptionSize, bold ? AdminWeight::bold : AdminWeight::regular);
    }

    // Draws the text on one line, elided at the right; returns where it ends.
    static int
    drawText(QPainter& painter, const QRect& box, const QFont& font, const QColor& colour, const QString& text)
    {
        const QFontMetrics metrics(font);
        const QString shown = metrics.elidedText(text, Qt::ElideRight, box.width());
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        return box.left() + metrics.horizontalAdvance(shown);
    }

    AdminThemed& m_look;
};

QFrame* divider(QFrame::Shape shape, AdminThemed& look, QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Plain);
    // setFixedSize sets the minimum too, so the long side's is put back to 0 below: the line then
    // stretches with the layout without forcing it to QWIDGETSIZE_MAX.
    line->setFixedSize(shape == QFrame::VLine ? QSize(1, QWIDGETSIZE_MAX) : QSize(QWIDGETSIZE_MAX, 1));
    if (shape == QFrame::VLine) {
        line->setMinimumHeight(0);
    } else {
        line->setMinimumWidth(0);
    }
    setForeground(*line, look.theme().separator);
    QObject::connect(
        &look, &AdminThemed::themeChanged, line, [line, &look] { setForeground(*line, look.theme().separator); });
    return line;
}
} // namespace

ArchivesSheet::ArchivesSheet(AdminThemed& look, Interface& coordinator, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_coordinator(coordinator)
    , m_model(new ArchivedNightsModel(coordinator.ctl().context(), this))
{
    setObjectName(QStringLiteral("archivesSheet"));
    setFixedSize(sheetWidth, sheetHeight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("nightList"));
    m_list->setFixedWidth(listWidth);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The selection follows the loto's identifier through rows that come, go and move. What the list does with
    // its selection meanwhile (a list of single selection selects the next row when the selected one goes) is
    // no choice of the organiser: connected before the list, so that it is held before the list acts.
    const auto holdSelection = [this] {
        m_placingSelection = true;
    };
    connect(m_model, &QAbstractItemModel::rowsAboutToBeInserted, this, holdSelection);
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this, holdSelection);
    connect(m_model, &QAbstractItemModel::rowsAboutToBeMoved, this, holdSelection);
    // This gives the list a new selection model, so userSelected can only be connected after it.
    m_list->setModel(m_model);
    // A view does not take ownership of its delegate; the list, as parent, deletes it.
    m_list->setItemDelegate(new NightRowDelegate(look, m_list));
    m_list->setAccessibleName(QStringLiteral("Lotos archivés"));
    row->addWidget(m_list);
    row->addWidget(divider(QFrame::VLine, look, this));
    m_detail = new QStackedWidget(this);
    m_detail->setObjectName(QStringLiteral("nightDetail"));
    // The first page added, hence the one shown until a recap takes its place.
    m_emptyState = makeEmptyState();
    m_detail->addWidget(m_emptyState);
    row->addWidget(m_detail, 1);
    column->addLayout(row, 1);
    column->addWidget(divider(QFrame::HLine, look, this));
    column->addWidget(makeBar());

    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, &ArchivesSheet::userSelected);
    // Connected after setModel, so the list has already handled the change when the selection is
    // placed again. This also lowers the flag that holdSelection raised.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &ArchivesSheet::showSelectionInList);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &ArchivesSheet::showSelectionInList);
    connect(m_model, &QAbstractItemModel::rowsMoved, this, &ArchivesSheet::showSelectionInList);
    chooseSelection();
}

SheetPresenter::Content ArchivesSheet::content(AdminThemed& look, Interface& coordinator)
{
    return fittedSheetContent<ArchivesSheet>(look, coordinator);
}

QWidget* ArchivesSheet::makeEmptyState()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("emptyState"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(60, 0, 60, 0);
    column->setSpacing(10);
    column->addStretch();
    QLabel* symbol = sheetLabel(
        m_look, symbolGlyph(QStringLiteral("archivebox")).value_or(QString()), symbolFont(44), &AdminTheme::inkMuted);
    QLabel* title = sheetLabel(m_look,
                               QStringLiteral("Choisissez une soirée"),
                               adminFont(sheetTitleSize - 2, AdminWeight::bold),
                               &AdminTheme::ink);
    title->setObjectName(QStringLiteral("emptyTitleLabel"));
    QLabel* description = sheetLabel(m_look,
                                     QStringLiteral("Les soirées importées sont en consultation seule : elles ne sont "
                                                    "jamais fusionnées avec la soirée ouverte."),
                                     adminFont(sheetBodySize),
                                     &AdminTheme::inkMuted,
                                     true);
    for (QLabel* label : {symbol, title, description}) {
        label->setAlignment(Qt::AlignHCenter);
        column->addWidget(label);
    }
    column->addStretch();
    return page;
}

QWidget* ArchivesSheet::makeBar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(14, 14, 14, 14);
    row->addStretch();
    auto* closeButton = new AdminButton(m_look, AdminButtonKind::secondary, QStringLiteral("Fermer"), bar);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    connect(closeButton, &AdminButton::clicked, this, &ArchivesSheet::close);
    row->addWidget(closeButton);
    return bar;
}

// A remembered identifier wins even when its loto is gone: the empty state then shows, not the
// first loto. With nothing remembered, row 0 is taken, the latest by date; with no loto at all,
// chosen stays empty and the coordinator is given that.
void ArchivesSheet::chooseSelection()
{
    std::optional<QUuid> chosen = m_coordinator.archivesSelection();
    if (!chosen) {
        chosen = m_selection;
    }
    if (!chosen && m_model->rowCount() > 0) {
        chosen = m_model->idAt(0);
    }
    m_selection = chosen;
    m_coordinator.setArchivesSelection(chosen);
    showSelectionInList();
}

void ArchivesSheet::userSelected()
{
    // The selection is being moved by the sheet or by a change of rows; taking it as a choice
    // could replace the organiser's loto by its neighbour.
    if (m_placingSelection) {
        return;
    }
    const QModelIndexList selected = m_list->selectionModel()->selectedIndexes();
    // A row that went away with its loto is no choice: the identifier stays and the detail says so.
    if (selected.isEmpty()) {
        return;
    }
    m_selection = m_model->idAt(selected.front().row());
    showDetail();
}

// Finds the row anew from the identifier, since row numbers shift: with the loto of row 2
// selected, an insertion at row 0 puts it in row 3, which is selected here. A loto missing from
// the rows clears the list's selection but not m_selection, so it is selected again if a row with
// its identifier comes back.
void ArchivesSheet::showSelectionInList()
{
    const std::optional<int> row = m_selection ? m_model->rowOf(*m_selection) : std::nullopt;
    m_placingSelection = true;
    QItemSelectionModel& selection = *m_list->selectionModel();
    if (row) {
        const QModelIndex index = m_model->index(*row);
        selection.setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        m_list->scrollTo(index);
    } else {
        selection.clear();
    }
    // Also ends the hold begun before a change of rows; left raised, it would make userSelected
    // ignore the organiser's clicks.
    m_placingSelection = false;
    showDetail();
}

void ArchivesSheet::showDetail()
{
    const bool found = m_selection && m_model->night(*m_selection);
    if (!found) {
        m_detail->setCurrentWidget(m_emptyState);
        // Destroying the recap also takes it out of the stack. The pointer is reset because
        // recap() hands it out and the next call tests it.
        delete m_recap;
        m_recap = nullptr;
        return;
    }
    // Placing the selection again after an insertion or a move comes here with the same loto: its
    // recap is kept instead of being built again.
    if (m_recap && m_recap->nightId() == *m_selection) {
        return;
    }
    delete m_recap;
    m_recap = new GameNightRecap(m_look, m_coordinator, *m_selection, m_detail);
    // The stack still holds the empty state, so an added page does not become current by itself.
    m_detail->addWidget(m_recap);
    m_detail->setCurrentWidget(m_recap);
}

// Hides QWidget::close, which is not virtual: called through a QWidget pointer, close would act on
// the widget alone, without the coordinator.
void ArchivesSheet::close()
{
    closeSheet(m_coordinator, AdminSheet::archives);
}

void ArchivesSheet::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
