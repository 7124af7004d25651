/*
 * Builds and refreshes the page of step 4. The constructor makes only the header; the first resize
 * event picks an arrangement from the width, and arrange() then builds a table and a sidebar to
 * match, replacing both whenever the width crosses the limit. Controller revisions lead, through a
 * queued call, to refresh(), which looks the loto up by its identifier and rewrites the title, the
 * summary and the table's rows. The sidebar gets the same services and identifier and is not
 * touched by refresh().
 */
#include "views/end/EndStepView.h"

#include "app/StepLabels.h"
#include "engine/GameNightController.h"
#include "model/Claim.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/Target.h"
#include "views/end/EndSidebar.h"
#include "views/end/Palmares.h"
#include "views/end/PalmaresTable.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/settings/ThemedLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
constexpr int sidePadding = 40;
constexpr int topPadding = 28;
constexpr int sideBySideFrom = 760;
constexpr int wideSidebarFrom = 1060;
constexpr int narrowListHeight = 420;

QString counted(qint64 count, const QString& singular, const QString& plural)
{
    // French keeps the singular below two: 0 gives "0 jeu joué", 1 gives "1 jeu joué" and 2 gives
    // "2 jeux joués".
    return QString::number(count) + u' ' + (count < 2 ? singular : plural);
}
} // namespace

QString endSummary(const GameNight& night)
{
    // A validated claim counts as a winner, a cancelled one as a consolation, and a claim in
    // another state adds to neither.
    qint64 played = 0;
    qint64 winners = 0;
    qint64 consolations = 0;
    for (const Game* game : night.games()) {
        played += game->statusRaw() == QLatin1String("finished") ? 1 : 0;
        for (const Target* target : game->targets()) {
            for (const Claim* claim : target->claims()) {
                winners += claim->statusRaw() == QLatin1String("validated") ? 1 : 0;
                consolations += claim->statusRaw() == QLatin1String("cancelled") ? 1 : 0;
            }
        }
    }
    QStringList parts;
    // The closing time needs both the closed status and an end date; when one is lacking, the line
    // starts with the games played.
    if (night.status() == GameNightStatus::closed) {
        if (const std::optional<QDateTime> end = lotoEndDate(night)) {
            parts.append(QStringLiteral("Clôturée à ") + frenchTwoDigitTime(*end));
        }
    }
    parts.append(counted(played, QStringLiteral("jeu joué"), QStringLiteral("jeux joués")));
    parts.append(counted(winners, QStringLiteral("gagnant"), QStringLiteral("gagnants")));
    // Left out at zero, unlike the two counts above. With no game finished, one validated claim
    // and two cancelled ones, an open loto reads "0 jeu joué · 1 gagnant · 2 lots de consolation à
    // remettre".
    if (consolations > 0) {
        parts.append(QString::number(consolations) +
                     (consolations == 1 ? QStringLiteral(" lot") : QStringLiteral(" lots")) +
                     QStringLiteral(" de consolation à remettre"));
    }
    return parts.join(QStringLiteral(" · "));
}

EndStepView::EndStepView(const EndStepServices& services, GameNight& night, bool consultation, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , m_nightId(night.id())
    , m_consultation(consultation)
{
    setObjectName(QStringLiteral("endStepView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(sidePadding, topPadding, sidePadding, topPadding);
    column->setSpacing(20);
    column->addWidget(buildHeader());
    // The list and the sidebar come with the first size the page is given.
    column->addStretch(1);
    connect(&services.ctl, &GameNightController::revisionChanged, this, [this] {
        // A burst of revisions before the event loop runs again ends in one refresh: the first
        // sets the flag, the others find it set. The flag drops before refresh(), so a revision
        // raised during it queues a new one. With this page as the timer's context, nothing runs
        // after its destruction.
        if (!m_refreshQueued) {
            m_refreshQueued = true;
            QTimer::singleShot(0, this, [this] {
                m_refreshQueued = false;
                refresh();
            });
        }
    });
    connect(&services.look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
    refresh();
}

EndStepView::Arrangement EndStepView::arrangementFor(int offeredWidth)
{
    // The limit itself counts as wide: 760 gives sideBySide, 759 gives scrolling.
    return offeredWidth >= sideBySideFrom ? Arrangement::sideBySide : Arrangement::scrolling;
}

int EndStepView::sidebarWidthFor(int offeredWidth)
{
    return offeredWidth >= wideSidebarFrom ? 380 : 320;
}

QString EndStepView::title() const
{
    return m_title->text();
}

QWidget* EndStepView::buildHeader()
{
    AdminThemed& look = m_services.look;
    auto* header = new QWidget;
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    if (m_consultation) {
        QFont small = adminFont(12, AdminWeight::bold);
        small.setLetterSpacing(QFont::AbsoluteSpacing, 1);
        auto* mark = new ThemedLabel(look, QStringLiteral("CONSULTATION"), small, &AdminTheme::primary);
        mark->setObjectName(QStringLiteral("consultationLabel"));
        column->addWidget(mark);
    }
    m_title = new ThemedLabel(look, QString(), adminFont(30, AdminWeight::heavy), &AdminTheme::ink);
    m_title->setObjectName(QStringLiteral("endTitleLabel"));
    m_title->setAccessibleDescription(QStringLiteral("heading"));
    m_title->setWordWrap(true);
    column->addWidget(m_title);
    m_summary = new ThemedLabel(look, QString(), adminFont(14), &AdminTheme::inkMuted);
    m_summary->setObjectName(QStringLiteral("endSummaryLabel"));
    m_summary->setWordWrap(true);
    column->addWidget(m_summary);
    return header;
}

GameNight* EndStepView::night() const
{
    return storedNight(m_services.ctl, m_nightId);
}

void EndStepView::refresh()
{
    const GameNight* shown = night();
    if (!shown) {
        return;
    }
    if (m_consultation) {
        m_title->setText(shown->title());
    } else {
        m_title->setText(shown->status() == GameNightStatus::closed ? QStringLiteral("Le loto est terminé")
                                                                    : QStringLiteral("Le loto n’est pas terminé"));
    }
    m_summary->setText(endSummary(*shown));
    // Null until the first arrange(), so the call from the constructor stops at the header.
    if (m_table) {
        m_table->setRows(palmaresRows(*shown));
    }
}

void EndStepView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The width offered leaves out both side margins: a page of 840 px offers 840 - 80 = 760, just
    // enough for two columns.
    arrange(width() - 2 * sidePadding);
}

void EndStepView::arrange(int offeredWidth)
{
    const Arrangement wanted = arrangementFor(offeredWidth);
    // m_arrangement starts as sideBySide, so m_arranged is what lets the first call through to
    // build. Within one arrangement the widgets stay and only the sidebar's width may change,
    // between 320 and 380; in the scrolling one it follows the column.
    if (m_arranged && wanted == m_arrangement) {
        if (wanted == Arrangement::sideBySide && m_sidebar) {
            m_sidebar->setFixedWidth(sidebarWidthFor(offeredWidth));
        }
        return;
    }
    m_arranged = true;
    m_arrangement = wanted;
    auto* column = static_cast<QVBoxLayout*>(layout());
    if (m_area) {
        // The resize may come from a handler of the old sidebar: it goes once this event is over.
        column->removeWidget(m_area);
        m_area->hide();
        m_area->deleteLater();
    }
    m_area = wanted == Arrangement::sideBySide ? buildSideBySide(offeredWidth) : buildScrolling();
    // Below the header, in place of the stretch that held the room until now.
    column->insertWidget(1, m_area, 1);
    // The header sits at index 0 and the new area at 1, so the constructor's stretch is now at 2.
    // It is there only the first time; takeAt() hands the item over, and the caller must delete
    // it.
    if (QLayoutItem* stretch = column->itemAt(2); stretch && stretch->spacerItem()) {
        delete column->takeAt(2);
    }
    // The new table starts without rows and gets them here.
    refresh();
    // The page may already be visible, and a child that joins a visible parent is not shown at
    // once by itself.
    m_area->show();
}

QWidget* EndStepView::buildSideBySide(int offeredWidth)
{
    // Has no parent yet: arrange() inserts it in the page's layout, which then gives it one.
    auto* area = new QWidget;
    area->setObjectName(QStringLiteral("sideBySideArea"));
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(24);
    m_table = new PalmaresTable(m_services.look);
    row->addWidget(m_table, 1);
    m_sidebar = new EndSidebar(m_services, m_nightId, m_consultation);
    m_sidebar->setFixedWidth(sidebarWidthFor(offeredWidth));
    row->addWidget(m_sidebar, 0);
    return area;
}

QWidget* EndStepView::buildScrolling()
{
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("scrollingArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(24);
    m_table = new PalmaresTable(m_services.look);
    // Inside a scrolling column nothing bounds the list's height, so it gets a fixed one and
    // scrolls its own rows within it.
    m_table->setFixedHeight(narrowListHeight);
    column->addWidget(m_table);
    m_sidebar = new EndSidebar(m_services, m_nightId, m_consultation);
    column->addWidget(m_sidebar);
    column->addStretch(1);
    scroll->setWidget(content);
    // The scroll area fills its widget by default; the page's background shows through.
    content->setAutoFillBackground(false);
    return scroll;
}

void EndStepView::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), m_services.look.theme().background);
}
