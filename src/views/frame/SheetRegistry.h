#pragma once

#include "app/AdminSheet.h"
#include "views/frame/SheetPresenter.h"

#include <QUuid>

#include <map>
#include <optional>

class AdminThemed;

// The one table from each coordinator sheet to its content. The sheets of later versions show a neutral
// placeholder until their views register here; the logo search needs its partner and is an empty sheet
// without one.
class SheetRegistry
{
public:
    using LogoSearchContent = std::function<QWidget*(QDialog& sheet, const QUuid& partner)>;

    explicit SheetRegistry(AdminThemed& look);

    void set(AdminSheet sheet, SheetPresenter::Content content);
    void setLogoSearch(LogoSearchContent content);

    // The content of a sheet; the logo search is built for the partner given.
    SheetPresenter::Content content(AdminSheet sheet, const std::optional<QUuid>& logoSearchPartner) const;

    // The sheet's name as its placeholder shows it.
    static QString title(AdminSheet sheet);

private:
    AdminThemed& m_look;
    std::map<AdminSheet, SheetPresenter::Content> m_contents;
    LogoSearchContent m_logoSearch;
};
