/*
 * Holds three cards in one column and shows at most one of them, chosen from the controller's play
 * phase. refresh() maps the phase to a Shown value, sets the visibility of the three, refreshes
 * the chosen one if it has content of its own, then hides the whole widget when that card turns
 * out to be empty. The closed-loto card has fixed words, so it is built once and only follows the
 * theme.
 */
#include "views/play/StateCard.h"

#include "engine/GameNightController.h"
#include "hall/Symbols.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminCard.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/play/GameOverCard.h"
#include "views/play/PrizeInPlayCard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace
{
StateCard::Shown shownFor(PlayPhase phase)
{
    switch (phase) {
    case PlayPhase::closed:
        return StateCard::Shown::closedLoto;
    case PlayPhase::welcome:
        return StateCard::Shown::nothing;
    case PlayPhase::over:
        return StateCard::Shown::gameOver;
    // These phases share the prize card, which hides itself when there is no target, so a phase
    // without a game ends up showing nothing.
    case PlayPhase::none:
    case PlayPhase::intermission:
    case PlayPhase::upcoming:
    case PlayPhase::playing:
    case PlayPhase::verifying:
    case PlayPhase::won:
        return StateCard::Shown::prizeInPlay;
    }
    // Reached only by a value outside the enumerators. With no default case above, a compiler can
    // warn when a new phase is left out.
    return StateCard::Shown::prizeInPlay;
}
} // namespace

StateCard::StateCard(AdminThemed& look,
                     GameNightController& ctl,
                     Interface& interface,
                     std::function<void()> showEndStep,
                     QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_ctl(ctl)
    , m_showEndStep(std::move(showEndStep))
    , m_prizeInPlay(new PrizeInPlayCard(look, ctl, this))
    , m_gameOver(new GameOverCard(look, ctl, interface, this))
    , m_closed(makeClosedCard())
{
    setObjectName(QStringLiteral("stateCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_prizeInPlay);
    column->addWidget(m_gameOver);
    column->addWidget(m_closed);
    refresh();
}

QWidget* StateCard::makeClosedCard()
{
    // Runs from the constructor's initialiser list, so it may use only members declared before
    // m_closed. m_prizeGiving has to stay declared ahead of it too: declared later, its nullptr
    // initialiser would run afterwards and wipe the button stored here.
    auto* card = new AdminCard(m_look, 16, this);
    card->setObjectName(QStringLiteral("closedLotoCard"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(10);
    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    auto* lock = new QLabel(symbolGlyph(QStringLiteral("lock.fill")).value_or(QString()), card);
    lock->setFont(symbolFont(10));
    QFont captionFont = adminFont(12, AdminWeight::bold);
    captionFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.7);
    auto* caption = new QLabel(QStringLiteral("loto clôturé"), card);
    caption->setFont(captionFont);
    header->addWidget(lock);
    header->addWidget(caption);
    header->addStretch(1);
    column->addLayout(header);
    auto* note = new QLabel(QStringLiteral("Consultation : plus aucun tirage."), card);
    note->setFont(adminFont(14));
    note->setWordWrap(true);
    column->addWidget(note);
    m_prizeGiving =
        new AdminButton(m_look, AdminButtonKind::secondary, QStringLiteral("Aller à la remise des lots"), card);
    m_prizeGiving->setObjectName(QStringLiteral("prizeGivingButton"));
    m_prizeGiving->setFont(adminFont(14));
    connect(m_prizeGiving, &QAbstractButton::clicked, this, [this] {
        // An empty function would throw when called, so a press then does nothing.
        if (m_showEndStep) {
            m_showEndStep();
        }
    });
    column->addWidget(m_prizeGiving, 0, Qt::AlignLeft);
    auto colour = [this, lock, caption, note] {
        setForeground(*lock, m_look.theme().inkMuted);
        setForeground(*caption, m_look.theme().inkMuted);
        setForeground(*note, m_look.theme().inkSecondary);
    };
    colour();
    // The card is the context of the connection, so the lambda is dropped along with the labels it
    // points to.
    connect(&m_look, &AdminThemed::themeChanged, card, colour);
    return card;
}

void StateCard::refresh()
{
    m_shown = shownFor(m_ctl.playPhase());
    m_prizeInPlay->setVisible(m_shown == Shown::prizeInPlay);
    m_gameOver->setVisible(m_shown == Shown::gameOver);
    m_closed->setVisible(m_shown == Shown::closedLoto);
    bool drawsSomething = m_shown == Shown::closedLoto;
    if (m_shown == Shown::prizeInPlay) {
        m_prizeInPlay->refresh();
        // Asked only after the refresh, which decides whether the inner card is shown. For
        // example, the playing phase without an active target gives false, and the whole widget is
        // hidden below.
        drawsSomething = m_prizeInPlay->showsCard();
    } else if (m_shown == Shown::gameOver) {
        m_gameOver->refresh();
        drawsSomething = m_gameOver->showsCard();
    }
    // A card with nothing to draw takes no room in the column either.
    setVisible(drawsSomething);
}
