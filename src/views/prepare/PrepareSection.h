#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The tabs of the preparation step, in their order.
enum class PrepareSection
{
    partners,
    products,
    lots
};

inline constexpr std::array<PrepareSection, 3> prepareSections{
    PrepareSection::partners, PrepareSection::products, PrepareSection::lots};

// "Partenaires", "Produits", "Lots et parties"
QString sectionName(PrepareSection section);
// The title of the tab's guide: the tab's name, but "Préparer le loto" for the lots.
QString guideTitle(PrepareSection section);
// What to do in the tab, one numbered step per text.
QStringList guideSteps(PrepareSection section);
