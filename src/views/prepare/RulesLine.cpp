/*
 * Sums up the board's value rules in one line, with both icons and the text made once and kept.
 * setChecks() picks the visible icon from boardProblems() and the words from rulesLineText(),
 * while colour() follows the theme without needing the checks again.
 */
#include "views/prepare/RulesLine.h"

#include "engine/BoardChecks.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/look/BusyIcon.h"
#include "views/look/WrappedLabel.h"

#include <QHBoxLayout>
#include <QLabel>

RulesLine::RulesLine(AdminThemed& look, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_okIcon(new BusyIcon(look, QStringLiteral("checkmark"), this))
    , m_warningIcon(new BusyIcon(look, QStringLiteral("exclamationmark.triangle.fill"), this))
    , m_text(new WrappedLabel(this))
{
    setObjectName(QStringLiteral("rulesLine"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 0);
    row->setSpacing(10);
    for (BusyIcon* icon : {m_okIcon, m_warningIcon}) {
        icon->setFont(adminFont(12, AdminWeight::bold));
        row->addWidget(icon, 0, Qt::AlignTop);
    }
    m_text->setObjectName(QStringLiteral("rulesText"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setFont(adminFont(13));
    row->addWidget(m_text, 1);
    colour();
    connect(&m_look, &AdminThemed::themeChanged, this, &RulesLine::colour);
    // Empty checks give the line a defined state before the caller's first setChecks(); until then
    // both icons would show side by side.
    setChecks(BoardChecks({}, {}, {}));
}

void RulesLine::setChecks(const BoardChecks& checks)
{
    // The icons and holds() come from this one value, so exactly one icon is left unhidden and it
    // agrees with holds().
    m_holds = boardProblems(checks).isEmpty();
    m_okIcon->setVisible(m_holds);
    m_warningIcon->setVisible(!m_holds);
    m_text->setText(rulesLineText(checks));
}

QString RulesLine::text() const
{
    return m_text->text();
}

void RulesLine::colour()
{
    const AdminTheme& theme = m_look.theme();
    setForeground(*m_okIcon, theme.primary);
    setForeground(*m_warningIcon, theme.alert);
    setForeground(*m_text, theme.inkSecondary);
}
