/*
 * Supplies factories for the four preparation tabs, two of them plain named panels. The partners
 * tab adds its help button, and the program tab holds a working bowl rule and rules line, kept up
 * to date from the controller's signals. Those signals lead to a single delayed refresh, which
 * reads the controller's state afresh. The look and the controller must outlive the factories and
 * the widgets they build.
 */
#include "views/stand/PrepareTabStandIns.h"

#include "engine/BoardChecks.h"
#include "engine/GameNightController.h"
#include "model/GameNight.h"
#include "views/look/HelpButton.h"
#include "views/prepare/BowlRuleRow.h"
#include "views/prepare/RulesLine.h"
#include "views/prepare/SectionHelpButton.h"
#include "views/stand/PlaceholderPanel.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
// The partners tab until its panel exists: the tab's help at the right, over a named panel.
QWidget* partnersStandIn(const PrepareServices& services)
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("partnersStandIn"));
    auto* column = new QVBoxLayout(tab);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(sectionHelpButton(services.look, PrepareSection::partners, tab));
    column->addLayout(top);
    // The stretch of 1 gives the panel the height left under the help row.
    column->addWidget(new PlaceholderPanel(services.look, QStringLiteral("Partenaires du loto"), tab), 1);
    return tab;
}

// The program column until the board exists: the bowl rule, a named panel, and the rules line of the loto.
class ProgramStandIn final : public QWidget
{
public:
    explicit ProgramStandIn(const PrepareServices& services)
        : m_ctl(services.ctl)
        , m_bowlRule(new BowlRuleRow(services.look, services.ctl, services.interface, this))
        , m_rules(new RulesLine(services.look, this))
    {
        setObjectName(QStringLiteral("programStandIn"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(14);
        column->addWidget(m_bowlRule);
        column->addWidget(new PlaceholderPanel(services.look, QStringLiteral("Programme des parties"), this), 1);
        column->addWidget(m_rules);
        // Three signals share one slot because a single change may raise several of them.
        connect(&m_ctl, &GameNightController::revisionChanged, this, &ProgramStandIn::scheduleRefresh);
        connect(&m_ctl, &GameNightController::nightChanged, this, &ProgramStandIn::scheduleRefresh);
        connect(&m_ctl, &GameNightController::preparationLockedChanged, this, &ProgramStandIn::scheduleRefresh);
        // Fills both rows at once, as no signal may come before the tab is shown.
        refresh();
    }

private:
    // Merges a burst of signals: if two arrive before the event loop turns, the first sets the
    // timer and the second finds m_pending true, so one refresh runs. With this as the timer's
    // context, nothing runs once the widget is gone.
    void scheduleRefresh()
    {
        if (!m_pending) {
            m_pending = true;
            QTimer::singleShot(0, this, [this] { refresh(); });
        }
    }

    void refresh()
    {
        // Cleared before the rows are updated, so a signal raised during the update can schedule
        // another refresh instead of being lost.
        m_pending = false;
        m_bowlRule->refresh(m_ctl.productsEditable());
        m_rules->setChecks(BoardChecks::of(m_ctl.night()));
    }

    GameNightController& m_ctl;
    BowlRuleRow* m_bowlRule;
    RulesLine* m_rules;
    bool m_pending = false;
};
} // namespace

PrepareTabParts placeholderPrepareTabs(const PrepareServices& services)
{
    PrepareTabParts parts;
    // The services are copied into the factory, which may run after the caller's own object has
    // gone.
    parts.partners = [services] {
        return partnersStandIn(services);
    };
    // Only the look is needed here; the pointer leads to the look itself, not into the services
    // object.
    parts.products = [look = &services.look] {
        return new PlaceholderPanel(*look, QStringLiteral("Produits reçus"));
    };
    parts.program = [services] {
        return new ProgramStandIn(services);
    };
    parts.toPlace = [look = &services.look] {
        return new PlaceholderPanel(*look, QStringLiteral("À placer"));
    };
    return parts;
}
