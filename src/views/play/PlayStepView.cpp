/*
 * Builds the page once, then keeps it current by reading the whole state again in refresh().
 * Signals from the engine and the interface go through m_refresh, which calls refresh() later,
 * while the constructor calls it directly so that the page starts filled. A refresh passes through
 * the header, the banner, the controls and the grid, then sets the dimming. Only the banner is
 * created and destroyed along the way; the other widgets live as long as the page.
 */
#include "views/play/PlayStepView.h"

#include "app/Interface.h"
#include "engine/GameNightController.h"
#include "model/Draw.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/look/CoalescedRefresh.h"
#include "views/play/GridLegend.h"
#include "views/play/IntermissionBanner.h"
#include "views/play/PlayControls.h"
#include "views/play/PlayGrid.h"
#include "views/play/PlayHeader.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace
{
constexpr int controlsWidth = 420;
constexpr int legendGap = 10;

// The grid column below the counter: the grid at the largest 10-by-9 size that leaves room for the legend,
// and the legend right under it.
class GridArea final : public QWidget
{
public:
    // The grid and the legend arrive without a parent. Reparenting them here gives them an owner,
    // and resizeEvent() places them by hand since this widget has no layout.
    GridArea(PlayGrid& grid, GridLegend& legend, QWidget* parent)
        : QWidget(parent)
        , m_grid(grid)
        , m_legend(legend)
    {
        grid.setParent(this);
        legend.setParent(this);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        setMinimumSize(grid.minimumSizeHint() + QSize(0, legend.sizeHint().height() + legendGap));
    }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        const int legendHeight = m_legend.sizeHint().height();
        // Height left for the grid: 800 px with a legend of 20 offers 800 - 20 - 10 = 770. The
        // floor of 0 avoids a negative size when the area is shorter than the legend and its gap.
        const QSizeF offered(width(), std::max(0, height() - legendHeight - legendGap));
        QSizeF size = PlayGrid::gridSize(offered);
        // The grid's minimum wins over the space offered, so in a very small area the grid and the
        // legend may reach past the edge instead of shrinking further.
        size = size.expandedTo(m_grid.minimumSizeHint());
        m_grid.setGeometry(0, 0, qFloor(size.width()), qFloor(size.height()));
        m_legend.setGeometry(0, qFloor(size.height()) + legendGap, width(), legendHeight);
    }

private:
    PlayGrid& m_grid;
    GridLegend& m_legend;
};

} // namespace

// Members are initialised in the order the class declares them, and several depend on earlier
// ones: m_controls takes m_actions and m_now from the members because the parameters have already
// been moved from, and m_counter and m_dimming need m_gridColumn. Keep that order when adding a
// member.
PlayStepView::PlayStepView(AdminThemed& look,
                           GameNightController& ctl,
                           Interface& interface,
                           PlayActions actions,
                           std::function<QDateTime()> now,
                           QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_ctl(ctl)
    , m_interface(interface)
    , m_actions(std::move(actions))
    , m_now(std::move(now))
    , m_page(new QVBoxLayout(this))
    , m_header(new PlayHeader(look, ctl, this))
    , m_controls(new PlayControls(look, ctl, interface, m_actions, m_now))
    , m_gridColumn(new QWidget(this))
    , m_counter(new QLabel(m_gridColumn))
    , m_grid(new PlayGrid(look))
    , m_legend(new GridLegend(look))
    , m_dimming(new QGraphicsOpacityEffect(m_gridColumn))
    , m_refresh(new CoalescedRefresh([this] { refresh(); }, this))
{
    setObjectName(QStringLiteral("playStepView"));
    m_page->setContentsMargins(40, 24, 40, 16);
    m_page->setSpacing(18);
    m_page->addWidget(m_header);

    auto* main = new QHBoxLayout;
    main->setSpacing(28);
    m_page->addLayout(main, 1);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("playControlsScroll"));
    scroll->setFixedWidth(controlsWidth);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Under the strips of a rehearsal on a small window the column can be taller than the room: it scrolls
    // with the wheel or the touchpad, with no bar that would cut the cards' edge.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the controls follow the width of the scroll area, which is fixed, and grow in height
    // beyond it.
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(m_controls);
    // Must follow setWidget(), which turns automatic background filling on for the widget it
    // receives. With the viewport's filling off as well, the page's own background shows through.
    m_controls->setAutoFillBackground(false);
    main->addWidget(scroll);

    auto* column = new QVBoxLayout(m_gridColumn);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* counterRow = new QHBoxLayout;
    counterRow->setSpacing(6);
    counterRow->addStretch(1);
    auto* caption = new QLabel(QStringLiteral("SORTIS"), m_gridColumn);
    QFont captionFont = adminFont(11, AdminWeight::bold);
    captionFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.7);
    caption->setFont(captionFont);
    m_counter->setObjectName(QStringLiteral("drawnCounter"));
    m_counter->setFont(adminFont(20, AdminWeight::heavy));
    // Aligned on the baseline so that the small caption and the larger counter stand on the same
    // line of text.
    counterRow->addWidget(caption, 0, Qt::AlignBaseline);
    counterRow->addWidget(m_counter, 0, Qt::AlignBaseline);
    column->addLayout(counterRow);
    column->addWidget(new GridArea(*m_grid, *m_legend, m_gridColumn), 1);
    // The effect covers the column with all its children, so counter, grid and legend fade
    // together. The column takes ownership of it.
    m_gridColumn->setGraphicsEffect(m_dimming);
    main->addWidget(m_gridColumn, 1);

    // The labels hold their colours and must be given new ones; the background is read from the
    // theme in paintEvent(), so a repaint is enough for it.
    auto colour = [this, caption] {
        setForeground(*caption, m_look.theme().inkMuted);
        setForeground(*m_counter, m_look.theme().ink);
        update();
    };
    colour();
    connect(&m_look, &AdminThemed::themeChanged, this, colour);

    connect(&m_ctl, &GameNightController::revisionChanged, m_refresh, &CoalescedRefresh::schedule);
    connect(&m_ctl, &GameNightController::nightChanged, m_refresh, &CoalescedRefresh::schedule);
    connect(&m_ctl, &GameNightController::preparationLockedChanged, m_refresh, &CoalescedRefresh::schedule);
    // The braces deduce a single type, so all the signals listed must have the same signature; one
    // with other parameters needs its own connect.
    for (auto changed : {&Interface::manualDrawChanged,
                         &Interface::autoDrawOnChanged,
                         &Interface::nextAutoDrawAtChanged,
                         &Interface::presenterModeChanged}) {
        connect(&m_interface, changed, m_refresh, &CoalescedRefresh::schedule);
    }
    refresh();
}

bool PlayStepView::inIntermission() const
{
    // A closed night does not count as being in intermission, even if its intermission flag is
    // still set. Both the banner and the dimming rely on this answer.
    const GameNight* night = m_ctl.night();
    return night != nullptr && night->status() != GameNightStatus::closed && night->inIntermission();
}

IntermissionBanner* PlayStepView::banner() const
{
    return m_banner;
}

double PlayStepView::gridColumnOpacity() const
{
    // The effect keeps its 0.35 while disabled, so the value alone would not tell what is on
    // screen.
    return m_dimming->isEnabled() ? m_dimming->opacity() : 1.0;
}

void PlayStepView::refresh()
{
    m_header->refresh();
    refreshBanner();
    m_controls->refresh();
    refreshGrid();
    // The opacity stays the same in every state; enabling the effect is what makes the dimming
    // appear or go.
    m_dimming->setOpacity(0.35);
    m_dimming->setEnabled(inIntermission());
}

void PlayStepView::refreshBanner()
{
    const bool shows = inIntermission();
    if (shows && m_banner == nullptr) {
        // Made anew for each intermission: its participants field is filled as it appears.
        m_banner = new IntermissionBanner(m_look, m_ctl, m_interface, m_actions.toggleIntermission, m_now, this);
        // Index 1 is the place between the header, at 0, and the row of columns.
        m_page->insertWidget(1, m_banner);
        m_banner->show();
    } else if (!shows && m_banner != nullptr) {
        m_banner->hide();
        // Deletion waits for the event loop, so a banner whose own click led here is not destroyed
        // while its handler runs. The pointer is cleared at once, and an intermission starting
        // before the deletion gets a new banner.
        m_banner->deleteLater();
        m_banner = nullptr;
    } else if (m_banner != nullptr) {
        m_banner->refresh();
    }
}

void PlayStepView::refreshGrid()
{
    GridData data;
    data.drawn = m_ctl.drawnNumbers();
    // When the bowl refills, the latest number is sought only among the draws in play: if there
    // are none, no ball is marked, and the code does not fall back on lastDraw().
    if (m_ctl.bowlRefills()) {
        const std::vector<Draw*> inPlay = m_ctl.drawsInPlay();
        if (!inPlay.empty()) {
            data.latest = inPlay.back()->value();
        }
    } else if (const Draw* last = m_ctl.lastDraw()) {
        data.latest = last->value();
    }
    const Game* game = m_ctl.currentGame();
    if (game != nullptr) {
        // Maps a drawn number to the position of its goal, which is looked up in targetLabels;
        // both must come from the same game.
        data.targetOf = game->tirageByNumber();
    }
    data.targetLabels = targetLabels(game);
    m_counter->setText(QStringLiteral("%1 / 90").arg(static_cast<qint64>(data.drawn.size())));
    m_counter->setAccessibleName(QStringLiteral("SORTIS ") + m_counter->text());
    // The counter and the legend must read data before setData() below, which moves it away.
    m_legend->setTargetLabels(data.targetLabels);

    const GameNight* night = m_ctl.night();
    // Four conditions must hold: manual drawing is on, a night exists, it is not closed and
    // nothing blocks a draw. The null test comes before the status is read.
    const bool pickable = m_interface.manualDraw() && night != nullptr && night->status() != GameNightStatus::closed &&
                          !m_ctl.drawBlocker().has_value();
    // Left empty when picking is not allowed, which is how the grid learns that its cells are not
    // buttons. Each refresh hands it over again, so the permission follows the state.
    PlayGrid::PickAction pick;
    if (pickable && m_actions.drawPickedNumber) {
        pick = m_actions.drawPickedNumber;
    }
    m_grid->setData(std::move(data), std::move(pick));
}

void PlayStepView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_look.theme().background);
}
