/*
 * Draws a clickable header row whose chevron tells whether a card is unfolded. A click just emits
 * the button's signal: the owner decides the new state and passes it back through setExpanded.
 */
#include "views/prepare/FoldToggle.h"

#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/look/BusyIcon.h"

#include <QHBoxLayout>
#include <QLayout>

FoldToggle::FoldToggle(AdminThemed& look, int chevronSize, int spacing, QWidget* parent)
    : QAbstractButton(parent)
    , m_chevronDown(new BusyIcon(look, QStringLiteral("chevron.down"), this))
    , m_chevronRight(new BusyIcon(look, QStringLiteral("chevron.right"), this))
    , m_row(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("foldToggle"));
    setCursor(Qt::PointingHandCursor);
    // A button would not narrow below its natural width; the row's texts are clipped to the room left.
    setSizePolicy(QSizePolicy::Preferred, sizePolicy().verticalPolicy());
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(spacing);
    // Both chevrons have the same fixed width, so swapping them does not shift the title.
    for (BusyIcon* chevron : {m_chevronDown, m_chevronRight}) {
        chevron->setFont(adminFont(chevronSize, AdminWeight::bold));
        chevron->setFixedWidth(14);
        setForeground(*chevron, look.theme().ink);
        m_row->addWidget(chevron, 0, Qt::AlignVCenter);
    }
    // The field already starts true, but this call hides the right chevron and sets the
    // description.
    setExpanded(true);
}

void FoldToggle::setExpanded(bool expanded)
{
    m_expanded = expanded;
    m_chevronDown->setVisible(expanded);
    m_chevronRight->setVisible(!expanded);
    setAccessibleDescription(expanded ? QStringLiteral("Replier") : QStringLiteral("Déplier"));
}

QSize FoldToggle::sizeHint() const
{
    return m_row->sizeHint();
}

QSize FoldToggle::minimumSizeHint() const
{
    return m_row->minimumSize();
}

// The base class leaves painting pure virtual; the child widgets draw themselves.
void FoldToggle::paintEvent(QPaintEvent*)
{}
