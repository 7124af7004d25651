/*
 * Shows the goals of a game other than the active one as a row of equal cards. Records are first
 * reduced to plain summaries, the summaries are laid out into fitted texts and rectangles, and
 * painting needs only those layouts and the theme. The layouts are kept until the summaries, the
 * unit or the size change, so the texts are not fitted again for an unchanged row.
 */
#include "hall/OtherTargets.h"

#include "hall/HallPaint.h"
#include "hall/HallScale.h"
#include "hall/HallTheme.h"
#include "model/Claim.h"
#include "model/Game.h"
#include "model/Prize.h"
#include "model/Target.h"

#include <QPainter>

#include <algorithm>

namespace
{
// Applies to the whole card of a closed goal, its background included.
constexpr double closedOpacity = 0.75;

QString stateWordOf(TargetStatus status)
{
    // A goal won but still open reads the same as a closed one; only the opacity can set them
    // apart. There is no default case, so a compiler that checks switches can point out a status
    // added later.
    switch (status) {
    case TargetStatus::toPlay:
        return QStringLiteral("à venir");
    case TargetStatus::inProgress:
        return QStringLiteral("en cours");
    case TargetStatus::verifying:
        return QStringLiteral("vérification");
    case TargetStatus::wonOpen:
    case TargetStatus::closed:
        return QStringLiteral("gagnée");
    case TargetStatus::skipped:
        // The recap's word for a goal passed without a winner.
        return QStringLiteral("passée");
    }
    // Reached only by a value outside the listed statuses; the badge is then empty.
    return {};
}

// Arranges one card in two lines: the kind with its state badge on the right, then the winners or
// the prizes. The badge is measured first, because the kind gets only the width it leaves.
TargetSummaryLayout layoutCard(const TargetSummaryState& target, double u, const QRectF& card)
{
    TargetSummaryLayout layout;
    layout.card = card;
    layout.cornerRadius = 14 * u;
    layout.opacity = target.closed ? closedOpacity : 1;
    const QRectF inner = card.adjusted(18 * u, 10 * u, -18 * u, -10 * u);
    const double innerWidth = atLeast(0, inner.width());
    const double innerHeight = atLeast(0, inner.height());

    // The huge width means the card's width does not limit the badge's text; only the height does.
    layout.badge =
        fitText(target.stateWord.toUpper(), {hallFontSize(20, u), HallWeight::heavy, 1, 1}, {1e6, innerHeight});
    // Leaves 10u on the left and right of the word and 3u above and below it for the outline.
    const QSizeF badgeSize(layout.badge.width + 20 * u, layout.badge.height() + 6 * u);
    // With u = 1, a card 400 wide has 364 inside; a badge 100 wide and the gap of 10 leave 254 for
    // the kind.
    layout.kind = fitText(target.kindLabel.toUpper(),
                          {hallFontSize(26, u), HallWeight::black, 1, 0.6},
                          {atLeast(0, innerWidth - badgeSize.width() - 10 * u), innerHeight});
    // The taller of the two sets the line's height, and the other is centred against it.
    const double firstHeight = std::max(layout.kind.height(), badgeSize.height());
    layout.kindRect = QRectF(inner.left(), inner.top(), innerWidth, firstHeight);
    layout.badgeRect = QRectF(
        QPointF(inner.right() - badgeSize.width(), inner.top() + (firstHeight - badgeSize.height()) / 2), badgeSize);
    layout.badgeLine = 2 * u;

    // What remains under the first line: with u = 1, an inner height of 100 and a first line of 36
    // leave 60.
    const QSizeF secondBox(innerWidth, atLeast(0, innerHeight - firstHeight - 4 * u));
    // Winners take the place of the prizes. The choice is stored because painting no longer has
    // the summary and picks the text colour from it.
    layout.secondIsWinners = !target.winners.isEmpty();
    if (layout.secondIsWinners) {
        layout.second = fitText(
            target.winners.join(QStringLiteral(", ")), {hallFontSize(22, u), HallWeight::heavy, 1, 0.6}, secondBox);
    } else {
        const QString prizes = target.prizeLines.isEmpty() ? QStringLiteral("Lot à préciser")
                                                           : target.prizeLines.join(QStringLiteral(" · "));
        layout.second = fitText(prizes, {hallFontSize(22, u), HallWeight::semibold, 2, 0.6}, secondBox);
    }
    layout.secondRect = QRectF(inner.left(), inner.top() + firstHeight + 4 * u, innerWidth, secondBox.height());
    return layout;
}
} // namespace

TargetSummaryState TargetSummaryState::of(const Target& target)
{
    TargetSummaryState state;
    state.kindLabel = label(target.kind());
    state.stateWord = stateWordOf(target.status());
    // Kept apart from the state word, which is the same for wonOpen and closed and so cannot tell
    // them apart.
    state.closed = isClosed(target.status());
    for (const Claim* claim : target.validatedClaims()) {
        state.winners << claim->shortWinnerLabel();
    }
    for (const Prize* prize : target.sortedPrizes()) {
        state.prizeLines << prize->summaryLine();
    }
    return state;
}

std::vector<TargetSummaryState> otherTargetsState(const Game* game, const Target* active)
{
    std::vector<TargetSummaryState> others;
    if (!game) {
        return others;
    }
    for (const Target* target : game->sortedTargets()) {
        // Goals are compared by id, not by address. Without an active goal, the whole list is kept
        // in its sorted order.
        if (!active || target->id() != active->id()) {
            others.push_back(TargetSummaryState::of(*target));
        }
    }
    return others;
}

std::vector<TargetSummaryLayout>
layoutOtherTargets(const std::vector<TargetSummaryState>& targets, double u, const QSizeF& size)
{
    std::vector<TargetSummaryLayout> cards;
    // Returning here also keeps the width below from being divided by zero.
    if (targets.empty()) {
        return cards;
    }
    const QSizeF sane = saneSize(size);
    const double spacing = 16 * u;
    const double n = static_cast<double>(targets.size());
    // The gaps are taken out before sharing: with u = 1, 1000 wide and three goals, (1000 - 32) /
    // 3 is about 322.7, and the last card ends at the right edge. Gaps wider than the row give
    // zero.
    const double width = atLeast(0, (sane.width() - (n - 1) * spacing) / n);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        cards.push_back(
            layoutCard(targets[i], u, QRectF(static_cast<double>(i) * (width + spacing), 0, width, sane.height())));
    }
    return cards;
}

const std::vector<TargetSummaryLayout>&
OtherTargetsLayouts::of(const std::vector<TargetSummaryState>& targets, double u, const QSizeF& size)
{
    // All three inputs of the layout are compared. The cards returned belong to this object and
    // are replaced by the next call that finds a difference.
    if (!m_targets || *m_targets != targets || m_u != u || m_size != size) {
        m_cards = layoutOtherTargets(targets, u, size);
        m_targets = targets;
        m_u = u;
        m_size = size;
    }
    return m_cards;
}

void paintOtherTargets(QPainter& painter,
                       const std::vector<TargetSummaryLayout>& cards,
                       const HallTheme& theme,
                       HallTextImages* images)
{
    for (const TargetSummaryLayout& card : cards) {
        painter.save();
        // Multiplied so that a fade by the caller is kept: 0.5 outside gives 0.375 for a closed
        // card. The restore at the end stops it from building up from card to card.
        painter.setOpacity(painter.opacity() * card.opacity);
        // Cuts a badge or text that is larger than a narrow card, so it does not reach the
        // neighbouring one.
        painter.setClipRect(card.card);
        fillRounded(painter, card.card, card.cornerRadius, theme.cardBackground);
        painter.setPen(theme.text);
        drawFittedText(painter, card.kind, card.kindRect, Qt::AlignLeft | Qt::AlignVCenter, images);
        strokeRoundedInside(painter, card.badgeRect, capsuleRadius(card.badgeRect), theme.border, card.badgeLine);
        painter.setPen(theme.text);
        drawFittedText(painter, card.badge, card.badgeRect, Qt::AlignCenter, images);
        // Winners stand out in the main colour; prizes, or the text in their place, use the
        // secondary one.
        painter.setPen(card.secondIsWinners ? theme.text : theme.secondaryText);
        drawFittedText(painter, card.second, card.secondRect, Qt::AlignLeft | Qt::AlignTop, images);
        painter.restore();
    }
}
