#pragma once

#include "app/AdminSheet.h"
#include "views/frame/SheetPresenter.h"

#include <QUuid>

#include <map>
#include <optional>

// The one table from each coordinator sheet to its content. A sheet nothing registered for is an empty
// sheet, and so is the logo search without its partner.
class SheetRegistry
{
public:
    using LogoSearchContent = std::function<QWidget*(QDialog& sheet, const QUuid& partner)>;

    void set(AdminSheet sheet, SheetPresenter::Content content);
    void setLogoSearch(LogoSearchContent content);

    // The content of a sheet; the logo search is built for the partner given.
    SheetPresenter::Content content(AdminSheet sheet, const std::optional<QUuid>& logoSearchPartner) const;

private:
    std::map<AdminSheet, SheetPresenter::Content> m_contents;
    LogoSearchContent m_logoSearch;
};
