/*
 * Builds a card with a title and two buttons, which are wired straight to Interface: one adds a
 * single part, the other a complete program. The buttons sit in a container of their own, so
 * setEditable can hide or show both at once while the title stays. The constructor leaves them
 * shown, so a read-only owner has to call setEditable(false).
 */
#include "views/prepare/EmptyProgram.h"

#include "app/Interface.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminCard.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

EmptyProgram::EmptyProgram(AdminThemed& look, Interface& interface, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("emptyProgram"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new AdminCard(look, 16, this);
    outer->addWidget(card);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(20, 18, 20, 18);
    column->setSpacing(14);
    auto* title = new QLabel(QStringLiteral("Créez d’abord une partie"), card);
    title->setObjectName(QStringLiteral("emptyProgramTitle"));
    title->setFont(adminFont(17, AdminWeight::bold));
    setForeground(*title, look.theme().ink);
    column->addWidget(title);

    m_buttons = new QWidget(card);
    auto* row = new QHBoxLayout(m_buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    m_addPart = new AdminButton(look, AdminButtonKind::primary, QStringLiteral("Ajouter une partie"), m_buttons);
    m_addPart->setObjectName(QStringLiteral("firstPartButton"));
    m_addPart->setSymbol(QStringLiteral("plus"));
    m_addComplete = new AdminButton(
        look, AdminButtonKind::secondary, QStringLiteral("Ajouter un loto complet (31 lots)"), m_buttons);
    m_addComplete->setObjectName(QStringLiteral("completeLotoButton"));
    m_addComplete->setSymbol(QStringLiteral("square.stack.3d.up"));
    // The total follows from a classic game counting three draws (1 line, 2 lines, full card) and
    // the other formats one. Parts 1 and 2 give 3 × 3 + 1 = 10 each, part 3 gives 2 × 3 + 1 + 4 =
    // 11, hence 31. Keep this text and the button's label in step with what addCompleteLoto
    // creates.
    m_addComplete->setToolTip(QStringLiteral("3 parties, 31 tirages : parties 1 et 2 avec 3 classiques et 1 carton "
                                             "plein seul ; partie 3 avec 2 classiques, 1 malchanceux et 4 cartons "
                                             "pleins seuls"));
    for (AdminButton* button : {m_addPart, m_addComplete}) {
        button->setFont(adminFont(14, AdminWeight::semibold));
        row->addWidget(button);
    }
    // The stretch takes the spare width, so the buttons stay together at the left instead of
    // spreading over the card.
    row->addStretch(1);
    column->addWidget(m_buttons);
    connect(m_addPart, &AdminButton::clicked, &interface, &Interface::addPart);
    connect(m_addComplete, &AdminButton::clicked, &interface, &Interface::addCompleteLoto);
}

void EmptyProgram::setEditable(bool editable)
{
    // A hidden widget takes no room in its layout, so the card's content shrinks to the title when
    // read-only.
    m_buttons->setVisible(editable);
}
