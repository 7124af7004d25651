/*
 * Shows the current game's draw goals as a row of pills joined by short connectors. pills() turns
 * the engine's state into words, in a full and a compact form; Row measures and paints them, and
 * answers for tooltips and accessibility. TargetTrail measures both forms against its width and
 * picks full, compact, or compact inside a scroll area without bars. A refresh rebuilds the pills,
 * whereas a resize only chooses the form again. Row keeps pointers to the targets between
 * refreshes, so refresh() must run before the next paint once a target has been removed.
 */
#include "views/play/TargetTrail.h"

#include "engine/GameNightController.h"
#include "hall/Symbols.h"
#include "model/Claim.h"
#include "model/Game.h"
#include "model/Target.h"
#include "model/Vocabularies.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/play/PaintedElements.h"
#include "views/play/PlayTexts.h"

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolTip>

namespace
{
constexpr double pillHeight = 40;
constexpr double pillPadding = 14;
constexpr double partGap = 8;
// Two neighbouring pills stand 32 apart: a gap of 8, the connector of 16 and another gap of 8.
// Measuring, painting and hit testing all add this same sum.
constexpr double connectorWidth = 16;

QString counted(qint64 count)
{
    // French keeps the singular for 0 and 1. The second placeholder occurs twice and both are
    // filled: 1 gives "(1 numéro tiré)", 12 gives "(12 numéros tirés)".
    const QString plural = count >= 2 ? QStringLiteral("s") : QString();
    return QStringLiteral(" (%1 numéro%2 tiré%2)").arg(count).arg(plural);
}

QString stateWords(const Target& target, bool active)
{
    switch (target.status()) {
    case TargetStatus::toPlay:
        // A goal can be the active one before its status has left toPlay, and it then reads as
        // under way.
        return active ? QStringLiteral("en cours") : QStringLiteral("à venir");
    case TargetStatus::inProgress:
        return QStringLiteral("en cours");
    case TargetStatus::verifying:
        return QStringLiteral("vérification");
    case TargetStatus::wonOpen:
    case TargetStatus::closed:
        // Both statuses count as won only with a validated claim. pills() compares against the
        // exact word "gagnée" to decide whether to add the winners, so a change of wording here
        // must be made there as well.
        return target.validatedClaims().empty() ? QStringLiteral("clôturée") : QStringLiteral("gagnée");
    case TargetStatus::skipped:
        return QStringLiteral("sans gagnant");
    }
    return QString();
}

struct PillLook
{
    QColor fill;
    QColor text;
    enum class Outline
    {
        none,
        dashed,
        solid
    } outline = Outline::none;
};

PillLook pillLook(const TargetTrail::PillInfo& pill, const AdminTheme& theme)
{
    // Being active outweighs the status, so an active goal still marked toPlay gets the solid fill
    // and not the dashed outline.
    if (pill.active) {
        return {theme.primary, theme.onAccent, PillLook::Outline::none};
    }
    if (pill.target->status() == TargetStatus::toPlay) {
        return {Qt::transparent, theme.inkMuted, PillLook::Outline::dashed};
    }
    return {theme.surface, theme.inkSecondary, PillLook::Outline::solid};
}

struct PillIcon
{
    QString symbol; // empty: the ball dot when active, else nothing
    double size = 0;
    QColor colour;
};

std::optional<PillIcon> pillIcon(const TargetTrail::PillInfo& pill, const AdminTheme& theme, const QColor& text)
{
    const TargetStatus status = pill.target->status();
    const bool won = !pill.target->validatedClaims().empty();
    // The order of these tests matters: verification, a win, closure and skipping each have a
    // symbol that replaces the dot of an active pill. A wonOpen goal without a validated claim
    // falls through to the dot, or to no icon if it is not active.
    if (status == TargetStatus::verifying) {
        return PillIcon{QStringLiteral("pause.fill"), 10, pill.active ? theme.ball : theme.announce};
    }
    if (status == TargetStatus::closed || (status == TargetStatus::wonOpen && won)) {
        return PillIcon{QStringLiteral("checkmark"), 12, pill.active ? theme.onAccent : theme.primary};
    }
    if (status == TargetStatus::skipped) {
        return PillIcon{QStringLiteral("forward.end"), 11, text};
    }
    if (pill.active) {
        // The empty symbol tells paintPill() to draw a plain disc of this size.
        return PillIcon{QString(), 10, theme.ball};
    }
    return std::nullopt;
}

// "Tirage 1 ligne, en cours": the kind as written, then the words the pill shows.
QString pillName(const TargetTrail::PillInfo& pill, bool compact)
{
    return QStringLiteral("Tirage %1, %2")
        .arg(label(pill.target->kind()),
             pill.active ? QStringLiteral("en cours") : (compact ? pill.compactDetail : pill.detail));
}

QString pillTooltip(const TargetTrail::PillInfo& pill)
{
    if (pill.active) {
        return QStringLiteral("Tirage en cours");
    }
    return isClosed(pill.target->status()) ? QStringLiteral("Tirage clôturé") : QStringLiteral("Tirage à venir");
}

QFont kindFont()
{
    return adminFont(13, AdminWeight::bold);
}

QFont detailFont()
{
    return adminFont(13);
}
} // namespace

// The row of pills, painted at its natural width for the words it is given.
class TargetTrail::Row final : public QWidget, public PaintedElements
{
public:
    explicit Row(AdminThemed& look)
        : m_look(look)
    {
        setObjectName(QStringLiteral("trailRow"));
        PaintedElements::installAccessibility();
    }

    // Each pill is an element of its own, read with the words it shows.
    int paintedElementCount() const override { return static_cast<int>(m_pills.size()); }
    PaintedElement paintedElement(int index) const override
    {
        // Adds up the pills before this one with the same widths and gaps as paintEvent(), so the
        // accessible box lies over the painted pill. If the first is 100 wide, the second starts
        // at 100 + 16 + 2 × 8 = 132. The index must be below paintedElementCount().
        double left = 0;
        for (int i = 0; i < index; ++i) {
            left += pillWidth(m_pills[static_cast<std::size_t>(i)], m_compact) + connectorWidth + 2 * partGap;
        }
        const PillInfo& pill = m_pills[static_cast<std::size_t>(index)];
        const QRectF box(left, 0, pillWidth(pill, m_compact), pillHeight);
        return {box.toAlignedRect(), pillName(pill, m_compact), pillTooltip(pill), QAccessible::StaticText, {}};
    }

    void setPills(std::vector<PillInfo> pills, bool compact)
    {
        // The list is taken by value, so arrange() can hand the row its own pills: they are copied
        // before this assignment replaces them.
        m_pills = std::move(pills);
        m_compact = compact;
        // The scroll area does not resize the row, so the row sets its own size here. Rounding up
        // keeps the last pill from losing a fraction of a pixel.
        setFixedSize(qCeil(naturalWidth(compact)), static_cast<int>(pillHeight));
        update();
    }

    double naturalWidth(bool compact) const
    {
        // The form is a parameter and not read from m_compact, which lets arrange() measure both
        // forms without switching the row. Three pills add two gaps, 64 in all, and no pills give
        // 0.
        double width = 0;
        for (std::size_t i = 0; i < m_pills.size(); ++i) {
            width += pillWidth(m_pills[i], compact) + (i > 0 ? connectorWidth + 2 * partGap : 0);
        }
        return width;
    }

    const std::vector<PillInfo>& pills() const { return m_pills; }

    // The pill under a point of the row, if any.
    const PillInfo* pillAt(double x) const
    {
        double left = 0;
        for (std::size_t i = 0; i < m_pills.size(); ++i) {
            if (i > 0) {
                left += connectorWidth + 2 * partGap;
            }
            const double width = pillWidth(m_pills[i], m_compact);
            // The left edge belongs to the pill and the right edge does not. A point on a
            // connector or in a gap matches no pill and gives null, which hides the tooltip.
            if (x >= left && x < left + width) {
                return &m_pills[i];
            }
            left += width;
        }
        return nullptr;
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip) {
            return QWidget::event(event);
        }
        auto* help = static_cast<QHelpEvent*>(event);
        if (const PillInfo* pill = pillAt(help->pos().x())) {
            QToolTip::showText(help->globalPos(), pillTooltip(*pill), this);
        } else {
            QToolTip::hideText();
        }
        return true;
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        double x = 0;
        for (std::size_t i = 0; i < m_pills.size(); ++i) {
            if (i > 0) {
                x += partGap;
                // The connector is 2 high and centred on the pill: from 19 to 21 in a height of
                // 40.
                painter.fillRect(QRectF(x, pillHeight / 2 - 1, connectorWidth, 2), m_look.theme().borderStrong);
                x += connectorWidth + partGap;
            }
            x += paintPill(painter, m_pills[i], x);
        }
    }

private:
    double iconWidth(const PillInfo& pill) const
    {
        // Only the size is used here, so an invalid colour will do for the text.
        const auto icon = pillIcon(pill, m_look.theme(), QColor());
        return icon ? icon->size + partGap : 0;
    }

    QString kindText(const PillInfo& pill) const { return label(pill.target->kind()).toUpper(); }

    double pillWidth(const PillInfo& pill, bool compact) const
    {
        const QString detail = compact ? pill.compactDetail : pill.detail;
        // Everything paintPill() lays out, from left to right: padding, icon with its gap, kind,
        // gap, detail, padding, and 1 to spare. With a checkmark, a kind 100 wide and a detail 50
        // wide, that is 28 + 20 + 100 + 8 + 50 + 1 = 207. A change to either method needs the same
        // change in the other, or the text no longer fits its pill.
        return 2 * pillPadding + iconWidth(pill) + QFontMetricsF(kindFont()).horizontalAdvance(kindText(pill)) +
               partGap + QFontMetricsF(detailFont()).horizontalAdvance(detail) + 1;
    }

    double paintPill(QPainter& painter, const PillInfo& pill, double x) const
    {
        const AdminTheme& theme = m_look.theme();
        const PillLook look = pillLook(pill, theme);
        const double width = pillWidth(pill, m_compact);
        const QRectF box(x, 0, width, pillHeight);
        QPainterPath capsule;
        // A radius of half the height turns both ends into half circles.
        capsule.addRoundedRect(box, pillHeight / 2, pillHeight / 2);
        painter.fillPath(capsule, look.fill);
        if (look.outline != PillLook::Outline::none) {
            const double line = look.outline == PillLook::Outline::dashed ? 1.5 : 1;
            QPen pen(look.outline == PillLook::Outline::dashed ? theme.inactive : theme.border, line);
            if (look.outline == PillLook::Outline::dashed) {
                // Qt counts dash lengths in pen widths, so dividing by the line width gives dashes
                // of 5 and gaps of 4 in the painter's own units.
                pen.setDashPattern({5 / line, 4 / line});
            }
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            // A stroke is centred on its path, so the outline moves in by half its width to stay
            // inside the box. The dashed line of 1.5 moves in by 0.75 on each side, for a height
            // of 38.5.
            const QRectF inner = box.adjusted(line / 2, line / 2, -line / 2, -line / 2);
            painter.drawRoundedRect(inner, inner.height() / 2, inner.height() / 2);
        }
        double left = x + pillPadding;
        if (const auto icon = pillIcon(pill, theme, look.text)) {
            const QRectF iconBox(left, (pillHeight - icon->size) / 2, icon->size, icon->size);
            if (icon->symbol.isEmpty()) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(icon->colour);
                painter.drawEllipse(iconBox);
            } else {
                // The symbol gets a box 4 larger on each side and a font 2 larger than its nominal
                // size, but the text after it still advances by the nominal size, the one
                // iconWidth() measures.
                drawSymbol(painter, icon->symbol, iconBox.adjusted(-4, -4, 4, 4), icon->size + 2, icon->colour);
            }
            left += icon->size + partGap;
        }
        painter.setPen(look.text);
        painter.setFont(kindFont());
        const QString kind = kindText(pill);
        const double kindWidth = QFontMetricsF(kindFont()).horizontalAdvance(kind);
        painter.drawText(QRectF(left, 0, kindWidth + 1, pillHeight), Qt::AlignLeft | Qt::AlignVCenter, kind);
        left += kindWidth + partGap;
        painter.setFont(detailFont());
        painter.drawText(QRectF(left, 0, box.right() - left, pillHeight),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         m_compact ? pill.compactDetail : pill.detail);
        return width;
    }

    AdminThemed& m_look;
    std::vector<PillInfo> m_pills;
    bool m_compact = false;
};

TargetTrail::TargetTrail(AdminThemed& look, GameNightController& ctl, QWidget* parent)
    : QWidget(parent)
    , m_ctl(ctl)
    , m_scroll(new QScrollArea(this))
    , m_row(new Row(look))
{
    setObjectName(QStringLiteral("targetTrail"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(static_cast<int>(pillHeight));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(false);
    m_scroll->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setStyleSheet(QStringLiteral("background: transparent;"));
    // The row is made without a parent; the scroll area takes ownership of it here.
    m_scroll->setWidget(m_row);
    // A repaint is enough, as no pill's width depends on the theme's colours.
    connect(&look, &AdminThemed::themeChanged, m_row, qOverload<>(&QWidget::update));
    refresh();
}

std::vector<TargetTrail::PillInfo> TargetTrail::pills(const GameNightController& ctl)
{
    std::vector<PillInfo> result;
    const Game* game = ctl.currentGame();
    if (game == nullptr) {
        return result;
    }
    // Outside a game in progress no pill is highlighted, even if the game still has an active
    // target.
    const Target* active = game->status() == GameStatus::inProgress ? game->activeTarget() : nullptr;
    for (const Target* target : game->sortedTargets()) {
        const bool isActive = active != nullptr && target->id() == active->id();
        const QString words = stateWords(*target, isActive);
        PillInfo pill{target, isActive, words, words};
        // A goal that is still to come shows its words alone. The others add their count, after
        // the winners if there are some: "gagnée · Julie, table 4 (12 numéros tirés)" in full,
        // "gagnée (12)" when compact.
        if (!(target->status() == TargetStatus::toPlay && !isActive)) {
            const qint64 count = ctl.targetDrawCount(target);
            if (words == QStringLiteral("gagnée")) {
                QStringList winners;
                for (const Claim* claim : target->validatedClaims()) {
                    winners.append(claimWinnerLabel(*claim));
                }
                pill.detail += QStringLiteral(" · ") + winners.join(QStringLiteral(" ; "));
            }
            pill.detail += counted(count);
            pill.compactDetail += QStringLiteral(" (%1)").arg(count);
        }
        result.push_back(pill);
    }
    return result;
}

void TargetTrail::refresh()
{
    // The new pills start in the form used so far; arrange() then corrects it if their widths call
    // for another.
    m_row->setPills(pills(m_ctl), m_arrangement != Arrangement::full);
    arrange();
}

double TargetTrail::naturalWidth(bool compact) const
{
    return m_row->naturalWidth(compact);
}

QSize TargetTrail::sizeHint() const
{
    // Asks for the width of the full form whichever one is shown, so a layout with room to give
    // can bring the full words back.
    return {qCeil(m_row->naturalWidth(false)), static_cast<int>(pillHeight)};
}

void TargetTrail::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void TargetTrail::arrange()
{
    // Half a pixel of tolerance, because the natural widths are fractional and the widget's is
    // whole. With 400 on offer, a trail of 500 in full and 300 compact becomes compact; one of 450
    // compact scrolls.
    const double offered = width() + 0.5;
    const Arrangement chosen = m_row->naturalWidth(false) <= offered  ? Arrangement::full
                               : m_row->naturalWidth(true) <= offered ? Arrangement::compact
                                                                      : Arrangement::scrolling;
    const bool changed = chosen != m_arrangement;
    m_arrangement = chosen;
    if (changed) {
        // Scrolling uses the compact words too, so only the full arrangement passes false.
        m_row->setPills(m_row->pills(), chosen != Arrangement::full);
    }
}
