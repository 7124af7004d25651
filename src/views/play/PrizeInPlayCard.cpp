/*
 * Shows the active draw goal of the current game as a card: its kind, its prizes, the draws still
 * needed and, at the end, a line saying that every number is out. refresh() reads everything again
 * from the controller, rebuilds the prize rows only if their texts changed, then recolours and
 * composes one accessible sentence for the whole card. That sentence is read back from the child
 * widgets, so they have to be filled in first. The theme signal runs recolour() alone, which
 * relies on the m_reached left by the last refresh.
 */
#include "views/play/PrizeInPlayCard.h"

#include "engine/GameNightController.h"
#include "hall/Symbols.h"
#include "model/Game.h"
#include "model/Prize.h"
#include "model/Target.h"
#include "model/Vocabularies.h"
#include "views/look/AdminCard.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/play/PlayStateTexts.h"
#include "views/play/SymbolLine.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace
{
constexpr qsizetype allNumbers = 90;
const QString threeBlanks = QStringLiteral("   ");

QLabel* plainLabel(const QString& text, const QFont& font, QWidget* parent)
{
    // Plain format keeps the label from guessing at markup in the text it is given.
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    return label;
}

// "Lot 2" in 18-point bold, then the contents in 14 points, one paragraph that wraps as a whole: the number never
// ends a line of its own, where it would read with the contents' first figure. The contents are typed or
// imported text, never markup.
QLabel* prizeLine(const Prize& prize, QWidget* parent)
{
    const QString number = prizeNumberText(prize);
    const QString contents = prizeContentsText(prize);
    auto* line = new QLabel(parent);
    line->setObjectName(QStringLiteral("prizeLine"));
    line->setTextFormat(Qt::RichText);
    line->setFont(adminFont(14));
    line->setWordWrap(true);
    // Both texts are escaped before they enter the markup, and the number's spaces become
    // non-breaking only after that, as escaping later would turn "&nbsp;" into visible text.
    // Passing the two to a single arg() call also keeps a "%2" typed in a prize from being taken
    // for a placeholder.
    line->setText(QStringLiteral("<span style=\"font-size:18px; font-weight:700\">%1</span>&nbsp;&nbsp;&nbsp;%2")
                      .arg(number.toHtmlEscaped().replace(u' ', QStringLiteral("&nbsp;")), contents.toHtmlEscaped()));
    // The label's text is markup, so the readable form goes in the accessible name, which
    // prizeLines() returns.
    line->setAccessibleName(number + threeBlanks + contents);
    return line;
}

Target* targetInPlay(const GameNightController& ctl)
{
    // Null both without a current game and with a game that has no active target.
    const Game* game = ctl.currentGame();
    return game != nullptr ? game->activeTarget() : nullptr;
}
} // namespace

PrizeInPlayCard::PrizeInPlayCard(AdminThemed& look, GameNightController& ctl, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_ctl(ctl)
    , m_card(new AdminCard(look, 16, this))
    , m_header(plainLabel(QString(), adminFont(12, AdminWeight::bold), m_card))
    , m_prizes(new QWidget(m_card))
    , m_prizeRows(new QVBoxLayout(m_prizes))
    , m_minimum(new SymbolLine(adminFont(13, AdminWeight::semibold), 14, m_card))
    , m_allOut(new SymbolLine(adminFont(13, AdminWeight::semibold), 14, m_card))
{
    setObjectName(QStringLiteral("prizeInPlayCard"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_card);

    auto* column = new QVBoxLayout(m_card);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(8);
    auto* headerRow = new QHBoxLayout;
    headerRow->setSpacing(6);
    QFont headerFont = m_header->font();
    headerFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.7);
    m_header->setFont(headerFont);
    m_header->setObjectName(QStringLiteral("prizeInPlayHeader"));
    headerRow->addWidget(m_header, 1);
    QLabel* lock = plainLabel(symbolGlyph(QStringLiteral("lock.fill")).value_or(QString()), symbolFont(10), m_card);
    headerRow->addWidget(lock);
    QLabel* readOnly = plainLabel(QStringLiteral("lecture seule"), adminFont(12), m_card);
    headerRow->addWidget(readOnly);
    // Must be filled before refresh() below, whose recolour() goes through this list.
    m_headerParts = {m_header, lock, readOnly};
    column->addLayout(headerRow);

    m_prizeRows->setContentsMargins(0, 0, 0, 0);
    m_prizeRows->setSpacing(8);
    column->addWidget(m_prizes);
    m_minimum->setObjectName(QStringLiteral("minimumNote"));
    column->addWidget(m_minimum);
    m_allOut->setObjectName(QStringLiteral("allNumbersOutLine"));
    m_allOut->setLine(QStringLiteral("tray"), QStringLiteral("Tous les numéros sont sortis : clôturez le tirage."));
    column->addWidget(m_allOut);

    connect(&m_look, &AdminThemed::themeChanged, this, &PrizeInPlayCard::recolour);
    refresh();
}

void PrizeInPlayCard::refresh()
{
    const Target* target = targetInPlay(m_ctl);
    // Without a target only the card is hidden: the texts and rows of the last target stay in the
    // widgets until the next refresh that finds one.
    m_card->setVisible(target != nullptr);
    if (target == nullptr) {
        return;
    }
    m_header->setText(QStringLiteral("EN JEU · ") + label(target->kind()).toUpper());
    rebuildPrizes();
    const qint64 stillNeeded = m_ctl.remainingDraws(target);
    // Kept as a member because a theme change recolours the note without asking the controller
    // again. Zero or fewer draws remaining counts as reached.
    m_reached = stillNeeded <= 0;
    m_minimum->setLine(m_reached ? QStringLiteral("checkmark") : QStringLiteral("hourglass"),
                       minimumNoteText(target->kind(), stillNeeded));
    m_allOut->setVisible(static_cast<qsizetype>(m_ctl.drawnNumbers().size()) >= allNumbers);
    // Comes after m_reached is set, since the colour of the minimum note depends on it.
    recolour();
    QStringList spoken{m_header->text() + QStringLiteral(", lecture seule")};
    spoken += prizeLines();
    spoken.append(m_minimum->text());
    if (showsAllOut()) {
        spoken.append(m_allOut->text());
    }
    m_card->setAccessibleName(spoken.join(QStringLiteral(". ")));
}

void PrizeInPlayCard::rebuildPrizes()
{
    // The target is not tested for null here: refresh() calls this only after it has found one.
    const std::vector<Prize*> prizes = targetInPlay(m_ctl)->sortedPrizes();
    QStringList shown;
    for (const Prize* prize : prizes) {
        shown.append(prizeNumberText(*prize) + threeBlanks + prizeContentsText(*prize));
    }
    // Rows made again at every draw would have the whole window laid out again around their wrapped text.
    if (shown == m_shownPrizes) {
        return;
    }
    // An unset m_shownPrizes differs from an empty list, so a first call for a target without
    // prizes still gets this far and makes the "Lot à préciser" row. Later calls with the same
    // texts return above.
    m_shownPrizes = shown;
    // A deleted row leaves the layout by itself.
    qDeleteAll(m_prizes->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    if (prizes.empty()) {
        auto* none = plainLabel(QStringLiteral("Lot à préciser"), adminFont(18, AdminWeight::bold), m_prizes);
        none->setObjectName(QStringLiteral("prizeLine"));
        m_prizeRows->addWidget(none);
        return;
    }
    for (const Prize* prize : prizes) {
        m_prizeRows->addWidget(prizeLine(*prize, m_prizes));
    }
}

bool PrizeInPlayCard::showsCard() const
{
    // Tests the card's own flag, so StateCard can ask while it is itself hidden.
    return !m_card->isHidden();
}

QString PrizeInPlayCard::headerText() const
{
    return m_header->text();
}

QStringList PrizeInPlayCard::prizeLines() const
{
    QStringList lines;
    for (QWidget* row : m_prizes->findChildren<QWidget*>(QStringLiteral("prizeLine"), Qt::FindDirectChildrenOnly)) {
        const auto* label = qobject_cast<QLabel*>(row);
        // A row made by prizeLine() answers with its accessible name, as its text holds markup;
        // the "Lot à préciser" row has no such name and answers with its text.
        lines.append(row->accessibleName().isEmpty() ? label->text() : row->accessibleName());
    }
    return lines;
}

bool PrizeInPlayCard::showsAllOut() const
{
    return !m_allOut->isHidden();
}

void PrizeInPlayCard::recolour()
{
    const AdminTheme& theme = m_look.theme();
    for (QLabel* part : m_headerParts) {
        setForeground(*part, theme.inkMuted);
    }
    setForeground(*m_prizes, theme.ink);
    setForeground(*m_minimum, m_reached ? theme.primary : theme.inkMuted);
    setForeground(*m_allOut, theme.alert);
}
