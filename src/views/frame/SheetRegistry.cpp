/*
 * Keeps one content builder per sheet and hands it out to be called later with the dialog; a sheet
 * with no entry gets a builder of a blank widget.
 */
#include "views/frame/SheetRegistry.h"

#include <QDialog>

void SheetRegistry::set(AdminSheet sheet, SheetPresenter::Content content)
{
    // A later registration for the same sheet replaces the earlier one.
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
            // Function and partner are captured by copy, so the returned builder depends on
            // neither this registry nor the argument.
            return [search = m_logoSearch, partner = *logoSearchPartner](QDialog& dialog) {
                return search(dialog, partner);
            };
        }
    }
    const auto found = m_contents.find(sheet);
    if (found != m_contents.end()) {
        return found->second;
    }
    return [](QDialog&) {
        return new QWidget;
    };
}
