/*
 * Shows a two-way choice bound to the engine's bowl rule, beside a caption with a lock icon. The
 * choice reads the rule from the controller and writes it back through Interface::perform, so the
 * row keeps no copy of its own. refresh brings the choice, the enabled state, the lock and the
 * tooltip in line with the engine, and has to be called again when the rule or the editable flag
 * changes elsewhere.
 */
#include "views/prepare/BowlRuleRow.h"

#include "app/Interface.h"
#include "engine/GameNightController.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/look/BusyIcon.h"
#include "views/look/RowOrColumn.h"
#include "views/settings/Segmented.h"

#include <QHBoxLayout>
#include <QLabel>

BowlRuleRow::BowlRuleRow(AdminThemed& look, GameNightController& ctl, Interface& interface, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_ctl(ctl)
    , m_lock(new BusyIcon(look, QStringLiteral("lock.fill")))
{
    setObjectName(QStringLiteral("bowlRuleRow"));
    auto* layout = new RowOrColumn({10, 6, false}, this);

    auto* label = new QWidget(this);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* labelRow = new QHBoxLayout(label);
    labelRow->setContentsMargins(0, 0, 0, 0);
    labelRow->setSpacing(6);
    auto* grid = new BusyIcon(look, QStringLiteral("circle.grid.3x3"), label);
    grid->setFont(adminFont(12));
    auto* text = new QLabel(caption(), label);
    text->setTextFormat(Qt::PlainText);
    text->setFont(adminFont(13, AdminWeight::semibold));
    // The lock was created in the initialiser list, before this label existed; from here on the
    // label owns it.
    m_lock->setParent(label);
    m_lock->setFont(adminFont(10));
    labelRow->addWidget(grid, 0, Qt::AlignVCenter);
    labelRow->addWidget(text, 0, Qt::AlignVCenter);
    labelRow->addWidget(m_lock, 0, Qt::AlignVCenter);
    layout->addWidget(label);

    SettingsBinding<bool> rule{[this] { return m_ctl.bowlRefills(); },
                               [this, &interface](const bool& refills) {
                                   // The new value arrives by reference and is copied into the
                                   // inner callable, which therefore does not depend on how long
                                   // the argument lives.
                                   interface.perform([this, refills] { m_ctl.setBowlRefills(refills); });
                               }};
    m_choice = new Segmented<bool>(look,
                                   std::move(rule),
                                   {{false, QStringLiteral("Ne ressortent pas entre les tirages")},
                                    {true, QStringLiteral("Sont remis dans le bol entre les tirages")}},
                                   this);
    m_choice->setObjectName(QStringLiteral("bowlRuleChoice"));
    m_choice->setAccessibleName(caption());
    layout->addWidget(m_choice);

    // The colours are handed over as values, so they are set once now and again at each theme
    // change. The row is the connection's context, which ends the connection when the row is
    // destroyed.
    auto colour = [this, grid, text] {
        setForeground(*grid, m_look.theme().inkMuted);
        setForeground(*text, m_look.theme().inkSecondary);
        setForeground(*m_lock, m_look.theme().inkMuted);
    };
    colour();
    connect(&m_look, &AdminThemed::themeChanged, this, colour);
    // Comes last because refresh uses both m_choice and m_lock; it gives the row a correct state
    // before its owner first calls it.
    refresh(m_ctl.productsEditable());
}

QString BowlRuleRow::caption()
{
    return QStringLiteral("Pour les jeux «\u00A0classiques\u00A0», règle de démarquage des numéros déjà sortis");
}

void BowlRuleRow::refresh(bool editable)
{
    m_choice->refresh();
    // Disabling the row disables its children too, so the choice cannot be changed while the lock
    // shows.
    setEnabled(editable);
    m_lock->setVisible(!editable);
    // The locked state takes precedence over the rule: once fixed, the tooltip says why it cannot
    // change, and only an editable row explains the effect of the current choice.
    if (!editable) {
        setToolTip(QStringLiteral("Fixé depuis le premier numéro tiré."));
    } else if (m_ctl.bowlRefills()) {
        setToolTip(QStringLiteral("Remis dans le bol : à chaque tirage (2 lignes, carton plein), les 90 numéros "
                                  "reviennent en jeu."));
    } else {
        setToolTip(QStringLiteral("Ne ressortent pas : un seul bol pour tout le jeu classique (1 ligne, 2 lignes, "
                                  "carton plein)."));
    }
}
