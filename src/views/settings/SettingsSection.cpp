/*
 * Assembles a titled group of settings: a spaced bold heading above a card that holds the rows.
 * The constructor creates an empty card, and addRow() then fills it from top to bottom.
 */
#include "views/settings/SettingsSection.h"

#include "views/look/AdminCard.h"
#include "views/look/AdminFonts.h"
#include "views/settings/SettingsRow.h"
#include "views/settings/ThemedLabel.h"

#include <QVBoxLayout>

SettingsSection::SettingsSection(AdminThemed& look, const QString& title, QWidget* parent)
    : QWidget(parent)
{
    QFont headingFont = adminFont(13, AdminWeight::bold);
    headingFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    m_heading = new ThemedLabel(look, title, headingFont, &AdminTheme::inkSecondary);
    m_heading->setObjectName(QStringLiteral("sectionHeading"));
    m_heading->setAccessibleDescription(QStringLiteral("heading"));
    m_card = new AdminCard(look, 14);
    m_card->setObjectName(QStringLiteral("sectionCard"));
    m_rows = new QVBoxLayout(m_card);
    // Without margins or spacing the rows touch each other and their separators reach the card's
    // edges; the padding comes from the rows themselves.
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(m_heading);
    column->addWidget(m_card);
}

void SettingsSection::addRow(SettingsRow* row)
{
    // The layout makes the card the row's parent. Rows appear in the order of the calls, so the
    // one built as `last`, without a separator, has to be added last.
    m_rows->addWidget(row);
}
