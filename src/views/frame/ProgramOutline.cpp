/*
 * Lists the night's parts as rows of labels, and opens the part that holds the current game to
 * show its games and that game's draw goals. Static and const helpers turn the model into marks
 * and texts; headerRow, gameRow and currentGameBlock turn those into widgets. refresh is the entry
 * point: it compares a flat list of everything shown with the previous one and rebuilds all rows
 * only when they differ. The rows take their texts and label colours when built, so they change
 * only through a rebuild.
 */
#include "views/frame/ProgramOutline.h"

#include "app/Interface.h"
#include "engine/GameNightController.h"
#include "hall/Symbols.h"
#include "model/Claim.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/GamePart.h"
#include "model/Prize.h"
#include "model/Target.h"
#include "model/Text.h"
#include "model/Vocabularies.h"
#include "views/frame/CompactLabel.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace
{
using Mark = ProgramOutline::Mark;

QString formatName(GameFormat format)
{
    switch (format) {
    case GameFormat::classic:
        return QStringLiteral("Classique");
    case GameFormat::fullCardOnly:
        return QStringLiteral("Carton plein seul");
    case GameFormat::unlucky:
        return QStringLiteral("Malchanceux");
    }
    return {};
}

// A name made only of spaces and tabs counts as missing and gives way to the winner label; any
// other name is returned untrimmed.
QString winnerName(const Claim& claim)
{
    return trimSpacesAndTabs(claim.name()).isEmpty() ? claim.winnerLabel() : claim.name();
}

// True for upcoming games too: only notPlayed is left out. A part with three upcoming games
// therefore counts "3 jeux".
bool played(const Game& game)
{
    return game.status() != GameStatus::notPlayed;
}

// Unlike played(), this accepts notPlayed: a game that was dropped does not stop its part from
// being done.
bool over(const Game& game)
{
    return game.status() == GameStatus::finished || game.status() == GameStatus::notPlayed;
}

// The mark before a part or a game: a symbol, a filled disc or an empty circle, 14 px wide.
class MarkView final : public QWidget
{
public:
    // The mark is fixed for the life of the widget, while its colours are read from the theme at
    // each paint.
    MarkView(AdminThemed& look, Mark mark, QWidget* parent)
        : QWidget(parent)
        , m_look(look)
        , m_mark(mark)
    {
        setFixedSize(14, 14);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AdminTheme& theme = m_look.theme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box(rect());
        switch (m_mark) {
        case Mark::minus:
            drawSymbol(painter, QStringLiteral("minus"), box, 13, theme.inkMuted);
            break;
        case Mark::checkmark:
            drawSymbol(painter, QStringLiteral("checkmark"), box, 13, theme.primary);
            break;
        case Mark::disc:
            painter.setPen(Qt::NoPen);
            painter.setBrush(theme.primary);
            painter.drawEllipse(box.center(), 5, 5);
            break;
        case Mark::circle:
            painter.setPen(QPen(theme.inactive, 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(box.center(), 5.25, 5.25);
            break;
        }
    }

private:
    AdminThemed& m_look;
    Mark m_mark;
};

// PlainText keeps names and titles that contain angle brackets from being read as rich text. The
// colour is copied into the palette, so a label does not follow a later theme change by itself.
QLabel* textLabel(const QString& text, int size, AdminWeight weight, const QColor& colour, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(adminFont(size, weight));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

// The text that gives way in a narrow column: it wraps, so the status beside it keeps its whole words.
QLabel* yieldingLabel(const QString& text, int size, AdminWeight weight, const QColor& colour, QWidget* parent)
{
    QLabel* label = textLabel(text, size, weight, colour, parent);
    label->setWordWrap(true);
    return label;
}

Mark gameMark(const Game& game)
{
    switch (game.status()) {
    case GameStatus::notPlayed:
        return Mark::minus;
    case GameStatus::finished:
        return Mark::checkmark;
    case GameStatus::upcoming:
    case GameStatus::inProgress:
        return Mark::circle;
    }
    return Mark::circle;
}
} // namespace

ProgramOutline::ProgramOutline(AdminThemed& look, GameNightController& ctl, Interface& ui, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_ctl(ctl)
    , m_ui(ui)
    , m_parts(new QVBoxLayout)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    m_parts->setSpacing(2);
    column->addLayout(m_parts);
    // The outline only displays; mouse events pass through it and its rows to the widget beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    refresh();
}

// Compares ids, not addresses, and is false for every game when there is no current one.
bool ProgramOutline::isCurrentGame(const Game& game) const
{
    const Game* current = m_ctl.currentGame();
    return current && current->id() == game.id();
}

// Derives the whole header from three facts: whether the part is open, how many games count as
// played and whether all are over. For example, a part that is not open with two finished games
// and one notPlayed gets the checkmark, "· 2 jeux" and "terminée".
ProgramOutline::PartHeader ProgramOutline::partHeader(const GamePart& part) const
{
    const GameNight* night = m_ctl.activeNight();
    const auto& games = part.games();
    // A closed night opens no part, even if the controller still has a current game.
    const bool expanded = night && night->status() != GameNightStatus::closed &&
                          std::any_of(games.begin(), games.end(), [this](const Game* g) { return isCurrentGame(*g); });
    const auto playedCount = std::count_if(games.begin(), games.end(), [](const Game* g) { return played(*g); });
    // all_of is true for an empty list, so a part without games has to be excluded or it would
    // read as done.
    const bool allDone =
        !games.empty() && std::all_of(games.begin(), games.end(), [](const Game* g) { return over(*g); });
    PartHeader header;
    header.expanded = expanded;
    header.title = QStringLiteral("Partie ") + QString::number(part.number());
    // This test must come before allDone: when every game is notPlayed, all are over as well, and
    // the part would get a checkmark instead of the minus. When no branch applies, the header
    // keeps its default mark.
    if (!games.empty() && playedCount == 0 && !expanded) {
        header.mark = Mark::minus;
    } else if (allDone) {
        header.mark = Mark::checkmark;
    } else if (expanded) {
        header.mark = Mark::disc;
    }
    // An empty part shows "· 0 jeu", while a part whose games are all notPlayed shows no count.
    // French keeps the singular for 0 and 1.
    if (games.empty() || playedCount > 0) {
        header.count = QStringLiteral("· ") + QString::number(playedCount) +
                       (playedCount >= 2 ? QStringLiteral(" jeux") : QStringLiteral(" jeu"));
    }
    // The status asks for `expanded` first, whereas the mark asks for allDone first: an open part
    // whose games are all over reads "en cours" beside a checkmark.
    if (expanded) {
        header.status = QStringLiteral("en cours");
    } else if (games.empty()) {
        header.status = QStringLiteral("à venir");
    } else if (playedCount == 0) {
        header.status = QStringLiteral("non jouée");
    } else if (allDone) {
        header.status = QStringLiteral("terminée");
    } else {
        header.status = QStringLiteral("à venir");
    }
    return header;
}

QString ProgramOutline::gameTitle(const Game& game)
{
    return QStringLiteral("Jeu ") + QString::number(game.numberInPart()) + QStringLiteral(" · ") +
           formatName(game.format());
}

// `active` matters only while the goal is still to be won; every later status speaks for itself. A
// won or closed goal lists the winners of its validated claims, as in "gagné, A, B", and reads
// "clôturé" when there are none.
QString ProgramOutline::targetStatus(const Target& target, bool active)
{
    switch (target.status()) {
    case TargetStatus::toPlay:
    case TargetStatus::inProgress:
        return active ? QStringLiteral("en jeu") : QStringLiteral("à venir");
    case TargetStatus::verifying:
        return QStringLiteral("vérification");
    case TargetStatus::wonOpen:
    case TargetStatus::closed: {
        QStringList names;
        for (const Claim* claim : target.validatedClaims()) {
            names << winnerName(*claim);
        }
        return names.isEmpty() ? QStringLiteral("clôturé")
                               : QStringLiteral("gagné, ") + names.join(QStringLiteral(", "));
    }
    case TargetStatus::skipped:
        return QStringLiteral("sans gagnant");
    }
    return {};
}

// Gives one line per prize, so a goal with lots 3 and 4 yields two lines with the same kind,
// status and active flag. A goal without prizes still gets one line, which starts with its kind.
std::vector<ProgramOutline::TargetLine> ProgramOutline::targetLines(const Game& game)
{
    std::vector<TargetLine> lines;
    const Target* playing = game.activeTarget();
    for (const Target* target : game.sortedTargets()) {
        // The game must be in progress as well: otherwise the active goal of a game in any other
        // state would be highlighted and read "en jeu".
        const bool active = playing && playing->id() == target->id() && game.status() == GameStatus::inProgress;
        const QString status = targetStatus(*target, active);
        const QString kind = label(target->kind());
        const auto prizes = target->sortedPrizes();
        if (prizes.empty()) {
            lines.push_back({kind + QStringLiteral(" · ") + status, active});
        }
        for (const Prize* prize : prizes) {
            const auto number = prize->number();
            const QString lot = number ? QStringLiteral("Lot ") + QString::number(*number) : QStringLiteral("Lot");
            lines.push_back({lot + QStringLiteral(" · ") + kind.toLower() + QStringLiteral(" · ") + status, active});
        }
    }
    return lines;
}

// Returns a widget without a parent; it gets one when refresh adds it to the layout, and is
// deleted there at the next rebuild.
QWidget* ProgramOutline::headerRow(const PartHeader& header)
{
    const AdminTheme& theme = m_look.theme();
    auto* widget = new QWidget;
    auto* row = new QHBoxLayout(widget);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(8);
    row->addWidget(new MarkView(m_look, header.mark, widget));
    row->addWidget(textLabel(header.title, 13, AdminWeight::bold, theme.ink, widget));
    // This label takes the stretch even when its text is empty, which keeps the status at the
    // right edge.
    row->addWidget(yieldingLabel(header.count, 13, AdminWeight::regular, theme.inkMuted, widget), 1);
    row->addWidget(
        textLabel(header.status, 12, AdminWeight::regular, header.expanded ? theme.primary : theme.inkMuted, widget));
    // An empty count leaves two spaces in a row after the join; simplified() reduces them to one.
    widget->setAccessibleName(QStringList{header.title, header.count, header.status}.join(u' ').simplified());
    return widget;
}

// Follows the same ownership as headerRow. The current game gets the larger block with its goals,
// every other game a single line.
QWidget* ProgramOutline::gameRow(const Game& game)
{
    if (isCurrentGame(game)) {
        return currentGameBlock(game);
    }
    const AdminTheme& theme = m_look.theme();
    auto* widget = new QWidget;
    auto* row = new QHBoxLayout(widget);
    row->setContentsMargins(8, 5, 8, 5);
    row->setSpacing(8);
    row->addWidget(new MarkView(m_look, gameMark(game), widget));
    row->addWidget(yieldingLabel(gameTitle(game), 13, AdminWeight::regular, theme.inkSecondary, widget), 1);
    row->addWidget(textLabel(label(game.status()), 13, AdminWeight::regular, theme.inkMuted, widget));
    widget->setAccessibleName(gameTitle(game) + u' ' + label(game.status()));
    return widget;
}

QWidget* ProgramOutline::currentGameBlock(const Game& game)
{
    const AdminTheme& theme = m_look.theme();
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("currentGame"));
    // The attribute lets the widget paint its style sheet background. The selector by object name
    // keeps that background and the rounded corners off the labels inside.
    block->setAttribute(Qt::WA_StyledBackground);
    block->setStyleSheet(
        QStringLiteral("#currentGame { background: %1; border-radius: 10px; }").arg(theme.surface.name()));
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(4);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(8);
    heading->addWidget(new MarkView(m_look, Mark::disc, block));
    heading->addWidget(yieldingLabel(gameTitle(game), 13, AdminWeight::bold, theme.ink, block), 1);
    heading->addWidget(textLabel(label(game.status()), 12, AdminWeight::regular, theme.primary, block));
    column->addLayout(heading);
    auto* lines = new QVBoxLayout;
    // 14 px of mark plus 8 px of spacing: the goal lines start under the game's title.
    lines->setContentsMargins(22, 0, 0, 0);
    lines->setSpacing(3);
    QStringList spoken{gameTitle(game), label(game.status())};
    for (const TargetLine& line : targetLines(game)) {
        // Within the loop this variable hides the label() function, so texts that need the
        // function are made before it.
        QLabel* label = textLabel(line.text,
                                  12,
                                  line.active ? AdminWeight::semibold : AdminWeight::regular,
                                  line.active ? theme.ink : theme.inkMuted,
                                  block);
        label->setWordWrap(true);
        lines->addWidget(label);
        spoken << line.text;
    }
    column->addLayout(lines);
    block->setAccessibleName(spoken.join(QStringLiteral(", ")));
    return block;
}

// Flattens everything the rows display into one list for refresh to compare. It must follow the
// same path as the building code: a value that is shown but left out here would stay stale on
// screen until something else changed.
QStringList ProgramOutline::shownTexts(const GameNight& night) const
{
    // The ink colour stands for the theme, whose colours are copied into the labels, and the
    // presenter entry for the wording of the read-only line. Empty strings hold the place of a
    // flag that is off.
    QStringList shown{m_look.theme().ink.name(), m_ui.presenterMode() ? QStringLiteral("presenter") : QString()};
    for (const GamePart* part : night.sortedParts()) {
        const PartHeader header = partHeader(*part);
        shown << QString::number(int(header.mark)) << header.title << header.count << header.status;
        if (!header.expanded) {
            continue;
        }
        for (const Game* game : part->sortedGames()) {
            shown << QString::number(int(gameMark(*game))) << gameTitle(*game) << label(game->status());
            if (isCurrentGame(*game)) {
                for (const TargetLine& line : targetLines(*game)) {
                    shown << line.text << (line.active ? QStringLiteral("active") : QString());
                }
            }
        }
    }
    return shown;
}

// Can be called at any time, with or without an active night; without one the outline empties and
// hides itself.
void ProgramOutline::refresh()
{
    // Most refreshes of the steps column (a number drawn) change nothing here: the rows stay as they are.
    const GameNight* shownNight = m_ctl.activeNight();
    QStringList shown = shownNight ? shownTexts(*shownNight) : QStringList();
    // Without a night the new list is empty, just like a list never filled. m_built lets the first
    // call through all the same, so that the visibility gets set.
    if (m_built && shown == m_shown) {
        return;
    }
    m_built = true;
    m_shown = std::move(shown);
    // takeAt hands over the layout item but not the widget it holds, so both are deleted; each row
    // takes its marks and labels with it.
    while (QLayoutItem* item = m_parts->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    delete m_readOnly;
    // Reset before the early return below, which creates no new label: the next rebuild starts
    // with the same delete, and deleting null does nothing.
    m_readOnly = nullptr;
    const GameNight* night = m_ctl.activeNight();
    setVisible(night != nullptr);
    if (!night) {
        return;
    }
    for (const GamePart* part : night->sortedParts()) {
        const PartHeader header = partHeader(*part);
        m_parts->addWidget(headerRow(header));
        if (!header.expanded) {
            continue;
        }
        for (const Game* game : part->sortedGames()) {
            QWidget* row = gameRow(*game);
            // These margins belong to the row widget and add to those of its own layout: a game's
            // mark starts at 14 + 8 = 22 px, a part's at 8.
            row->setContentsMargins(14, 0, 0, 0);
            m_parts->addWidget(row);
        }
    }
    const QString readOnly = m_ui.presenterMode() ? QStringLiteral("Lots et programme en lecture seule")
                                                  : QStringLiteral("Lots en lecture seule");
    m_readOnly = new CompactLabel(m_look, QStringLiteral("lock.fill"), readOnly, 12, m_look.theme().inkMuted, this);
    m_readOnly->setContentsMargins(8, 0, 8, 0);
    static_cast<CompactLabel*>(m_readOnly)->setWrapping(true);
    // The line goes into the outer column, after m_parts, so it stays below all rows and the loop
    // that empties m_parts does not reach it. That is why it is deleted separately.
    static_cast<QVBoxLayout*>(layout())->addWidget(m_readOnly);
}
