/*
 * Lets the user choose which games of the running program are still to be played. The choice lives
 * in two sets of identifiers: m_editable, filled once at opening, and m_kept, which the ticks
 * change and which stays a subset of it. Ticks and engine signals both lead to refresh, which
 * regroups the program, makes the rows again if the grouping changed, and then writes texts and
 * ticks from the two sets. The boxes are thus a view of the sets and are not read back. validate
 * hands m_kept to the coordinator, while cancel closes the sheet and leaves the program alone.
 */
#include "views/sheets/LighterProgramSheet.h"

#include "app/Interface.h"
#include "engine/GameNightController.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/GamePart.h"
#include "model/Prize.h"
#include "model/Target.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/look/CoalescedRefresh.h"
#include "views/play/PlayStateTexts.h"
#include "views/sheets/SheetParts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
constexpr int sheetWidth = 520;
constexpr int listHeightLimit = 420;
constexpr int rowInset = 24;

// Compares identifiers group by group and in order, so a game added, removed, moved or regrouped
// counts as a new shape, while a changed status or lot number does not. The four-iterator
// std::equal also returns false for groups of different lengths, such as two games against three.
bool sameGroupShape(const std::vector<std::vector<Game*>>& groups, const std::vector<std::vector<QUuid>>& shape)
{
    if (groups.size() != shape.size()) {
        return false;
    }
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (!std::equal(groups[g].begin(),
                        groups[g].end(),
                        shape[g].begin(),
                        shape[g].end(),
                        [](const Game* game, const QUuid& id) { return game->id() == id; })) {
            return false;
        }
    }
    return true;
}

QString partLabel(const Game& first)
{
    // A game without part is listed as a part of its own, under its own number.
    return QStringLiteral("Partie ") + QString::number(first.part() ? first.partNumber() : first.number());
}

QString gameRowLabel(const Game& game)
{
    return QStringLiteral("Jeu ") + QString::number(game.numberInPart()) + QStringLiteral(" · ") + label(game.format());
}
} // namespace

LighterProgramSheet::LighterProgramSheet(AdminThemed& look, Interface& coordinator, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_coordinator(coordinator)
    , m_ctl(coordinator.ctl())
    , m_refresh(new CoalescedRefresh([this] { refresh(); }, this))
{
    setObjectName(QStringLiteral("lighterProgramSheet"));
    setFixedWidth(sheetWidth);
    // The two sets must be filled before the refresh at the end of this constructor, which draws
    // the ticks and the count from them.
    loadChoices();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    QLabel* title = sheetLabel(
        look, QStringLiteral("Alléger le programme"), adminFont(sheetTitleSize, AdminWeight::bold), &AdminTheme::ink);
    title->setAccessibleDescription(QStringLiteral("heading"));
    column->addWidget(title);
    column->addWidget(
        sheetLabel(look,
                   QStringLiteral("Décochez les parties ou les jeux à ne pas jouer. Les lots gardent leur "
                                  "numéro : après le lot 10, le loto peut passer au lot 16."),
                   adminFont(sheetBodySize),
                   &AdminTheme::inkSecondary,
                   true));

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("programScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list = new QWidget;
    m_list->setObjectName(QStringLiteral("programList"));
    m_listColumn = new QVBoxLayout(m_list);
    m_listColumn->setContentsMargins(0, 0, 0, 0);
    m_listColumn->setSpacing(14);
    m_scroll->setWidget(m_list);
    column->addWidget(m_scroll);
    column->addWidget(makeFooter());

    connect(&m_ctl, &GameNightController::revisionChanged, m_refresh, &CoalescedRefresh::schedule);
    connect(&m_ctl, &GameNightController::nightChanged, m_refresh, &CoalescedRefresh::schedule);
    // The first refresh finds no rows, so for a program with games it goes through rebuild;
    // opening and later changes share one path.
    refresh();
}

SheetPresenter::Content LighterProgramSheet::content(AdminThemed& look, Interface& coordinator)
{
    return fittedSheetContent<LighterProgramSheet>(look, coordinator);
}

// Each game is compared with the one just before it, not with earlier groups. Games of parts A, A,
// none, A give three groups: the first two together, the one without part, and the last A alone.
// No night gives an empty list.
std::vector<std::vector<Game*>> LighterProgramSheet::groups(const GameNight* night)
{
    std::vector<std::vector<Game*>> result;
    if (!night) {
        return result;
    }
    for (Game* game : night->sortedGames()) {
        // Taking back() twice is sound because a group is created with a game already in it, so
        // none is empty.
        const Game* previous = result.empty() ? nullptr : result.back().back();
        if (previous && game->part() && previous->part() && game->part()->id() == previous->part()->id()) {
            result.back().push_back(game);
        } else {
            result.push_back({game});
        }
    }
    return result;
}

QString LighterProgramSheet::lotLine(const Game& game, bool editable)
{
    std::vector<qint64> numbers;
    // Prizes without a number are skipped, so a game whose prizes all lack one reads "Sans lot",
    // the same as a game with no prize.
    for (const Target* target : game.sortedTargets()) {
        for (const Prize* prize : target->sortedPrizes()) {
            if (const std::optional<qint64> number = prize->number()) {
                numbers.push_back(*number);
            }
        }
    }
    QString text;
    if (numbers.empty()) {
        text = QStringLiteral("Sans lot");
    } else {
        // The extremes are searched for, so the order of the numbers does not matter: 12, 10, 11
        // gives "Lots 10 à 12". Gaps do not show: 10 and 16 alone give "Lots 10 à 16". Equal
        // extremes cover a single number as well as repeated ones.
        const auto [smallest, largest] = std::minmax_element(numbers.begin(), numbers.end());
        text = *smallest == *largest ? QStringLiteral("Lot ") + QString::number(*smallest)
                                     : QStringLiteral("Lots %1 à %2").arg(*smallest).arg(*largest);
    }
    if (!editable) {
        text += QStringLiteral(" · ") + label(game.status());
    }
    return text;
}

QString LighterProgramSheet::countText(qint64 kept)
{
    // French uses the singular for 0 and 1, hence the test against 2 rather than 1.
    return QString::number(kept) + (kept < 2 ? QStringLiteral(" jeu") : QStringLiteral(" jeux")) +
           QStringLiteral(" à jouer");
}

// Runs once, from the constructor. A game whose status changes later keeps its place in
// m_editable, and refresh does not touch the sets.
void LighterProgramSheet::loadChoices()
{
    for (const Game* game : m_ctl.lighterProgramGames()) {
        m_editable.insert(game->id());
        // An unknown status reads as upcoming, as the game itself reads it.
        if (game->status() == GameStatus::upcoming) {
            m_kept.insert(game->id());
        }
    }
}

QWidget* LighterProgramSheet::makeFooter()
{
    auto* footer = new QWidget(this);
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    m_count = sheetLabel(m_look, QString(), adminFont(sheetBodySize), &AdminTheme::inkMuted);
    m_count->setObjectName(QStringLiteral("countLabel"));
    auto* cancelButton = new AdminButton(m_look, AdminButtonKind::secondary, QStringLiteral("Annuler"), footer);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_validate = new AdminButton(m_look, AdminButtonKind::primary, QStringLiteral("Valider"), footer);
    m_validate->setObjectName(QStringLiteral("validateButton"));
    connect(cancelButton, &AdminButton::clicked, this, &LighterProgramSheet::cancel);
    connect(m_validate, &AdminButton::clicked, this, &LighterProgramSheet::validate);
    row->addWidget(m_count, 0, Qt::AlignVCenter);
    row->addStretch();
    row->addWidget(cancelButton);
    row->addWidget(m_validate);
    return footer;
}

QCheckBox* LighterProgramSheet::makeBox(const QFont& font, QWidget* parent)
{
    auto* box = new QCheckBox(parent);
    box->setFont(font);
    return box;
}

// Expects non-empty groups, as groups() makes them, since the first game of each is read. Texts,
// ticks and enabled states are left blank here; fillGroup, called next by refresh, sets them.
void LighterProgramSheet::rebuild(const std::vector<std::vector<Game*>>& groups)
{
    // The program changed its shape while the sheet was open: the rows are made again, the choices stay.
    while (QLayoutItem* item = m_listColumn->takeAt(0)) {
        // The trailing stretch is an item without a widget; deleting the null pointer it returns
        // does nothing.
        delete item->widget();
        delete item;
    }
    m_rows.clear();
    // Width of the tick square plus its gap to the text, taken from the style so that a lot line
    // starts under the game's name whatever the platform draws.
    const int captionInset =
        style()->pixelMetric(QStyle::PM_IndicatorWidth) + style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
    for (const std::vector<Game*>& games : groups) {
        auto* section = new QWidget(m_list);
        auto* sectionColumn = new QVBoxLayout(section);
        sectionColumn->setContentsMargins(0, 0, 0, 0);
        sectionColumn->setSpacing(6);
        GroupRows rows;
        rows.part = makeBox(adminFont(sheetHeadlineSize, AdminWeight::semibold), section);
        rows.part->setObjectName(QStringLiteral("partBox"));
        sectionColumn->addWidget(rows.part);
        const bool hasPart = games.front()->part() != nullptr;
        for (const Game* game : games) {
            rows.games.push_back(game->id());
            auto* gameRow = new QWidget(section);
            auto* gameColumn = new QVBoxLayout(gameRow);
            gameColumn->setSpacing(1);
            int lotInset = rowInset;
            if (hasPart) {
                gameColumn->setContentsMargins(rowInset, 0, 0, 0);
                QCheckBox* box = makeBox(adminFont(sheetBodySize), gameRow);
                box->setObjectName(QStringLiteral("gameBox"));
                // clicked comes from the user's action and not from setChecked, so writing ticks
                // in fillGroup does not lead back here. The identifier is captured by value, which
                // leaves the handler independent of the Game pointer.
                connect(box, &QCheckBox::clicked, this, [this, id = game->id()](bool ticked) {
                    setGameTicked(id, ticked);
                });
                gameColumn->addWidget(box);
                rows.gameBoxes.push_back(box);
                lotInset = captionInset;
            }
            QLabel* lot = sheetLabel(m_look, QString(), adminFont(sheetCaptionSize), &AdminTheme::inkMuted);
            lot->setObjectName(QStringLiteral("lotLabel"));
            lot->setContentsMargins(hasPart ? lotInset : 0, 0, 0, 0);
            // Without a part there is no game box, so the whole row is inset instead and the lot
            // line stands beneath the part box.
            if (!hasPart) {
                gameColumn->setContentsMargins(rowInset, 0, 0, 0);
            }
            gameColumn->addWidget(lot);
            rows.lotLines.push_back(lot);
            sectionColumn->addWidget(gameRow);
        }
        // The handler captures the index, not a reference to the rows: m_rows may move its
        // elements as it grows. The size before push_back is the position this group is about to
        // take.
        const std::size_t index = m_rows.size();
        connect(rows.part, &QCheckBox::clicked, this, [this, index](bool ticked) {
            setPartTicked(m_rows.at(index), ticked);
        });
        m_rows.push_back(std::move(rows));
        m_listColumn->addWidget(section);
    }
    m_listColumn->addStretch();
}

void LighterProgramSheet::refresh()
{
    const std::vector<std::vector<Game*>> program = groups(m_ctl.night());
    std::vector<std::vector<QUuid>> shape;
    for (const GroupRows& rows : m_rows) {
        shape.push_back(rows.games);
    }
    // After this test m_rows and the program have the same groups in the same order, which lets
    // the loop below pair them by index alone.
    if (!sameGroupShape(program, shape)) {
        rebuild(program);
    }
    for (std::size_t g = 0; g < program.size(); ++g) {
        fillGroup(m_rows[g], program[g]);
    }
    // The count comes from m_kept, so it covers games that can change and leaves out those already
    // fixed.
    m_count->setText(countText(static_cast<qint64>(m_kept.size())));
    // Tied to what may change, not to what is kept: unticking every game is still a choice that
    // can be validated.
    m_validate->setEnabled(!m_editable.empty());
    // 48 is the sheet's left and right margins of 24, leaving 520 - 48 = 472 for the list. A list
    // needing 300 gets 300; one needing 600 is held at 420 and scrolls.
    m_scroll->setFixedHeight(std::min(layoutHeight(*m_listColumn, sheetWidth - 48), listHeightLimit));
    // Must follow the scroll area's new height, which is part of the layout measured here.
    setFixedHeight(layoutHeight(*layout(), sheetWidth));
}

// Writes one group from the sets and the games' statuses. rows must match games index by index,
// which refresh ensures beforehand.
void LighterProgramSheet::fillGroup(GroupRows& rows, const std::vector<Game*>& games)
{
    const AdminTheme& theme = m_look.theme();
    bool anyEditable = false;
    bool anyEditableKept = false;
    bool anyPlayed = false;
    for (std::size_t i = 0; i < games.size(); ++i) {
        const Game& game = *games[i];
        const bool editable = m_editable.contains(game.id());
        anyEditable = anyEditable || editable;
        anyEditableKept = anyEditableKept || (editable && m_kept.contains(game.id()));
        anyPlayed = anyPlayed || game.status() != GameStatus::notPlayed;
        rows.lotLines[i]->setText(lotLine(game, editable));
        // gameBoxes holds either one box per game or none, so this test skips the game without
        // part.
        if (i < rows.gameBoxes.size()) {
            QCheckBox* box = rows.gameBoxes[i];
            const QSignalBlocker quiet(box);
            box->setText(gameRowLabel(game));
            box->setEnabled(editable);
            // A game that can change shows the user's choice; a fixed one shows its status
            // instead, ticked unless it was marked as not played.
            box->setChecked(editable ? m_kept.contains(game.id()) : game.status() != GameStatus::notPlayed);
            setForeground(*box, editable ? theme.ink : theme.inkMuted);
        }
    }
    const QSignalBlocker quiet(rows.part);
    rows.part->setText(partLabel(*games.front()));
    rows.part->setEnabled(anyEditable);
    // One kept game is enough to tick the part. With one fixed game and two that can change, of
    // which one is kept, the box is ticked; drop that one and it clears, whatever the fixed game
    // shows. If no game can change, the statuses decide.
    rows.part->setChecked(anyEditable ? anyEditableKept : anyPlayed);
    setForeground(*rows.part, anyEditable ? theme.ink : theme.inkMuted);
}

// Sets all changeable games of the group alike, so a mixed choice is not remembered. With one game
// kept and one dropped the box shows a tick: the first click drops both, the next keeps both.
void LighterProgramSheet::setPartTicked(const GroupRows& rows, bool ticked)
{
    for (const QUuid& id : rows.games) {
        if (!m_editable.contains(id)) {
            continue;
        }
        if (ticked) {
            m_kept.insert(id);
        } else {
            m_kept.erase(id);
        }
    }
    // Comes last because rows refers into m_rows, which refresh may clear and fill again.
    refresh();
}

void LighterProgramSheet::setGameTicked(const QUuid& game, bool ticked)
{
    if (!m_editable.contains(game)) {
        return;
    }
    if (ticked) {
        m_kept.insert(game);
    } else {
        m_kept.erase(game);
    }
    refresh();
}

void LighterProgramSheet::validate()
{
    // Return reaches this method without going through the button, so the disabled button alone
    // would not be enough.
    if (m_editable.empty()) {
        return;
    }
    // A copy: the coordinator closes this sheet before it applies the choice.
    const std::set<QUuid> kept = m_kept;
    m_coordinator.applyLighterProgram(kept);
}

void LighterProgramSheet::cancel()
{
    close();
}

void LighterProgramSheet::close()
{
    // Closing goes through the coordinator, naming this sheet's kind, rather than through
    // QWidget::close, which this method hides.
    closeSheet(m_coordinator, AdminSheet::lighterProgram);
}

void LighterProgramSheet::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    // Key_Enter is the keypad's key; both validate. Accepting the event stops it from going on to
    // the parent widget.
    case Qt::Key_Enter:
        validate();
        event->accept();
        return;
    case Qt::Key_Escape:
        cancel();
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}
