/*
 * Converts between the kind a user chooses and the role and flag that are stored, and works out a
 * logo's display time and path. Both start from stored values that may be out of range or
 * unusable, so they are checked at each use.
 */
#include "model/Sponsor.h"

#include "model/DataLocation.h"
#include "model/FileName.h"
#include "model/GameNight.h"

#include <algorithm>

namespace
{
constexpr qint64 fewestLogoMinutes = 1;
constexpr qint64 mostLogoMinutes = 20;
constexpr qint64 logoMinutesWhenUnset = 5;
} // namespace

Sponsor::StoredRole Sponsor::storedRoleOf(Kind kind)
{
    switch (kind) {
    case Kind::supplier:
        return {Role::supplier, false};
    case Kind::donor:
        return {Role::donor, false};
    case Kind::sponsor:
        return {Role::supplier, true};
    }
    return {Role::donor, false};
}

// Two stored forms read as a sponsor: the role sponsor, whatever the flag, and supplier with
// alsoSponsor. On a donor the flag is ignored.
Sponsor::Kind Sponsor::kind() const
{
    switch (role) {
    case Role::sponsor:
        return Kind::sponsor;
    case Role::supplier:
        return alsoSponsor ? Kind::sponsor : Kind::supplier;
    case Role::donor:
        return Kind::donor;
    }
    return Kind::donor;
}

qint64 Sponsor::effectiveLogoMinutes(const GameNight& night) const
{
    if (kind() != Kind::sponsor) {
        return 0;
    }
    // The engine keeps its own values within bounds, but the list file can be edited by hand.
    if (logoMinutes) {
        // The partner's own value wins over the loto's: 45 gives 20, and 0 gives 1.
        return std::clamp(*logoMinutes, fewestLogoMinutes, mostLogoMinutes);
    }
    // Here 0 means unset and gives 5. It is tested before the clamp, which would turn it into 1.
    if (night.logoMinimumMinutes() == 0) {
        return logoMinutesWhenUnset;
    }
    return std::clamp(night.logoMinimumMinutes(), fewestLogoMinutes, mostLogoMinutes);
}

bool isPartnerLogoName(const QString& name)
{
    static const QString listFile = QStringLiteral("sponsors.json");
    // The added dot refuses "sponsors.json.tmp" without refusing "sponsors.json2" as well.
    return isBareFileName(name) && name != listFile && !name.startsWith(listFile + u'.');
}

std::optional<QString> Sponsor::logoURL(const DataLocation& location, const QUuid& nightId) const
{
    if (!logo || !isPartnerLogoName(*logo)) {
        return std::nullopt;
    }
    return location.sponsorsFolder(nightId) + u'/' + *logo;
}
