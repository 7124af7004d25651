/*
 * Registers a placeholder for each coordinator sheet, titled by a lookup on the sheet's value. The
 * registry keeps factories, so a placeholder is built only when its sheet is asked for, in the
 * dialog passed then. The look is held by reference and must outlive the registry's use of them.
 */
#include "views/stand/SheetStandIns.h"

#include "views/frame/SheetRegistry.h"
#include "views/stand/PlaceholderSheet.h"

#include <QDialog>

namespace
{
QString standInTitle(AdminSheet sheet)
{
    // There is no default case, so a compiler that checks switches over enums can point out a
    // sheet without a title.
    switch (sheet) {
    case AdminSheet::settings:
        return QStringLiteral("Réglages");
    case AdminSheet::nextGame:
        return QStringLiteral("Partie suivante");
    case AdminSheet::archives:
        return QStringLiteral("Lotos archivés");
    case AdminSheet::log:
        return QStringLiteral("Journal du loto");
    case AdminSheet::printables:
        return QStringLiteral("Documents à imprimer");
    case AdminSheet::lotAssistant:
        return QStringLiteral("Assistant des lots");
    case AdminSheet::productDictation:
        return QStringLiteral("Dicter les produits");
    case AdminSheet::supplierDictation:
        return QStringLiteral("Dicter les fournisseurs");
    case AdminSheet::logoSearch:
        return QStringLiteral("Chercher un logo");
    case AdminSheet::createPassword:
        return QStringLiteral("Créer le mot de passe admin");
    case AdminSheet::changePassword:
        return QStringLiteral("Changer le mot de passe admin");
    case AdminSheet::adminUnlock:
        return QStringLiteral("Passer en mode admin");
    case AdminSheet::realStart:
        return QStringLiteral("Démarrer le vrai loto");
    case AdminSheet::lighterProgram:
    case AdminSheet::lighterProgramUnlock:
        return QStringLiteral("Alléger le programme");
    }
    // Reached only by a value outside the cases above, which gets an empty title.
    return {};
}
} // namespace

void registerSheetStandIns(SheetRegistry& registry, AdminThemed& look)
{
    for (int i = 0; i <= static_cast<int>(AdminSheet::lighterProgramUnlock); ++i) {
        const auto sheet = static_cast<AdminSheet>(i);
        // The sheet is captured by value because the loop's variable no longer exists when the
        // factory runs.
        registry.set(sheet, [&look, sheet](QDialog& dialog) {
            return new PlaceholderSheet(look, standInTitle(sheet), &dialog);
        });
    }
}
