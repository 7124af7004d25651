/*
 * Builds the column once, then redraws it in refresh() from the night and the navigator. For each
 * step, rowState() works out what its row shows, and refresh() hands the row that state plus a
 * detail widget if the step is displayed. Signals of the engine, the navigator, the interface and
 * the look do not redraw directly; they go through m_refresh. A click travels from the row's
 * openRequested to open() and on to the navigator, whose signals bring the change back as a
 * refresh. The program outline and the miniature outlive a refresh; the other details are made
 * anew each time.
 */
#include "views/frame/StepsColumn.h"

#include "app/ExportPreview.h"
#include "app/Interface.h"
#include "app/NightPhase.h"
#include "app/StepLabels.h"
#include "app/StepNavigator.h"
#include "engine/GameNightController.h"
#include "hall/Symbols.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "views/frame/CompactLabel.h"
#include "views/frame/ProgramOutline.h"
#include "views/frame/StepRow.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/look/CoalescedRefresh.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace
{
// With the column 300 wide and the rows' margins of 16 on both sides, this leaves a detail at most
// 300 - 32 - 44 = 224 pixels, which is why its texts wrap.
constexpr int detailIndent = 44;
// Shared by detailLines() and refresh(), which compares each line with it to tell which one
// becomes a link. Two separate copies of the text could drift apart and turn the link into a plain
// label.
const QString vouchersLine = QStringLiteral("Bons de lot et exports");

// French takes the plural from 2 on, so zero stays singular: 0 gives "0 lot", 1 gives "1 lot", 2
// gives "2 lots".
QString counted(qint64 count, const QString& singular, const QString& plural)
{
    return QString::number(count) + u' ' + (count >= 2 ? plural : singular);
}

// The colour is copied into the label's palette and does not follow the theme afterwards; a theme
// change shows because refresh() builds the labels again. Plain text keeps characters such as "<"
// from being read as markup.
QLabel* colouredLabel(const QString& text, int size, const QColor& colour, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(adminFont(size));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

// A checklist line: a checkmark or an empty ring, then the item.
class ChecklistMark final : public QWidget
{
public:
    ChecklistMark(AdminThemed& look, bool done, QWidget* parent)
        : QWidget(parent)
        , m_look(look)
        , m_done(done)
    {
        setFixedSize(14, 14);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AdminTheme& theme = m_look.theme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (m_done) {
            drawSymbol(painter, QStringLiteral("checkmark"), QRectF(rect()), 13, theme.primary);
            return;
        }
        // The pen is centred on the outline, with 0.75 on each side of it. Insetting the 14-pixel
        // square by 0.75 puts the outline between 0.75 and 13.25, so the whole stroke stays
        // between 0 and 14 and is not cut at the edges.
        painter.setPen(QPen(theme.inactive, 1.5));
        painter.drawEllipse(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75));
    }

private:
    AdminThemed& m_look;
    bool m_done;
};

// Fades the bottom of the rows' scroll area into the column while more rows lie below, so that a row cut by the
// edge reads as scrolled away, not as hidden under what follows.
class ScrollFade final : public QWidget
{
public:
    // The strip is a child of the scroll area, not of the scrolled rows, so it stays at the bottom
    // edge while they move, and the area deletes it.
    ScrollFade(AdminThemed& look, QScrollArea& area)
        : QWidget(&area)
        , m_look(look)
        , m_area(area)
    {
        setObjectName(QStringLiteral("rowsFade"));
        // The strip lies over the last 32 pixels of the rows; clicks there must still reach the
        // row underneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // A resize can leave the scroll range as it was, for instance when everything fits before
        // and after. The bar then emits nothing, so the strip has to watch the area's own size
        // too.
        area.installEventFilter(this);
        const QScrollBar* bar = area.verticalScrollBar();
        connect(bar, &QScrollBar::rangeChanged, this, &ScrollFade::follow);
        connect(bar, &QScrollBar::valueChanged, this, &ScrollFade::follow);
        follow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_area && event->type() == QEvent::Resize) {
            follow();
        }
        // The event is only observed: the base filter lets it through, and the area still lays out
        // its content. If that changes the range, rangeChanged calls follow() again with the new
        // values.
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent*) override
    {
        const QColor surface = m_look.theme().surface;
        // The fade goes from the surface colour at zero opacity to the same colour opaque, so only
        // the opacity changes; half way down, at 16 of 32 pixels, the rows show through at about
        // half strength.
        QColor clear = surface;
        clear.setAlpha(0);
        QLinearGradient fade(0, 0, 0, height());
        fade.setColorAt(0, clear);
        fade.setColorAt(1, surface);
        QPainter(this).fillRect(rect(), fade);
    }

private:
    static constexpr int fadeHeight = 32;

    void follow()
    {
        const QScrollBar* bar = m_area.verticalScrollBar();
        setGeometry(0, m_area.height() - fadeHeight, m_area.width(), fadeHeight);
        // With a maximum of 120, the strip shows at 100 and disappears at 120. When all rows fit,
        // value and maximum are both 0 and it stays hidden.
        setVisible(bar->value() < bar->maximum());
        raise();
    }

    AdminThemed& m_look;
    QScrollArea& m_area;
};

// The widget comes back without a parent, to be filled through `column` and then handed to a row
// by StepRow::show(). It must not be shown before that, or it would open as a window. The layout
// belongs to the widget.
QWidget* indentedColumn(int spacing, QVBoxLayout*& column)
{
    auto* widget = new QWidget;
    column = new QVBoxLayout(widget);
    column->setContentsMargins(detailIndent, 0, 0, 0);
    column->setSpacing(spacing);
    return widget;
}
} // namespace

// The closing refresh() uses the rows, m_scroll and the version label, and may add the miniature
// to its slot, so all of them must be in place before it runs.
StepsColumn::StepsColumn(AdminThemed& look,
                         GameNightController& ctl,
                         StepNavigator& navigator,
                         Interface& ui,
                         std::function<QWidget*()> makeMiniature,
                         const BuildInfo& build,
                         QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_ctl(ctl)
    , m_navigator(navigator)
    , m_ui(ui)
    , m_makeMiniature(std::move(makeMiniature))
    , m_outline(nullptr)
    , m_miniatureSlot(new QVBoxLayout)
    , m_version(new QLabel(this))
    , m_refresh(new CoalescedRefresh([this] { refresh(); }, this))
{
    setFixedWidth(columnWidth);
    setAccessibleName(QStringLiteral("Étapes de la soirée"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Hiding the bar does not disable it: it keeps its range and value, which the wheel moves and
    // ScrollFade reads.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The rows widget follows the viewport's width, so long texts wrap instead of running out of
    // sight, and its height follows the details as they come and go.
    scroll->setWidgetResizable(true);
    auto* rows = new QWidget;
    m_scroll = scroll;
    auto* rowColumn = new QVBoxLayout(rows);
    rowColumn->setContentsMargins(16, 24, 16, 12);
    rowColumn->setSpacing(8);
    for (GameNightStep step : allGameNightSteps) {
        auto* row = new StepRow(look, step, rows);
        // Raw values start at 1 and slots at 0, so raw value 3 lands in slot 2. row() uses the
        // same formula; a fifth step would need a larger array.
        m_rows[static_cast<size_t>(stepRawValue(step) - 1)] = row;
        rowColumn->addWidget(row);
        connect(row, &StepRow::openRequested, this, &StepsColumn::open);
    }
    rowColumn->addStretch(1);
    scroll->setWidget(rows);
    // The scroll area takes the spare height; the miniature and the version line below keep their
    // own and stay visible however long the rows get.
    column->addWidget(scroll, 1);
    new ScrollFade(look, *scroll);

    m_miniatureSlot->setContentsMargins(16, 0, 16, 16);
    column->addLayout(m_miniatureSlot);

    m_version->setTextFormat(Qt::PlainText);
    m_version->setWordWrap(true);
    m_version->setFont(adminFont(12));
    m_version->setContentsMargins(24, 0, 24, 24);
    m_version->setText(QStringLiteral("Chaque étape s’ouvre quand la précédente est prête. Version ") +
                       clientVersion(build));
    column->addWidget(m_version);

    const auto later = [this] {
        m_refresh->schedule();
    };
    connect(&ctl, &GameNightController::revisionChanged, this, later);
    connect(&ctl, &GameNightController::nightChanged, this, later);
    connect(&ctl, &GameNightController::preparationLockedChanged, this, later);
    connect(&navigator, &StepNavigator::versionChanged, this, later);
    connect(&navigator, &StepNavigator::consultedChanged, this, later);
    connect(&ui, &Interface::presenterModeChanged, this, later);
    // Label palettes and the link's HTML hold copies of the theme's colours, so a new theme needs
    // a full refresh, not just a repaint.
    connect(&look, &AdminThemed::themeChanged, this, later);
    refresh();
}

StepRow* StepsColumn::row(GameNightStep step) const
{
    return m_rows[static_cast<size_t>(stepRawValue(step) - 1)];
}

QString StepsColumn::versionLine() const
{
    return m_version->text();
}

// Gives the status for every case except the lock line of a row that is not displayed, which
// rowState() writes itself. An empty string means no status.
QString StepsColumn::subtitle(
    GameNightStep step, const GameNight* night, StepProgress progress, bool displayed, bool locked) const
{
    const QString preparation = QStringLiteral("Produits, lots et parties");
    const QString palmares = QStringLiteral("Palmarès, bons et exports");
    switch (step) {
    case GameNightStep::night:
        return night ? shortDateTime(night->date()) : QStringLiteral("Aucun loto en cours");
    case GameNightStep::prepare:
        if (!night || progress == StepProgress::upcoming) {
            return preparation;
        }
        if (progress == StepProgress::inProgress) {
            return m_ctl.preparationLocked() ? QStringLiteral("En cours · lecture seule (mode présentateur)")
                                             : QStringLiteral("En cours · modifiable");
        }
        // Reached once preparation is neither upcoming nor in progress. The start time appears
        // only on the displayed row of a locked loto that is not closed; a closed one, or one
        // without a start date, falls through to the counts, such as "1 lot · 12 parties".
        if (const auto start = lotoStartDate(*night);
            displayed && locked && start && night->status() != GameNightStatus::closed) {
            return QStringLiteral("Consultation · verrouillé depuis ") + frenchTwoDigitTime(*start);
        }
        return counted(prizeCount(*night), QStringLiteral("lot"), QStringLiteral("lots")) + QStringLiteral(" · ") +
               counted(programPartCount(*night), QStringLiteral("partie"), QStringLiteral("parties"));
    case GameNightStep::play:
        if (!night) {
            return {};
        }
        switch (progress) {
        // A play step still to come has a status only while displayed: the game position if there
        // is one, otherwise "Prêt à jouer".
        case StepProgress::upcoming:
            return displayed ? gamePositionLabel(m_ctl.currentGame(), *night).value_or(QStringLiteral("Prêt à jouer"))
                             : QString();
        case StepProgress::inProgress:
            return gamePositionLabel(m_ctl.currentGame(), *night).value_or(QStringLiteral("En cours"));
        case StepProgress::done:
            return closedLotoSummary(*night);
        }
        return {};
    case GameNightStep::end:
        // Only an end step in progress speaks of handing out the prizes; without a night, or
        // before and after that stage, the general text stands.
        return night && progress == StepProgress::inProgress ? QStringLiteral("Remise des lots") : palmares;
    }
    return {};
}

StepsColumn::RowState StepsColumn::rowState(GameNightStep step) const
{
    const GameNight* night = m_ctl.activeNight();
    const NightPhase phase = m_navigator.nightPhase(night);
    const GameNightStep shown = m_navigator.step();
    RowState state;
    state.step = step;
    state.title = stepTitle(step);
    state.progress = StepNavigator::stepProgress(step, phase);
    state.displayed = shown == step;
    state.locked = StepNavigator::isStepLocked(step, phase);
    // Both tests must hold: the phase allows the step, and it does not lie beyond the displayed
    // one. With step 3 displayed, step 4 stays closed here even if the phase allows it.
    state.canOpen = StepNavigator::isStepAllowed(step, phase) && stepRawValue(step) <= stepRawValue(shown);
    const auto start = night ? lotoStartDate(*night) : std::nullopt;
    // The night is tested before its status is read, as there may be none. The displayed row is
    // left out because subtitle() words its lock differently, as a consultation.
    if (!state.displayed && state.locked && night && start && night->status() != GameNightStatus::closed) {
        state.statusIsLockLine = true;
        state.status = QStringLiteral("Verrouillé depuis ") + frenchTwoDigitTime(*start);
    } else {
        state.status = subtitle(step, night, state.progress, state.displayed, state.locked);
    }
    const bool done = state.progress == StepProgress::done;
    // The displayed row points down. Another row points right only if it is both done and open to
    // a click; one that can be opened but is not done gets no chevron, though it still gets a hint
    // below.
    if (state.displayed) {
        state.chevron = QStringLiteral("chevron.down");
    } else if (state.canOpen && done) {
        state.chevron = QStringLiteral("chevron.right");
    }
    state.accessibleName = stepAccessibilityLabel(step, state.progress, state.locked, state.canOpen);
    if (!state.displayed && state.canOpen) {
        state.accessibleHint = done ? QStringLiteral("Ouvre l’étape en consultation") : QStringLiteral("Ouvre l’étape");
    }
    return state;
}

// Without a night the counts stay at 0, which gives the same three lines, all unticked.
std::vector<StepsColumn::ChecklistItem> StepsColumn::checklist() const
{
    const GameNight* night = m_ctl.activeNight();
    qint64 units = 0;
    qint64 lots = 0;
    qint64 parts = 0;
    qint64 games = 0;
    if (night) {
        for (const InventoryProduct* product : night->products()) {
            // Quantities below 1 are left out so that they cannot lower the total: 3, 0 and -2
            // make 3 units, not 1.
            if (product->quantity() >= 1) {
                units += product->quantity();
            }
        }
        lots = prizeCount(*night);
        parts = programPartCount(*night);
        games = static_cast<qint64>(night->games().size());
    }
    // The last line shows parts and games but is ticked by the games alone: "2 parties · 0 jeu"
    // remains to be done.
    return {
        {QStringLiteral("Produits reçus · ") + counted(units, QStringLiteral("unité"), QStringLiteral("unités")),
         units > 0},
        {QStringLiteral("Lots faits · ") + counted(lots, QStringLiteral("lot"), QStringLiteral("lots")), lots > 0},
        {QStringLiteral("Programme · ") + counted(parts, QStringLiteral("partie"), QStringLiteral("parties")) +
             QStringLiteral(" · ") + counted(games, QStringLiteral("jeu"), QStringLiteral("jeux")),
         games > 0},
    };
}

QStringList StepsColumn::detailLines(GameNightStep step)
{
    switch (step) {
    case GameNightStep::night:
        return {QStringLiteral("Créer ou reprendre un loto")};
    case GameNightStep::end:
        return {QStringLiteral("Palmarès"), vouchersLine, QStringLiteral("Clôture ou nouvelle soirée")};
    // No text lines here: refresh() gives these two steps a checklist and the program outline
    // instead.
    case GameNightStep::prepare:
    case GameNightStep::play:
        return {};
    }
    return {};
}

QLabel* StepsColumn::vouchersLink(const AdminTheme& theme, QWidget* parent)
{
    // The end step's card holds the recap, the journal and the attestations; the vouchers handed out with the
    // prizes are one click away here.
    auto* link = new QLabel(QStringLiteral("<a href=\"vouchers\" style=\"color:%1;\">%2</a>")
                                .arg(theme.primary.name(), vouchersLine.toHtmlEscaped()),
                            parent);
    link->setObjectName(QStringLiteral("vouchersLink"));
    link->setTextFormat(Qt::RichText);
    link->setFont(adminFont(13));
    link->setCursor(Qt::PointingHandCursor);
    link->setToolTip(QStringLiteral("Consulter les bons de lot (PDF) à remettre avec chaque lot"));
    // The link's target is only a marker: QLabel reports the click and opens nothing itself. The
    // night is chosen at the click, the consulted one before the active one, and with neither the
    // click does nothing.
    connect(link, &QLabel::linkActivated, this, [this] {
        GameNight* night = m_navigator.consulted() ? m_navigator.consulted() : m_ctl.activeNight();
        if (night) {
            // A new id for each click keeps two previews of the same night distinct.
            m_ui.setPreview(ExportPreview{QUuid::createUuid(), night, ExportKind::prizeVouchers});
        }
    });
    return link;
}

// A click on the row already displayed stops here and does not reach the navigator.
void StepsColumn::open(GameNightStep step)
{
    if (m_navigator.step() != step) {
        m_navigator.show(step);
    }
}

void StepsColumn::refresh()
{
    const AdminTheme& theme = m_look.theme();
    for (GameNightStep step : allGameNightSteps) {
        const RowState state = rowState(step);
        QWidget* detail = nullptr;
        if (state.displayed) {
            QVBoxLayout* column = nullptr;
            switch (step) {
            case GameNightStep::night:
            case GameNightStep::end:
                detail = indentedColumn(6, column);
                for (const QString& line : detailLines(step)) {
                    column->addWidget(line == vouchersLine ? vouchersLink(theme, detail)
                                                           : colouredLabel(line, 13, theme.inkSecondary, detail));
                }
                break;
            case GameNightStep::prepare:
                detail = indentedColumn(8, column);
                for (const ChecklistItem& item : checklist()) {
                    auto* line = new QWidget(detail);
                    auto* row = new QHBoxLayout(line);
                    row->setContentsMargins(0, 0, 0, 0);
                    row->setSpacing(8);
                    row->addWidget(new ChecklistMark(m_look, item.done, line));
                    // The stretch gives the text all the width left by the 14-pixel mark, so it
                    // wraps beside the mark.
                    row->addWidget(colouredLabel(item.text, 13, item.done ? theme.inkSecondary : theme.inkMuted, line),
                                   1);
                    // The mark is only painted, so the accessible name says in words whether the
                    // item is done.
                    line->setAccessibleName(item.text +
                                            (item.done ? QStringLiteral(", fait") : QStringLiteral(", à faire")));
                    column->addWidget(line);
                }
                // Two separate causes give the same notice: the step is locked by the night's
                // phase, or the engine reports the preparation as locked while the step is still
                // in progress.
                if (state.locked || m_ctl.preparationLocked()) {
                    auto* lock = new CompactLabel(m_look,
                                                  QStringLiteral("lock.fill"),
                                                  QStringLiteral("Lots et programme en lecture seule"),
                                                  12,
                                                  theme.inkMuted,
                                                  detail);
                    lock->setWrapping(true);
                    column->addWidget(lock);
                }
                break;
            case GameNightStep::play:
                // Built once in its row and refreshed in place: a widget shown before it has a parent would
                // become a window of its own for a moment at every draw.
                if (m_outline) {
                    m_outline->refresh();
                } else {
                    m_outline = new ProgramOutline(m_look, m_ctl, m_ui, row(step));
                }
                detail = m_outline;
                break;
            }
        } else if (step == GameNightStep::play) {
            // The row drops its detail.
            m_outline = nullptr;
        }
        // A null detail makes the row drop the one it held. For the play row, m_outline was
        // cleared just before, so it never points to a dropped outline; while play stays
        // displayed, the row is given the same outline again and keeps it.
        row(step)->show(state, detail);
    }

    const GameNightStep shown = m_navigator.step();
    const bool miniature = (shown == GameNightStep::play || shown == GameNightStep::end) && !m_navigator.consulted();
    // Built the first time it is needed, then only hidden and shown. If the maker gives null,
    // nothing is added and the next refresh that needs a miniature asks again.
    if (miniature && !m_miniature && m_makeMiniature) {
        m_miniature = m_makeMiniature();
        if (m_miniature) {
            m_miniatureSlot->addWidget(m_miniature);
        }
    }
    if (m_miniature) {
        m_miniature->setVisible(miniature);
    }
    // This label is never rebuilt, so its colour has to be set again at each refresh to follow the
    // theme.
    QPalette palette = m_version->palette();
    palette.setColor(QPalette::WindowText, theme.inkMuted);
    m_version->setPalette(palette);
    QPalette surface = m_scroll->palette();
    surface.setColor(QPalette::Window, theme.surface);
    surface.setColor(QPalette::Base, theme.surface);
    m_scroll->setPalette(surface);
    m_scroll->widget()->setPalette(surface);
    m_scroll->widget()->setAutoFillBackground(true);
    update();
}

// The background is painted from the current theme, which is why refresh() ends with update(): a
// new theme alone would leave the old surface around the rows.
void StepsColumn::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), m_look.theme().surface);
}
