#include "views/frame/SheetRegistry.h"

#include "views/frame/PlaceholderSheet.h"

#include <QDialog>

SheetRegistry::SheetRegistry(AdminThemed& look)
    : m_look(look)
{}

void SheetRegistry::set(AdminSheet sheet, SheetPresenter::Content content)
{
    m_contents[sheet] = std::move(content);
}

void SheetRegistry::setLogoSearch(LogoSearchContent content)
{
    m_logoSearch = std::move(content);
}

SheetPresenter::Content SheetRegistry::content(AdminSheet sheet, const std::optional<QUuid>& logoSearchPartner) const
{
    if (sheet == AdminSheet::logoSearch) {
        if (!logoSearchPartner) {
            return [](QDialog&) {
                return new QWidget;
            };
        }
        if (m_logoSearch) {
            return [search = m_logoSearch, partner = *logoSearchPartner](QDialog& dialog) {
                return search(dialog, partner);
            };
        }
    }
    const auto found = m_contents.find(sheet);
    if (found != m_contents.end()) {
        return found->second;
    }
    return [&look = m_look, sheet](QDialog& dialog) {
        return new PlaceholderSheet(look, title(sheet), &dialog);
    };
}

QString SheetRegistry::title(AdminSheet sheet)
{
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
    return {};
}
