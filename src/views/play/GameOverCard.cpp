/*
 * Sums up the current game and offers the ways onward. refresh drives it: it hides the card when
 * there is no current game, otherwise it sets the title, rebuilds the target rows and updates both
 * buttons from the controller. The text lists that the accessors return are filled in the same
 * pass as the rows, so the two agree. The buttons only call Interface; the card itself changes
 * with the next refresh.
 */
#include "views/play/GameOverCard.h"

#include "app/Interface.h"
#include "engine/GameNightController.h"
#include "hall/Symbols.h"
#include "model/Game.h"
#include "model/Target.h"
#include "model/Vocabularies.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminCard.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/play/ConsolationLines.h"
#include "views/play/PlayStateTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace
{
QLabel* plainLabel(const QString& text, const QFont& font, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // QLabel guesses the format by default; plain text keeps a name holding markup from being
    // interpreted.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    return label;
}

// "Passer à la partie 3 · jeu 1" and the arrow after it, in the button's text colour.
QWidget* nextGameLabel(QLabel*& text)
{
    // Has no parent yet: the caller has to hand it to the button. The text label goes back through
    // the reference, so that refresh can rewrite it without rebuilding the row.
    auto* label = new QWidget;
    auto* row = new QHBoxLayout(label);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // A stretch at each end keeps text and arrow together in the middle of a wide button.
    row->addStretch(1);
    text = plainLabel(QString(), adminFont(14, AdminWeight::semibold), label);
    text->setForegroundRole(QPalette::ButtonText);
    auto* arrow = plainLabel(symbolGlyph(QStringLiteral("arrow.right")).value_or(QString()), symbolFont(15), label);
    arrow->setForegroundRole(QPalette::ButtonText);
    row->addWidget(text);
    row->addWidget(arrow);
    row->addStretch(1);
    return label;
}
} // namespace

// Members are initialised in the order the header declares them, so m_card exists before the
// widgets that take it as parent, and m_targets before its layout. m_nextGameText stays null until
// nextGameLabel sets it; refresh uses it and so has to come last.
GameOverCard::GameOverCard(AdminThemed& look, GameNightController& ctl, Interface& interface, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_ctl(ctl)
    , m_interface(interface)
    , m_card(new AdminCard(look, 16, this))
    , m_title(plainLabel(QString(), adminFont(12, AdminWeight::bold), m_card))
    , m_targets(new QWidget(m_card))
    , m_targetRows(new QVBoxLayout(m_targets))
    , m_nextGame(new AdminButton(look, AdminButtonKind::primary, QString(), m_card))
    , m_nextGameText(nullptr)
    , m_lighter(new AdminButton(look, AdminButtonKind::secondary, QStringLiteral("Alléger le programme…"), m_card))
{
    setObjectName(QStringLiteral("gameOverCard"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_card);

    auto* column = new QVBoxLayout(m_card);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(10);
    QFont titleFont = m_title->font();
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.7);
    m_title->setFont(titleFont);
    m_title->setObjectName(QStringLiteral("gameOverTitle"));
    column->addWidget(m_title);
    m_targetRows->setContentsMargins(0, 0, 0, 0);
    m_targetRows->setSpacing(10);
    column->addWidget(m_targets);

    column->addSpacing(4);
    m_nextGame->setObjectName(QStringLiteral("nextGameButton"));
    m_nextGame->setLabelWidget(nextGameLabel(m_nextGameText));
    m_nextGame->setMinimumHeight(30);
    m_nextGame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_nextGame, &QAbstractButton::clicked, this, [this] { m_interface.goToNextGame(); });
    column->addWidget(m_nextGame);
    m_lighter->setObjectName(QStringLiteral("lighterProgramButton"));
    m_lighter->setSymbol(QStringLiteral("checklist"));
    m_lighter->setFont(adminFont(14));
    m_lighter->setMinimumHeight(30);
    m_lighter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_lighter->setToolTip(QStringLiteral("Décocher des parties ou des jeux à venir : ils ne seront pas joués, les "
                                         "lots gardent leur numéro"));
    connect(m_lighter, &QAbstractButton::clicked, this, &GameOverCard::openLighterProgram);
    column->addWidget(m_lighter);

    connect(&m_look, &AdminThemed::themeChanged, this, &GameOverCard::recolour);
    refresh();
}

void GameOverCard::refresh()
{
    const Game* game = m_ctl.currentGame();
    // The inner card is hidden, not this widget. With no game the title and lists keep their
    // former content, so check showsCard before using them.
    m_card->setVisible(game != nullptr);
    if (game == nullptr) {
        return;
    }
    m_title->setText(gameOverTitle(*game));
    rebuildTargets();
    const Game* next = m_ctl.nextGame();
    // The next game is named even when the button is hidden because the presenter plays;
    // nextGameText then still returns it.
    const bool offersNext = next != nullptr && !m_ctl.presenterPlays();
    m_nextGameText->setText(next != nullptr ? QStringLiteral("Passer à la ") + next->labelInSentence() : QString());
    m_nextGame->setAccessibleName(m_nextGameText->text());
    m_nextGame->setVisible(offersNext);
    m_nextGame->updateGeometry();
    m_lighter->setVisible(!m_ctl.lighterProgramGames().empty());
    recolour();
}

// Needs a current game, which refresh has checked. Only direct children are deleted, as each block
// takes its labels with it; a recursive search would list those too and delete them twice. The
// layout is no widget and stays for the new blocks.
void GameOverCard::rebuildTargets()
{
    // A deleted row leaves the layout by itself.
    qDeleteAll(m_targets->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    m_targetLines.clear();
    m_consolations.clear();
    const AdminTheme& theme = m_look.theme();
    for (const Target* target : m_ctl.currentGame()->sortedTargets()) {
        auto* block = new QWidget(m_targets);
        auto* lines = new QVBoxLayout(block);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(2);
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        // One validated claim is enough to count as won; otherwise the target gets the forward.end
        // symbol in muted ink.
        const bool won = !target->validatedClaims().empty();
        QLabel* icon = plainLabel(
            symbolGlyph(won ? QStringLiteral("checkmark") : QStringLiteral("forward.end")).value_or(QString()),
            symbolFont(13),
            block);
        icon->setFixedWidth(14);
        setForeground(*icon, won ? theme.primary : theme.inkMuted);
        QLabel* kind = plainLabel(label(target->kind()), adminFont(14, AdminWeight::semibold), block);
        setForeground(*kind, theme.ink);
        QLabel* winners = plainLabel(winnersText(*target), adminFont(14), block);
        winners->setObjectName(QStringLiteral("winnersLabel"));
        winners->setWordWrap(true);
        setForeground(*winners, theme.inkSecondary);
        row->addWidget(icon, 0, Qt::AlignTop);
        row->addWidget(kind, 0, Qt::AlignTop);
        row->addWidget(winners, 1, Qt::AlignTop);
        lines->addLayout(row);
        auto* consolations = new ConsolationLines(m_look, *target, block);
        // 22 is the icon's 14 plus the row's spacing of 8, which lines these up under the kind
        // label.
        consolations->setContentsMargins(22, 0, 0, 0);
        lines->addWidget(consolations);
        m_targetLines.append(kind->text() + QStringLiteral(" : ") + winners->text());
        m_consolations += consolations->texts();
        block->setAccessibleName(m_targetLines.back());
        m_targetRows->addWidget(block);
    }
}

// Presenter mode without a password, or a password outside presenter mode, goes straight to
// lighterProgram.
void GameOverCard::openLighterProgram()
{
    // In presenter mode behind a password, the password is asked first.
    const bool unlockFirst = m_interface.presenterMode() && m_interface.hasAdminPassword();
    m_interface.setActiveSheet(unlockFirst ? AdminSheet::lighterProgramUnlock : AdminSheet::lighterProgram);
}

bool GameOverCard::showsCard() const
{
    // isHidden reflects the setVisible call in refresh even before the window is shown, when
    // isVisible would still be false.
    return !m_card->isHidden();
}

QString GameOverCard::title() const
{
    return m_title->text();
}

QString GameOverCard::nextGameText() const
{
    return m_nextGameText->text();
}

void GameOverCard::recolour()
{
    setForeground(*m_title, m_look.theme().inkMuted);
}
