/*
 * Builds the journal sheet from a filter box, a list of lines drawn by a delegate, a notice for
 * the empty state, and a footer. The rows, the current filter and the count text are held by one
 * LogRowsModel, created before the widgets that read it. Picking a game sets the model's filter,
 * and the model's resets and insertions refresh the footer. Engine revisions are gathered into one
 * deferred refresh, which rebuilds the filter box if its entries have changed. The three build
 * methods have to run before the refresh methods, which use the widgets they create.
 */
#include "views/journal/LogView.h"

#include "app/Interface.h"
#include "engine/GameNightController.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/Text.h"
#include "views/journal/LogRowsModel.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/settings/ThemedLabel.h"
#include "views/settings/ThemedSymbol.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
constexpr int rowPadding = 12;
constexpr int rowVerticalPadding = 7;
constexpr int gap = 10;
// Fixed, so that the texts of all lines with a game start at the same x, whatever the length of
// the game's label.
constexpr int gameColumn = 26;

QFont calloutFont(AdminWeight weight = AdminWeight::regular)
{
    return adminFont(12, weight);
}

QFont captionFont()
{
    return adminFont(11);
}

// One journal line: its time, its game while no filter is chosen, then its text in the weight and colour of
// its kind, wrapped over as many lines as it needs; all on the first line's baseline.
class LogRowDelegate final : public QStyledItemDelegate
{
public:
    // The list is the parent because a view doesn't take ownership of its delegate; it also keeps
    // m_list valid as long as the delegate exists.
    LogRowDelegate(AdminThemed& look, QListView& list)
        : QStyledItemDelegate(&list)
        , m_look(look)
        , m_list(list)
    {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const AdminTheme& theme = m_look.theme();
        // The view hands the same painter to one row after another, so pen, font and render hint
        // have to be put back at the end.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (option.state & QStyle::State_Selected) {
            QPainterPath selection;
            // Inset 1 px above and below, so two selected neighbours stay 2 px apart.
            selection.addRoundedRect(QRectF(option.rect).adjusted(4, 1, -4, -1), 6, 6);
            painter->fillPath(selection, theme.primaryPale);
        }
        const Layout layout = layoutFor(index, option.rect);
        const LogLineStyle style = logLineStyle(index.data(LogRowsModel::kindRole).toString());
        // Drawing at a point takes a baseline, drawing in a rectangle takes a top. The ascent of
        // the text's own font brings the two together: a row at y 0 with an ascent of 12 gives 7 +
        // 12 = 19 for the time and the game as well.
        const int baseline = layout.top + QFontMetrics(textFont(index)).ascent();
        painter->setPen(theme.inkMuted);
        painter->setFont(calloutFont());
        painter->drawText(QPoint(layout.timeLeft, baseline), index.data(LogRowsModel::timeRole).toString());
        if (const QVariant game = index.data(LogRowsModel::gameRole); game.isValid()) {
            painter->setFont(captionFont());
            painter->drawText(QPoint(layout.gameLeft, baseline), game.toString());
        }
        // The style names a member of AdminTheme rather than a colour, so the same kind follows
        // the theme in force at each paint.
        painter->setPen(theme.*style.colour);
        painter->setFont(textFont(index));
        // These flags must match those in sizeHint(), or the text would wrap differently from the
        // height reserved for it.
        painter->drawText(layout.text, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, index.data().toString());
        painter->restore();
    }

    // Wraps the text at the viewport's width to find the row's height. A text 45 px tall gives 45
    // + 2 * 7 = 59.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        const int width = m_list.viewport()->width();
        // A height of 0 will do, since layoutFor() reads the row's top, left and right but not its
        // height.
        const Layout layout = layoutFor(index, QRect(0, 0, width, 0));
        const QRect text = QFontMetrics(textFont(index))
                               .boundingRect(QRect(0, 0, std::max(1, layout.text.width()), 100000),
                                             Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                                             index.data().toString());
        const int lineHeight = QFontMetrics(calloutFont()).height();
        // An empty text measures no height, so the row keeps at least one line of the regular
        // font.
        return {width, std::max(text.height(), lineHeight) + 2 * rowVerticalPadding};
    }

private:
    // Shared by painting and measuring, so both wrap the text at the same width. The height of the
    // text rectangle is a loose upper bound, not the row's height.
    struct Layout
    {
        int top;
        int timeLeft;
        int gameLeft;
        QRect text;
    };

    // A heavier weight makes wider words, so measuring has to use the same font as drawing.
    static QFont textFont(const QModelIndex& index)
    {
        return calloutFont(logLineStyle(index.data(LogRowsModel::kindRole).toString()).weight);
    }

    // Sets the columns from left to right. With a row from x 0, 728 px wide, and a time 50 px
    // wide, the time starts at 12, the game at 12 + 50 + 10 = 72 and the text at 72 + 26 + 10 =
    // 108, or at 72 without a game.
    static Layout layoutFor(const QModelIndex& index, const QRect& row)
    {
        Layout layout;
        layout.top = row.top() + rowVerticalPadding;
        layout.timeLeft = row.left() + rowPadding;
        // Measured on a sample rather than on the row's own time, so the columns line up from row
        // to row.
        const int timeWidth = QFontMetrics(calloutFont()).horizontalAdvance(QStringLiteral("00:00:00"));
        layout.gameLeft = layout.timeLeft + timeWidth + gap;
        // A line without a game has no game column: its text follows the time.
        const bool game = index.data(LogRowsModel::gameRole).isValid();
        const int textLeft = game ? layout.gameLeft + gameColumn + gap : layout.gameLeft;
        // QRect::right() is left + width - 1, so in the 728 px row the text gets 727 - 12 - 108 =
        // 607 px. At least 1 px is kept for a very narrow list.
        layout.text = QRect(textLeft, layout.top, std::max(1, row.right() - rowPadding - textLeft), 100000);
        return layout;
    }

    AdminThemed& m_look;
    QListView& m_list;
};

// The list of the lines; Ctrl+C copies the selected ones as text.
class LogList final : public QListView
{
public:
    // Must be the model later given to setModel(), because copiedText() receives indexes from this
    // view's selection.
    explicit LogList(LogRowsModel& model)
        : m_model(model)
    {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Caught before the base class, whose own copy would take the current item alone. The
        // indexes from the selection model come unsorted.
        if (event->matches(QKeySequence::Copy)) {
            QApplication::clipboard()->setText(m_model.copiedText(selectionModel()->selectedIndexes()));
            event->accept();
            return;
        }
        QListView::keyPressEvent(event);
    }

private:
    LogRowsModel& m_model;
};

// A 1 px line in the theme's separator colour.
class Divider final : public QWidget
{
public:
    explicit Divider(AdminThemed& look)
        : m_look(look)
    {
        setFixedHeight(1);
        // The colour is read from the theme at each paint, so a repaint is all a theme change
        // needs.
        connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), m_look.theme().separator); }

private:
    AdminThemed& m_look;
};
} // namespace

// The signals are connected last, once the widgets used by their slots exist; the two direct
// refresh calls before them give the sheet its first state.
LogView::LogView(AdminThemed& look, Interface& interface, QDialog& sheet, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_interface(interface)
    , m_sheet(sheet)
    , m_model(new LogRowsModel(interface.ctl(), this))
{
    setObjectName(QStringLiteral("logView"));
    setFixedSize(760, 620);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    column->addWidget(buildList(), 1);
    column->addWidget(new Divider(look));
    column->addWidget(buildFooter());
    refreshFilterChoices();
    refreshFooter();

    connect(m_model, &QAbstractItemModel::modelReset, this, &LogView::refreshFooter);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &LogView::refreshFooter);
    // New games named by the journal join the choice once the engine has saved.
    connect(&interface.ctl(), &GameNightController::revisionChanged, this, [this] {
        // Several revisions in one turn of the event loop lead to a single refresh: the first sets
        // the flag and starts the timer, the next ones find it set. The flag is cleared before the
        // work, so a revision arriving during the refresh queues another.
        if (!m_refreshQueued) {
            m_refreshQueued = true;
            QTimer::singleShot(0, this, [this] {
                m_refreshQueued = false;
                refreshFilterChoices();
                // Called here as well, because the open night can change without a row being
                // inserted, and refreshFilterChoices() may return early.
                refreshFooter();
            });
        }
    });
}

// Returns a factory that makes a new view for the dialog it is given. It captures both arguments
// by reference, so they must outlive it and the views it makes.
SheetPresenter::Content LogView::content(AdminThemed& look, Interface& interface)
{
    return [&look, &interface](QDialog& sheet) {
        return new LogView(look, interface, sheet);
    };
}

QWidget* LogView::buildHeader()
{
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(20, 20, 20, 10);
    row->setSpacing(8);
    row->addWidget(new ThemedSymbol(m_look, QStringLiteral("list.bullet.rectangle"), 20, 22, &AdminTheme::ink));
    auto* title =
        new ThemedLabel(m_look, QStringLiteral("Journal"), adminFont(17, AdminWeight::bold), &AdminTheme::ink);
    title->setObjectName(QStringLiteral("sheetTitle"));
    title->setAccessibleDescription(QStringLiteral("heading"));
    row->addWidget(title);
    row->addStretch(1);
    m_filter = new QComboBox;
    m_filter->setObjectName(QStringLiteral("filterBox"));
    m_filter->setAccessibleName(QStringLiteral("Partie"));
    m_filter->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // activated is emitted for a choice by the user, not for setCurrentIndex(), so rebuilding the
    // box doesn't come back through this connection.
    connect(m_filter, &QComboBox::activated, this, &LogView::chooseFilter);
    row->addWidget(m_filter);
    return header;
}

// The list and the empty notice share one grid cell. The notice is added second and so lies above
// the list; refreshFooter() shows or hides it.
QWidget* LogView::buildList()
{
    auto* area = new QWidget;
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(16, 4, 16, 12);
    m_list = new LogList(*m_model);
    m_list->setObjectName(QStringLiteral("logList"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new LogRowDelegate(m_look, *m_list));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Lays the rows out again when the viewport changes width, as when the vertical scroll bar
    // appears; their heights depend on where the text wraps.
    m_list->setResizeMode(QListView::Adjust);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setAccessibleName(QStringLiteral("Journal"));
    auto recolour = [this] {
        QPalette colours = m_list->palette();
        colours.setColor(QPalette::Base, m_look.theme().background);
        m_list->setPalette(colours);
    };
    // The signal reports later changes only, so the first colour is set by hand.
    recolour();
    connect(&m_look, &AdminThemed::themeChanged, m_list, recolour);
    grid->addWidget(m_list, 0, 0);

    m_empty = new QWidget;
    m_empty->setObjectName(QStringLiteral("emptyJournal"));
    // Lets the mouse reach the list underneath.
    m_empty->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* empty = new QVBoxLayout(m_empty);
    empty->setSpacing(8);
    empty->addStretch(1);
    empty->addWidget(new ThemedSymbol(m_look, QStringLiteral("list.bullet.rectangle"), 40, 42, &AdminTheme::inkMuted),
                     0,
                     Qt::AlignHCenter);
    auto* title =
        new ThemedLabel(m_look, QStringLiteral("Journal vide"), adminFont(17, AdminWeight::bold), &AdminTheme::ink);
    title->setObjectName(QStringLiteral("emptyTitle"));
    empty->addWidget(title, 0, Qt::AlignHCenter);
    auto* description =
        new ThemedLabel(m_look,
                        QStringLiteral("Les tirages, annonces, validations et changements apparaîtront ici."),
                        adminFont(13),
                        &AdminTheme::inkMuted);
    description->setAlignment(Qt::AlignHCenter);
    description->setWordWrap(true);
    empty->addWidget(description);
    empty->addStretch(1);
    grid->addWidget(m_empty, 0, 0);
    return area;
}

QWidget* LogView::buildFooter()
{
    auto* footer = new QWidget;
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(14, 14, 14, 14);
    row->setSpacing(10);
    m_count = new ThemedLabel(m_look, QString(), captionFont(), &AdminTheme::inkMuted);
    m_count->setObjectName(QStringLiteral("countLabel"));
    row->addWidget(m_count);
    row->addStretch(1);
    m_export = new QPushButton(QStringLiteral("Exporter en PDF…"));
    m_export->setObjectName(QStringLiteral("exportButton"));
    // Push buttons in a dialog are auto-default, so without this Enter could start an export.
    m_export->setAutoDefault(false);
    connect(m_export, &QPushButton::clicked, this, [this] {
        // Asked again at the click, since the button's enabled state dates from the last
        // refreshFooter().
        if (GameNight* night = m_interface.ctl().logNight()) {
            m_interface.exportDocument(*night, ExportKind::log);
        }
    });
    row->addWidget(m_export);
    m_close = new QPushButton(QStringLiteral("Fermer"));
    m_close->setObjectName(QStringLiteral("closeButton"));
    // Escape closes the sheet too, as the dialog's own cancel.
    m_close->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, &m_sheet, &QDialog::reject);
    row->addWidget(m_close);
    return footer;
}

// Compares the wanted entries with those in the box and rebuilds it only on a difference, in the
// ids or in the labels, so a renamed game is caught too.
void LogView::refreshFilterChoices()
{
    const GameNight* night = m_interface.ctl().logNight();
    const std::vector<Game*> games = night ? logFilterGames(*night) : std::vector<Game*>{};
    // The first entry has a null id, the same value that chosen takes below when the model has no
    // filter.
    QStringList ids{QString()};
    QStringList labels{QStringLiteral("Toutes les parties")};
    for (const Game* game : games) {
        ids.append(uuidText(game->id()));
        labels.append(game->label());
    }
    QStringList shownIds;
    QStringList shownLabels;
    for (int i = 0; i < m_filter->count(); ++i) {
        shownIds.append(m_filter->itemData(i).toString());
        shownLabels.append(m_filter->itemText(i));
    }
    if (ids == shownIds && labels == shownLabels) {
        return;
    }
    // Read from the model, which clear() on the box leaves untouched.
    const QString chosen = m_model->filter() ? uuidText(*m_model->filter()) : QString();
    m_filter->clear();
    for (qsizetype i = 0; i < ids.size(); ++i) {
        m_filter->addItem(labels.at(i), ids.at(i));
    }
    // A game no longer named (a rehearsal wiped) gives back the whole journal.
    const int kept = std::max(0, int(ids.indexOf(chosen)));
    m_filter->setCurrentIndex(kept);
    // Setting the index by code doesn't emit activated, so the model is told here. With three
    // entries and the last one chosen, kept is 2; if that game is gone, indexOf() gives -1, which
    // becomes 0, the whole journal.
    chooseFilter(kept);
}

void LogView::chooseFilter(int index)
{
    m_model->setFilter(parseUuid(m_filter->itemData(index).toString()));
}

// Export depends on there being a night, not on the rows shown, so it stays enabled over an empty
// list.
void LogView::refreshFooter()
{
    m_count->setText(m_model->countText());
    m_empty->setVisible(m_model->rowCount() == 0);
    m_export->setEnabled(m_interface.ctl().logNight() != nullptr);
}
