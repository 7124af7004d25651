/*
 * Shows a goal whose win has been validated: its winners, the cancelled wins, what comes next, and
 * the buttons that add a winner, cancel a win or close the goal. The goal is held by its
 * identifier and looked up again at each use, so no pointer to it outlives a call. The
 * controller's revision signal schedules a redraw, which fills the texts again and rebuilds the
 * winner list when what it shows has changed. The height given to the sheet is kept as well,
 * because a rebuilt list has to be fitted into it again. Cancelling and closing call the
 * controller through the error line, whose message can be read from outside.
 */
#include "views/claim/WinSheet.h"

#include "app/Interface.h"
#include "engine/GameNightController.h"
#include "model/Claim.h"
#include "model/Game.h"
#include "model/Target.h"
#include "views/claim/ClaimButton.h"
#include "views/claim/ClaimErrorLine.h"
#include "views/claim/ClaimLabels.h"
#include "views/claim/ClaimPanel.h"
#include "views/claim/ClaimTexts.h"
#include "views/frame/MessageBox.h"
#include "views/look/AdminThemed.h"
#include "views/look/CoalescedRefresh.h"
#include "views/settings/ThemedLabel.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace
{

// The fill is a pointer to a theme member, so the colour is read from the theme passed in at each
// call and not fixed here. The badge comes back with an empty layout already in place, which
// callers reach through layout() to add their content.
ClaimPanel* circle(AdminThemed& look, int diameter, QColor AdminTheme::*fill)
{
    // Both captures are copies, since the panel keeps this function after the parameters are gone.
    // A radius of half the side makes the square a disc: 52 across gives corners of 26.
    auto* badge = new ClaimPanel(look, [fill, diameter](const AdminTheme& theme) {
        return ClaimPanel::Look{theme.*fill, Qt::transparent, 0, diameter / 2.0};
    });
    badge->setFixedSize(diameter, diameter);
    auto* inside = new QHBoxLayout(badge);
    inside->setContentsMargins(0, 0, 0, 0);
    return badge;
}

qint64 numbersOut(const GameNightController& ctl)
{
    return static_cast<qint64>(ctl.drawnNumbers().size());
}
} // namespace

// The parts are built first and filled by the first refresh at the end. The room starts at Qt's
// largest widget size, so until fitHeight() gives a real height the list stands at its full
// height.
WinSheet::WinSheet(
    AdminThemed& look, GameNightController& ctl, Interface& interface, const Target& target, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_ctl(ctl)
    , m_interface(interface)
    , m_targetId(target.id())
    , m_refresh(new CoalescedRefresh([this] { refresh(); }, this))
    , m_room(QWIDGETSIZE_MAX)
{
    setObjectName(QStringLiteral("winSheet"));
    setFocusPolicy(Qt::StrongFocus);
    // fitWinners() measures wrapped text from this same constant less the side margins, so the
    // width has to stay fixed for its heights to be right.
    setFixedWidth(sheetWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(36, 28, 36, 28);
    column->setSpacing(20);
    column->addWidget(makeHeader());

    auto* winners = new QVBoxLayout;
    winners->setSpacing(8);
    winners->addWidget(claimLabel(
        look, QStringLiteral("GAGNANTS DE CE TIRAGE"), spacedFont(12, AdminWeight::bold, 0.7), &AdminTheme::inkMuted));
    winners->addWidget(makeWinnersScroll());
    column->addLayout(winners);
    column->addWidget(makeNextPanel());
    column->addWidget(makeActionRow());
    m_errorLine = new ClaimErrorLine(look);
    m_errorLine->setObjectName(QStringLiteral("winErrorLine"));
    column->addWidget(m_errorLine);
    // Created after the other parts, the box is stacked above them as a sibling. It belongs to no
    // layout, so it takes no part in the heights that fitWinners() adds up.
    m_cancelBox = new MessageBox(look, this);
    m_cancelBox->setObjectName(QStringLiteral("cancelWinBox"));

    connect(&m_ctl, &GameNightController::revisionChanged, m_refresh, &CoalescedRefresh::schedule);
    // Runs last because refresh() uses the labels, the list and the buttons without testing them
    // for null.
    refresh();
}

const std::optional<QString>& WinSheet::errorMessage() const
{
    return m_errorLine->message();
}

// Gives null when there is no current game, no active goal, a deleted one, or when another goal
// has become active. The result is for immediate use: callers ask again instead of keeping the
// pointer, and have to handle null.
Target* WinSheet::target() const
{
    const Game* game = m_ctl.currentGame();
    Target* goal = game ? game->activeTarget() : nullptr;
    return goal && !goal->isDeleted() && goal->id() == m_targetId ? goal : nullptr;
}

// No winner blocks the closing just as several do. With two winners this is false, cancelling one
// makes it true, and cancelling the last makes it false again.
bool WinSheet::isClosable() const
{
    // One winner, whatever the number of prizes: a goal with two prizes still goes to one player.
    const Target* goal = target();
    return goal && goal->validatedClaims().size() == 1;
}

QWidget* WinSheet::makeHeader()
{
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    ClaimPanel* badge = circle(m_look, 52, &AdminTheme::primary);
    badge->layout()->addWidget(symbolLabel(m_look, QStringLiteral("checkmark"), 22, &AdminTheme::onAccent));
    badge->layout()->setAlignment(Qt::AlignCenter);
    row->addWidget(badge, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(claimLabel(m_look,
                                QStringLiteral("GAIN VALIDÉ · TIRAGE TOUJOURS EN PAUSE"),
                                spacedFont(12, AdminWeight::bold, 1),
                                &AdminTheme::primary));
    // A long game label beside a crowded prize column wraps rather than being cut.
    m_title = claimLabel(m_look, QString(), adminFont(26, AdminWeight::heavy), &AdminTheme::ink, true);
    m_title->setObjectName(QStringLiteral("winTitle"));
    texts->addWidget(m_title);
    texts->addWidget(claimLabel(m_look,
                                QStringLiteral("D’autres gagnants peuvent encore se présenter avant la clôture."),
                                adminFont(14),
                                &AdminTheme::inkMuted,
                                true));
    row->addLayout(texts, 1);
    return header;
}

// The list is built empty and refreshWinners() fills it. The box follows the width of the viewport
// and there is no horizontal bar, so long names wrap instead of scrolling sideways.
QWidget* WinSheet::makeWinnersScroll()
{
    m_winnersScroll = new QScrollArea;
    m_winnersScroll->setObjectName(QStringLiteral("winnersScroll"));
    m_winnersScroll->setFrameShape(QFrame::NoFrame);
    m_winnersScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_winnersScroll->setWidgetResizable(true);
    // Always a fixed height, so that the sheet's height less this one is what the other parts take.
    m_winnersScroll->setFixedHeight(0);
    m_winnersBox = new QWidget;
    m_winnerList = new QVBoxLayout(m_winnersBox);
    m_winnerList->setContentsMargins(0, 0, 0, 0);
    m_winnerList->setSpacing(8);
    // The scroll area takes ownership of the box here and turns on its background filling, which
    // is why the see-through settings come after this call and would be lost before it.
    m_winnersScroll->setWidget(m_winnersBox);
    // The sheet paints its surface; the list stays see-through.
    m_winnersScroll->viewport()->setAutoFillBackground(false);
    m_winnersBox->setAutoFillBackground(false);
    return m_winnersScroll;
}

// The room is the height for the whole sheet, not for the list alone. It is remembered so that a
// later rebuild of the winners can be fitted without asking the caller again.
void WinSheet::fitHeight(int room)
{
    m_room = room;
    fitWinners();
}

void WinSheet::fitWinners()
{
    // The winners give up height first, down to one of them: what comes next and the closing stay in view.
    const int width = sheetWidth - layout()->contentsMargins().left() - layout()->contentsMargins().right();
    // Wrapped labels get taller as they get narrower, so an item that depends on its width is
    // measured at the real content width; its size hint could assume another one. It takes a
    // layout item, which serves for the whole sheet, the list and a single entry alike.
    const auto heightOf = [width](QLayoutItem& item) {
        return item.hasHeightForWidth() ? item.heightForWidth(width) : item.sizeHint().height();
    };
    const int full = m_winnerList->isEmpty() ? 0 : heightOf(*m_winnerList);
    // The first entry is a winner's card with its cancel row, or a cancelled line when no
    // validated winner is left. The minimum with the full height keeps the lower bound from
    // passing the upper one, which std::clamp requires.
    const int least = m_winnerList->isEmpty() ? 0 : std::min(full, heightOf(*m_winnerList->itemAt(0)));
    // The list has a fixed height, so its maximum height is what it adds to the sheet at this
    // moment. A sheet of 820 with a list of 400 leaves 420 for the other parts.
    const int others = heightOf(*layout()) - m_winnersScroll->maximumHeight();
    // With 420 for the others, a full list of 400 and a first entry of 130, a room of 700 shows
    // 280 and the rest scrolls. A room of 500 would leave 80, so 130 is kept and the sheet comes
    // to 550, more than the room. A very large room shows all 400.
    const int shown = std::clamp(m_room - others, least, full);
    // Scrolling winners keep their cards' border clear of the scroll bar.
    m_winnerList->setContentsMargins(0, 0, shown < full ? 8 : 0, 0);
    m_winnersScroll->setFixedHeight(shown);
}

// The three labels start empty and are kept as members, so refreshNext() changes their text in
// place and the panel is not rebuilt.
QWidget* WinSheet::makeNextPanel()
{
    auto* panel = new ClaimPanel(m_look, [](const AdminTheme& theme) {
        return ClaimPanel::Look{Qt::transparent, theme.border, 1, 12};
    });
    panel->setObjectName(QStringLiteral("nextPanel"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(6);
    column->addWidget(
        claimLabel(m_look, QStringLiteral("ENSUITE"), spacedFont(12, AdminWeight::bold, 0.7), &AdminTheme::inkMuted));
    m_nextHeading = claimLabel(m_look, QString(), adminFont(16, AdminWeight::bold), &AdminTheme::ink, true);
    m_nextHeading->setObjectName(QStringLiteral("nextHeading"));
    m_nextDetail = claimLabel(m_look, QString(), adminFont(13), &AdminTheme::inkSecondary, true);
    m_nextDetail->setObjectName(QStringLiteral("nextDetail"));
    m_nextBowl = claimLabel(m_look, QString(), adminFont(12), &AdminTheme::inkMuted, true);
    m_nextBowl->setObjectName(QStringLiteral("nextBowl"));
    column->addWidget(m_nextHeading);
    column->addWidget(m_nextDetail);
    column->addWidget(m_nextBowl);
    return panel;
}

QWidget* WinSheet::makeActionRow()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto* add = new ClaimButton(m_look,
                                QStringLiteral("plus"),
                                QStringLiteral("Ajouter un autre gagnant"),
                                {52, 22, adminFont(16, AdminWeight::semibold)},
                                [](const AdminTheme& theme) {
                                    return ClaimButton::Look{theme.surface, theme.ink, theme.borderStrong, 1};
                                });
    add->setObjectName(QStringLiteral("addWinnerButton"));
    add->setToolTip(QStringLiteral("Rouvre la vérification pour un autre carton (ex æquo)"));
    // A further winner goes through the interface, since it opens another claim and changes
    // nothing in this one.
    connect(add, &QAbstractButton::clicked, this, [this] { m_interface.startClaim(); });
    m_warning =
        claimLabel(m_look,
                   QStringLiteral("Un seul gagnant autorisé : cliquez sur «\u00A0Annuler ce gain\u00A0» de façon à ne "
                                  "laisser qu’un seul gagnant."),
                   adminFont(13, AdminWeight::semibold),
                   &AdminTheme::alert,
                   true);
    m_warning->setObjectName(QStringLiteral("singleWinnerWarning"));
    m_warning->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_closeButton = new ClaimButton(m_look,
                                    QStringLiteral("arrow.right"),
                                    QStringLiteral("Clôturer ce tirage et passer à la suite"),
                                    {56, 28, adminFont(17, AdminWeight::bold), true, 10},
                                    [](const AdminTheme& theme) {
                                        return ClaimButton::Look{theme.primary, theme.onAccent};
                                    });
    m_closeButton->setObjectName(QStringLiteral("closeTargetButton"));
    connect(m_closeButton, &QAbstractButton::clicked, this, &WinSheet::closeTarget);
    // The two buttons do not fit side by side in the sheet's width with this font: the closing, the main
    // action, stands on its own line at the right, under the warning that tells why it waits.
    layout->addWidget(add, 0, Qt::AlignLeft | Qt::AlignTop);
    // The stretch gives the warning the width left beside the button, where it can wrap; the text
    // is hidden once the goal can be closed.
    layout->addWidget(m_warning, 1);
    auto* actions = new QWidget;
    auto* lines = new QVBoxLayout(actions);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(12);
    lines->addWidget(row);
    lines->addWidget(m_closeButton, 0, Qt::AlignRight);
    return actions;
}

// The texts are set once, when the card is built; a change reaches the screen by a rebuild in
// refreshWinners(). Anything new shown here must therefore also enter the list of texts compared
// there, or the card would stay out of date.
QWidget* WinSheet::makeWinnerCard(const Claim& winner, const Target& target)
{
    auto* card = new ClaimPanel(m_look, [](const AdminTheme& theme) {
        return ClaimPanel::Look{theme.primaryPale, theme.primary, 1.5, 14};
    });
    card->setObjectName(QStringLiteral("winnerCard"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(18, 16, 18, 16);
    row->setSpacing(16);
    ClaimPanel* badge = circle(m_look, 44, &AdminTheme::surface);
    auto* initial =
        claimLabel(m_look, winnerInitial(winner), adminFont(18, AdminWeight::heavy), &AdminTheme::primaryDark);
    initial->setObjectName(QStringLiteral("winnerInitial"));
    badge->layout()->addWidget(initial);
    badge->layout()->setAlignment(Qt::AlignCenter);
    row->addWidget(badge);

    auto* who = new QVBoxLayout;
    who->setSpacing(2);
    auto* name = claimLabel(m_look, winner.winnerLabel(), adminFont(18, AdminWeight::bold), &AdminTheme::ink, true);
    name->setObjectName(QStringLiteral("winnerLabel"));
    auto* detail =
        claimLabel(m_look, winDetailLine(winner, numbersOut(m_ctl)), adminFont(13), &AdminTheme::inkSecondary, true);
    detail->setObjectName(QStringLiteral("winnerDetail"));
    who->addWidget(name);
    who->addWidget(detail);
    row->addLayout(who, 1);
    row->addSpacing(12);

    // The prizes are read from the goal and not from the claim, so two winners of one goal show
    // the same prizes.
    auto* prizes = new QVBoxLayout;
    prizes->setSpacing(2);
    auto* numbers = claimLabel(m_look,
                               prizeNumbersText(&target, QStringLiteral("Lot à préciser")),
                               adminFont(18, AdminWeight::heavy),
                               &AdminTheme::ink);
    numbers->setObjectName(QStringLiteral("winnerPrizeNumbers"));
    prizes->addWidget(numbers, 0, Qt::AlignRight);
    for (const QString& content : prizeContentTexts(&target)) {
        auto* line = claimLabel(m_look, content, adminFont(13), &AdminTheme::inkSecondary, true);
        line->setAlignment(Qt::AlignRight);
        holdToWidth(*line, 300);
        prizes->addWidget(line, 0, Qt::AlignRight);
    }
    row->addLayout(prizes);
    card->setAccessibleName(winner.winnerLabel());
    return card;
}

// The row stays in place when the goal is no longer open, with its button disabled.
QWidget* WinSheet::makeCancelRow(const Claim& winner, bool enabled)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto* cancel = new ClaimButton(m_look,
                                   QStringLiteral("arrow.uturn.backward"),
                                   QStringLiteral("Annuler ce gain"),
                                   {36, 14, adminFont(14, AdminWeight::semibold)},
                                   [](const AdminTheme& theme) {
                                       return ClaimButton::Look{Qt::transparent, theme.danger};
                                   });
    cancel->setObjectName(QStringLiteral("cancelWinButton"));
    cancel->setAccessibleName(QStringLiteral("Annuler le gain de ") + winner.winnerLabel());
    cancel->setEnabled(enabled);
    // The identifier is captured by copy, because the claim passed in may be gone by the time of
    // the click. The click searches the goal's validated claims again and asks nothing if the win
    // is no longer among them.
    connect(cancel, &QAbstractButton::clicked, this, [this, id = winner.id()] {
        const Target* goal = target();
        // A goal that is gone gives an empty list here, so the loop does not run.
        for (const Claim* claim : goal ? goal->validatedClaims() : std::vector<Claim*>{}) {
            if (claim->id() == id) {
                askToCancel(*claim);
            }
        }
    });
    layout->addWidget(cancel);
    layout->addWidget(
        claimLabel(m_look,
                   QStringLiteral("Reste au journal avec «\u00A0lot de consolation à remettre\u00A0». Possible "
                                  "tant que le tirage n’est pas clôturé."),
                   adminFont(12),
                   &AdminTheme::inkMuted,
                   true),
        1);
    return row;
}

// Only opens the question; the win is cancelled from the danger button's action. The button that
// keeps the win carries an empty action.
void WinSheet::askToCancel(const Claim& winner)
{
    m_cancelling = winner.id();
    // The claim is the one the box was opened for, kept here: pressing an answer clears `m_cancelling` first.
    const QUuid claimId = winner.id();
    m_cancelBox->present(
        QStringLiteral("Annuler ce gain ?"),
        QStringLiteral("Le gain de ") + winner.winnerLabel() +
            QStringLiteral(
                " sera annulé. Il reste dans l’historique et le récapitulatif comme «\u00A0lot de consolation à "
                "remettre\u00A0». Le tirage reste ouvert."),
        {{QUuid::createUuid(), QStringLiteral("Garder le gain"), MessageBoxButton::Role::cancel, {}},
         {QUuid::createUuid(),
          QStringLiteral("Annuler le gain"),
          MessageBoxButton::Role::danger,
          [this, claimId] {
              // The claim is searched again when the answer is given, since the game may have
              // changed while the question was up. If it is gone or deleted, the pointer handed to
              // the controller is null.
              m_errorLine->run([this, claimId] {
                  Claim* chosen = nullptr;
                  for (Claim* claim : target() ? target()->claims() : std::vector<Claim*>{}) {
                      if (claim->id() == claimId && !claim->isDeleted()) {
                          chosen = claim;
                      }
                  }
                  m_ctl.cancelWin(chosen);
              });
          }}},
        [this] {
            // Ends the pending cancellation and brings the keyboard back to the sheet, so that
            // Return reaches keyPressEvent() again.
            m_cancelling.reset();
            setFocus();
        });
}

void WinSheet::closeTarget()
{
    // Return leads here without passing through the button, so its disabled state is not enough to
    // hold back a closing with no winner or with several.
    if (!isClosable()) {
        return;
    }
    m_errorLine->run([this] { m_ctl.closeTarget(false); });
}

// Winners and next steps are given the goal found here, so they work on the same one. When there
// is none, the widgets keep their last texts.
void WinSheet::refresh()
{
    const Target* goal = target();
    if (!goal) {
        // Closed or gone: the overlay takes the card down; nothing of the goal is read any more.
        return;
    }
    m_title->setText(claimCardTitle(goal));
    refreshWinners(*goal);
    refreshNext(*goal);
    const bool closable = isClosable();
    m_warning->setVisible(!closable);
    m_closeButton->setEnabled(closable);
    m_closeButton->setToolTip(closable
                                  ? QStringLiteral("Clôturer ce tirage et passer à la suite")
                                  : QStringLiteral("Un seul lot : gardez un seul gagnant pour clôturer le tirage"));
}

// Rebuilds the list when the texts it depends on differ from those of the last build. An unchanged
// revision thus leaves the cards, their buttons and the scroll position alone.
void WinSheet::refreshWinners(const Target& target)
{
    const bool open = target.status() == TargetStatus::wonOpen;
    const qint64 out = numbersOut(m_ctl);
    // The number of draws is part of the comparison because the detail lines depend on it, and the
    // open state because it enables the cancel buttons. After 12 draws on an open goal the list
    // starts with "12" and "open".
    QStringList shown{QString::number(out), open ? QStringLiteral("open") : QStringLiteral("shut")};
    for (const Claim* claim : target.sortedClaims()) {
        // The status is included so that a cancelled win, whose name stays the same, still causes
        // a rebuild and moves from the cards to the lines below.
        shown << claim->statusRaw() + claim->winnerLabel() + winDetailLine(*claim, out);
    }
    shown << prizeNumbersText(&target, QString()) << prizeContentTexts(&target);
    if (shown == m_shownWinners) {
        return;
    }
    m_shownWinners = shown;
    clearLayout(*m_winnerList);
    // Winners are added before the cancelled wins, so the first entry, which fitWinners() keeps in
    // view, is a winner whenever there is one.
    for (const Claim* winner : target.validatedClaims()) {
        auto* block = new QVBoxLayout;
        block->setSpacing(6);
        block->addWidget(makeWinnerCard(*winner, target));
        block->addWidget(makeCancelRow(*winner, open));
        m_winnerList->addLayout(block);
    }
    for (const Claim* claim : target.sortedClaims()) {
        if (claim->statusRaw() != rawText(ClaimStatus::cancelled)) {
            continue;
        }
        auto* line = new QHBoxLayout;
        line->setSpacing(8);
        line->addWidget(symbolLabel(m_look, QStringLiteral("gift"), 13, &AdminTheme::alert));
        auto* text = claimLabel(m_look,
                                QStringLiteral("Gain annulé — lot de consolation à remettre : ") + claim->winnerLabel(),
                                adminFont(13, AdminWeight::semibold),
                                &AdminTheme::alert,
                                true);
        text->setObjectName(QStringLiteral("cancelledWinLine"));
        line->addWidget(text, 1);
        m_winnerList->addLayout(line);
    }
    // The entries have just changed, so the height is computed again from the remembered room;
    // going from three winners to two may remove the need to scroll.
    fitWinners();
}

// A detail or bowl text that is empty hides its label, so that no blank line or spacing is left in
// the panel. The heading stays visible whatever its text.
void WinSheet::refreshNext(const Target& target)
{
    const NextSteps next = nextSteps(target, numbersOut(m_ctl), m_ctl.bowlRefills(), m_ctl.nextGame());
    m_nextHeading->setText(next.heading);
    m_nextDetail->setText(next.detail);
    m_nextDetail->setVisible(!next.detail.isEmpty());
    m_nextBowl->setText(next.bowl);
    m_nextBowl->setVisible(!next.bowl.isEmpty());
}

void WinSheet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Takes the keyboard each time the sheet appears, so that Return works without a click on it
    // first.
    setFocus();
}

void WinSheet::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The box's mask is cut from the sheet's rectangle, so it has to be made again whenever the
    // size changes, including when fitWinners() alters the height.
    m_cancelBox->setMask(roundedRegion(rect()));
}

void WinSheet::keyPressEvent(QKeyEvent* event)
{
    // While "Annuler ce gain ?" is up, Return and Escape are its answers alone: Return never closes the goal.
    if (m_cancelBox->isPresented()) {
        m_cancelBox->answerKey(*event);
        // Accepted whatever the box did with the key, so that none typed during the question
        // travels on to the parent.
        event->accept();
        return;
    }
    // Qt reports the main Return key and the keypad's Enter as two different keys.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        closeTarget();
        // Accepted even when closeTarget() declines, so a Return pressed while the goal cannot be
        // closed stops here.
        event->accept();
        return;
    }
    // Other keys, Escape among them when no question is up, go to the base class, which leaves
    // them unaccepted for the parent to handle.
    QWidget::keyPressEvent(event);
}
