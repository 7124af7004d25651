#pragma once

#include "model/Sponsor.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The texts of the partners tab that depend on data alone, kept apart from the widgets that show them.

// One or two capital letters for a partner without a logo: the first two characters of a single word, else
// the first character of each of the first two words (words split at blanks, hyphens and apostrophes),
// counted in graphemes so that an accented letter stays whole.
QString partnerInitials(const QString& name);

// "Fournisseur", "Donateur", "Sponsor".
QString kindLabel(Sponsor::Kind kind);
// The symbol of a kind in the role chip and the filter chips.
QString kindSymbol(Sponsor::Kind kind);

// The line under a partner's name; a donor's names the labels of the products it gave, in their order.
QString roleCaption(Sponsor::Kind kind, const QStringList& givenProducts);

// The question asked before a partner is removed; `products` counts the products that name it.
QString removalTitle(const QString& name);
QString removalMessage(qsizetype products);

// The text of an empty list, by the chip chosen (none: "Tous").
QString emptyListText(const std::optional<Sponsor::Kind>& filter, bool editable);

// The last line of the intermission card: how many sponsors and donors pass, and how the logos are paged
// once there are more than one page of them.
QString intermissionLogosSummary(const std::vector<Sponsor>& shown);
