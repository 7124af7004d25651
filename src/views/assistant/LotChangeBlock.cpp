/*
 * Builds the block for one changed prize in a single run of the constructor, with no later update.
 * Each text is put on screen and into m_spoken at the same time, so what is read aloud follows the
 * order of what is seen. The joined list becomes the accessible name of the whole block.
 */
#include "views/assistant/LotChangeBlock.h"

#include "views/assistant/LotAssistantTexts.h"
#include "views/assistant/ThemedSymbolLine.h"
#include "views/look/AdminFonts.h"
#include "views/settings/ThemedLabel.h"

#include <QVBoxLayout>

LotChangeBlock::LotChangeBlock(AdminThemed& look, const LotChange& change, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("changeBlock"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 10, 14, 10);
    column->setSpacing(6);
    auto* title = new ThemedLabel(look, lotChangeTitle(change), adminFont(14, AdminWeight::bold), &AdminTheme::ink);
    title->setObjectName(QStringLiteral("changeTitle"));
    title->setWordWrap(true);
    column->addWidget(title);
    m_spoken.append(title->text());
    addLines(
        look, change.removed, QStringLiteral("minus.circle.fill"), &AdminTheme::alert, QStringLiteral("Retiré : "));
    addLines(look, change.added, QStringLiteral("plus.circle.fill"), &AdminTheme::added, QStringLiteral("Ajouté : "));
    addLines(
        look, change.kept, QStringLiteral("equal.circle.fill"), &AdminTheme::inactive, QStringLiteral("Inchangé : "));
    // Has to come after the last addLines call, since lines appended later would be missing from
    // the name: "title, Retiré : Vin, Ajouté : 2 × Café".
    setAccessibleName(m_spoken.join(QStringLiteral(", ")));
}

void LotChangeBlock::addLines(AdminThemed& look,
                              const std::vector<LotChange::Line>& lines,
                              const QString& symbol,
                              QColor AdminTheme::*symbolRole,
                              const QString& spokenPrefix)
{
    // An empty list adds neither a line nor a spoken part, so a prize with nothing removed goes
    // straight to its additions.
    for (const LotChange::Line& line : lines) {
        auto* shown = new ThemedSymbolLine(look, symbol, adminFont(14), &AdminTheme::ink, symbolRole);
        shown->setObjectName(QStringLiteral("changeLine"));
        shown->setText(lotChangeLineText(line));
        shown->setAccessibleName(spokenPrefix + shown->text());
        // layout() is the column the constructor installed on this widget, so addLines can't run
        // before that column exists.
        layout()->addWidget(shown);
        m_lines.push_back(shown);
        m_spoken.append(shown->accessibleName());
    }
}
