/*
 * Works out and paints the banner of a goal in three steps. TargetBannerState::of() copies the
 * kind and status out of the goal, layoutTargetBanner() turns them into a tone, fitted texts and
 * rectangles for a given size, and paintTargetBanner() draws from that layout. The layout holds
 * the tone and not the colours, which are looked up while painting, so a change of theme alone
 * needs no new layout.
 */
#include "hall/TargetBanner.h"

#include "hall/HallPaint.h"
#include "hall/HallScale.h"
#include "hall/HallTheme.h"
#include "hall/Symbols.h"
#include "model/Target.h"

#include <QPainter>

#include <algorithm>

namespace
{
struct ToneColours
{
    QColor fill;
    QColor text;
};

ToneColours coloursOf(BannerTone tone, const HallTheme& theme)
{
    switch (tone) {
    case BannerTone::verifying:
        return {theme.warningBackground, theme.warningText};
    case BannerTone::won:
        return {theme.winBackground, theme.winText};
    case BannerTone::running:
        break;
    }
    // Running has no colours of its own: it takes the theme's text colour as the fill and the
    // background colour as the text.
    return {theme.text, theme.background};
}

// "EN COURS", "VÉRIFICATION", "GAGNÉ".
QString bannerStateText(BannerTone tone)
{
    switch (tone) {
    case BannerTone::verifying:
        return QStringLiteral("VÉRIFICATION");
    case BannerTone::won:
        return QStringLiteral("GAGNÉ");
    case BannerTone::running:
        break;
    }
    return QStringLiteral("EN COURS");
}
} // namespace

TargetBannerState TargetBannerState::of(const Target* target)
{
    if (!target) {
        // The default state has no kind and the status inProgress, which the layout turns into a
        // dash beside the running state text.
        return {};
    }
    return {target->kind(), target->status()};
}

BannerTone bannerTone(const TargetBannerState& state)
{
    if (!state.kind) {
        return BannerTone::running;
    }
    switch (state.status) {
    case TargetStatus::verifying:
        return BannerTone::verifying;
    case TargetStatus::wonOpen:
        return BannerTone::won;
    // Each status other than the two above shows as running, and so would one added to
    // TargetStatus later.
    default:
        return BannerTone::running;
    }
}

TargetBannerLayout layoutTargetBanner(const TargetBannerState& state, double u, const QSizeF& size)
{
    TargetBannerLayout layout;
    const QSizeF sane = saneSize(size);
    layout.rect = QRectF(QPointF(0, 0), sane);
    layout.cornerRadius = 18 * u;
    layout.tone = bannerTone(state);
    const QRectF inner = layout.rect.adjusted(28 * u, 0, -28 * u, 0);

    // The chip keeps its natural size: symbol, 10u, state text, inside 14u × 6u of padding.
    layout.state = fitText(bannerStateText(layout.tone), {hallFontSize(26, u), HallWeight::heavy, 1, 1}, {1e6, 1e6});
    layout.symbolSize = layout.state.size;
    const bool hasSymbol = layout.tone == BannerTone::verifying;
    // With u = 1, a state text 200 wide and a symbol of 26, the content is 200 + 26 + 10 = 236 and
    // the chip 264 wide.
    const double content = layout.state.width + (hasSymbol ? layout.symbolSize + 10 * u : 0);
    const QSizeF chip(content + 28 * u, layout.state.height() + 12 * u);
    layout.chipRect = QRectF(QPointF(inner.right() - chip.width(), (sane.height() - chip.height()) / 2), chip);
    layout.chipLine = 4 * u;
    double x = layout.chipRect.left() + 14 * u;
    if (hasSymbol) {
        layout.symbolRect = QRectF(x, layout.chipRect.top(), layout.symbolSize, chip.height());
        x += layout.symbolSize + 10 * u;
    }
    layout.stateRect = QRectF(x, layout.chipRect.top(), layout.state.width, chip.height());

    const QString kind = state.kind ? label(*state.kind).toUpper() : QStringLiteral("—");
    // At u = 1 and a width of 1000, inner is 944 wide, and a chip of 264 leaves 944 - 264 - 20 =
    // 660 for the kind. In a banner too narrow for its chip the difference is negative, hence the
    // lower bound of 0.
    const double kindWidth = atLeast(0, inner.width() - chip.width() - 20 * u);
    layout.kind = fitText(kind, {hallFontSize(56, u), HallWeight::black, 1, 0.35}, {kindWidth, sane.height()});
    layout.kindRect = QRectF(inner.left(), 0, kindWidth, sane.height());
    return layout;
}

void paintTargetBanner(QPainter& painter,
                       const TargetBannerLayout& layout,
                       const HallTheme& theme,
                       HallTextImages* images)
{
    const ToneColours colours = coloursOf(layout.tone, theme);
    fillRounded(painter, layout.rect, layout.cornerRadius, colours.fill);
    painter.setPen(colours.text);
    drawFittedText(painter, layout.kind, layout.kindRect, Qt::AlignLeft | Qt::AlignVCenter, images);
    strokeRoundedInside(painter, layout.chipRect, capsuleRadius(layout.chipRect), colours.text, layout.chipLine);
    if (layout.symbolRect) {
        drawSymbol(painter, QStringLiteral("pause.fill"), *layout.symbolRect, layout.symbolSize, colours.text);
    }
    painter.setPen(colours.text);
    drawFittedText(painter, layout.state, layout.stateRect, Qt::AlignLeft | Qt::AlignVCenter, images);
}
