/*
 * Builds a tab's help button, taking its texts and its guide from the one section given.
 */
#include "views/prepare/SectionHelpButton.h"

#include "model/Quoted.h"
#include "views/look/AdminButton.h"
#include "views/look/GuideSteps.h"
#include "views/look/HelpButton.h"

HelpButton* sectionHelpButton(AdminThemed& look, PrepareSection section, QWidget* parent)
{
    const QString name = sectionName(section);
    // Only the first text lowers the name: "Produits" would give "Aide : produits", while the
    // other texts keep its capital.
    auto* help = new HelpButton(look,
                                QStringLiteral("Aide : ") + name.toLower(),
                                guideTitle(section),
                                QStringLiteral("Ce qu’il faut faire dans l’onglet ") + quoted(name),
                                new GuideSteps(look, guideSteps(section)),
                                parent);
    help->setObjectName(QStringLiteral("sectionHelp"));
    help->button().setAccessibleName(QStringLiteral("Aide de l’onglet ") + name);
    return help;
}
