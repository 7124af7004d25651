/*
 * Paints a card with the current number as a ball and, beside it, a caption, a title and a note.
 * texts() works out the words from the engine on each call and keeps no copy. refresh takes the
 * accessible name from them and asks for a repaint, and paintEvent works them out again to lay out
 * and draw. A change of the engine must therefore be followed by refresh, or the accessible name
 * goes stale.
 */
#include "views/play/LastNumberCard.h"

#include "app/StepLabels.h"
#include "engine/GameNightController.h"
#include "model/Draw.h"
#include "model/Game.h"
#include "model/Quoted.h"
#include "model/Target.h"
#include "model/Vocabularies.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/play/PlayTexts.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace
{
constexpr double ballSide = 92;
constexpr double padX = 20;
constexpr double padY = 12;
constexpr double gapAfterBall = 22;

// Where the bowl refills, an empty list of draws in play gives null even when the game has earlier
// draws; texts() then shows the dash.
Draw* shownDraw(const GameNightController& ctl)
{
    if (ctl.bowlRefills()) {
        const std::vector<Draw*> inPlay = ctl.drawsInPlay();
        return inPlay.empty() ? nullptr : inPlay.back();
    }
    return ctl.lastDraw();
}

// Its place among the game's numbers that were not undone; one not found takes the last place.
qint64 drawPosition(const Game& game, const Draw& draw)
{
    const std::vector<Draw*> active = game.activeDraws();
    const auto found =
        std::find_if(active.begin(), active.end(), [&draw](const Draw* d) { return d->id() == draw.id(); });
    // Ranks start at 1: a draw found at index 4 is the 5th.
    return found == active.end() ? static_cast<qint64>(active.size()) : (found - active.begin()) + 1;
}

// Without a game or an active target the label falls back to "le tirage", so the note still has
// something to quote.
QString nextGoalLabel(const Game* game)
{
    const Target* next = game ? game->activeTarget() : nullptr;
    return next ? label(next->kind()).toLower() : QStringLiteral("le tirage");
}

// The words may take two lines at most, shrinking to 80 % before they are cut.
QFont wordsFont(const QString& text, double width)
{
    for (int size = 22; size >= 18; --size) {
        const QFont font = adminFont(size, AdminWeight::bold);
        // The height of 1000 only leaves room to wrap. The width is tested too, since word
        // wrapping cannot break a single word wider than the line, and the 0.5 absorbs rounding in
        // the metrics.
        const QRectF needed = QFontMetricsF(font).boundingRect(QRectF(0, 0, width, 1000), Qt::TextWordWrap, text);
        if (needed.height() <= 2 * QFontMetricsF(font).lineSpacing() + 0.5 && needed.width() <= width + 0.5) {
            return font;
        }
    }
    return adminFont(18, AdminWeight::bold);
}
} // namespace

LastNumberCard::LastNumberCard(AdminThemed& look, GameNightController& ctl, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_ctl(ctl)
{
    setObjectName(QStringLiteral("lastNumberCard"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // 92 + 2 * 12 = 116, the height that sizeHint gives as well.
    setFixedHeight(static_cast<int>(ballSide + 2 * padY));
    // The texts do not depend on the theme, so a repaint is enough.
    connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
    refresh();
}

LastNumberCard::Texts LastNumberCard::texts() const
{
    const Game* game = m_ctl.currentGame();
    const Draw* draw = shownDraw(m_ctl);
    if (draw != nullptr && game != nullptr) {
        return {QString::number(draw->value()),
                frenchNumberWords(draw->value()),
                QStringLiteral("Annoncé à %1 · %2 numéro")
                    .arg(frenchTwoDigitTime(draw->timestamp()), rankText(drawPosition(*game, *draw))),
                true};
    }
    // Active draws with none to show are taken as a refilled bowl; with no game or no active
    // draws, the next number starts the game.
    const QString note =
        game != nullptr && game->activeDraws().size() > 0
            ? QStringLiteral("Bol plein : le prochain numéro lance %1.").arg(quoted(nextGoalLabel(game)))
            : QStringLiteral("Le premier tirage lance la partie.");
    return {QStringLiteral("—"), QStringLiteral("Aucun numéro"), note, false};
}

void LastNumberCard::refresh()
{
    const Texts now = texts();
    setAccessibleName(now.hasDraw ? QStringLiteral("Dernier numéro : ") + now.ball
                                  : QStringLiteral("Aucun numéro tiré"));
    update();
}

void LastNumberCard::paintEvent(QPaintEvent*)
{
    const AdminTheme& theme = m_look.theme();
    const Texts now = texts();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards puts the 1 pixel border on the pixel grid instead of across two rows.
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(theme.border, 1));
    painter.setBrush(theme.surface);
    painter.drawRoundedRect(card, 18, 18);

    const QRectF ball(padX, padY, ballSide, ballSide);
    paintBall(painter, ball, now);

    const double left = ball.right() + gapAfterBall;
    // The text starts at 20 + 92 + 22 = 134, so a card 420 wide leaves 420 - 134 - 20 = 266; a
    // very narrow one gives 0, not a negative width.
    const double textWidth = std::max(0.0, width() - left - padX);
    const QFont caption = [] {
        QFont font = adminFont(12, AdminWeight::bold);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.7);
        return font;
    }();
    const QFont title = now.hasDraw ? wordsFont(now.title, textWidth) : adminFont(22, AdminWeight::bold);
    const QFont note = adminFont(13);
    const QRectF titleBox =
        QFontMetricsF(title).boundingRect(QRectF(0, 0, textWidth, 1000), Qt::TextWordWrap, now.title);
    const QRectF noteBox = QFontMetricsF(note).boundingRect(QRectF(0, 0, textWidth, 1000), Qt::TextWordWrap, now.note);
    const double captionHeight = QFontMetricsF(caption).height();
    const double total = captionHeight + 6 + titleBox.height() + 6 + noteBox.height();
    // Caption, title and note are centred as one block: a total of 90 in a height of 116 starts at
    // 13.
    double y = (height() - total) / 2;

    painter.setPen(theme.inkMuted);
    painter.setFont(caption);
    painter.drawText(
        QRectF(left, y, textWidth, captionHeight), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("DERNIER NUMÉRO"));
    y += captionHeight + 6;
    painter.setPen(theme.ink);
    painter.setFont(title);
    painter.drawText(QRectF(left, y, textWidth, titleBox.height()), Qt::TextWordWrap, now.title);
    y += titleBox.height() + 6;
    painter.setPen(theme.inkMuted);
    painter.setFont(note);
    painter.drawText(QRectF(left, y, textWidth, noteBox.height()), Qt::TextWordWrap, now.note);
}

void LastNumberCard::paintBall(QPainter& painter, const QRectF& box, const Texts& texts) const
{
    const AdminTheme& theme = m_look.theme();
    painter.setPen(Qt::NoPen);
    painter.setBrush(texts.hasDraw ? theme.ball : theme.field);
    painter.drawEllipse(box);
    if (texts.hasDraw) {
        // The shadow runs along the lower part, from 10 % to 40 % of the way round from the right.
        painter.setPen(QPen(theme.ballShadow, 5, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        // Qt counts arcs in sixteenths of a degree, anticlockwise from the right, so the negative
        // values run clockwise from 36 to 144 degrees, centred on the bottom. The inset of 2.5 is
        // half the pen, which keeps the stroke inside the ball.
        painter.drawArc(box.adjusted(2.5, 2.5, -2.5, -2.5), -36 * 16, -108 * 16);
    } else {
        painter.setPen(QPen(theme.border, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(box.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    const QRectF disc(box.center().x() - 31, box.center().y() - 31, 62, 62);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.surface);
    painter.drawEllipse(disc);
    painter.setPen(theme.ink);
    painter.setFont(adminFont(34, AdminWeight::heavy));
    painter.drawText(disc, Qt::AlignCenter, texts.ball);
}
