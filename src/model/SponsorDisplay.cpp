/*
 * Filters the partner list down to those thanked in the hall, then words a caption from the
 * result. thanksTitle() looks only at the list it is given, so it needs the output of
 * sponsorsForDisplay() to agree with the logos.
 */
#include "model/SponsorDisplay.h"

#include "model/GameNight.h"
#include "model/Text.h"

#include <algorithm>
#include <iterator>

namespace
{
bool countsAsSponsor(const Sponsor& sponsor)
{
    return sponsor.kind() == Sponsor::Kind::sponsor;
}
} // namespace

std::vector<Sponsor> sponsorsForDisplay(const GameNight& night, const std::vector<Sponsor>& partners)
{
    std::vector<Sponsor> shown;
    if (!night.showSponsorsPublicly()) {
        return shown;
    }
    std::vector<Sponsor> kept = partners;
    // A name of spaces and tabs counts as missing. Only the logo's name is looked at, not whether
    // its file exists.
    std::erase_if(kept, [](const Sponsor& s) { return trimSpacesAndTabs(s.name).isEmpty() || !s.logo; });
    // Two passes put sponsors before donors. Nobody enters twice, since the role donor never
    // counts as a sponsor; showsLogo is asked of donors only.
    std::copy_if(kept.begin(), kept.end(), std::back_inserter(shown), countsAsSponsor);
    std::copy_if(kept.begin(), kept.end(), std::back_inserter(shown), [](const Sponsor& s) {
        return s.role == Sponsor::Role::donor && s.showsLogo;
    });
    return shown;
}

QString thanksTitle(const std::vector<Sponsor>& shown)
{
    const bool donors =
        std::any_of(shown.begin(), shown.end(), [](const Sponsor& s) { return s.role == Sponsor::Role::donor; });
    const bool sponsors = std::any_of(shown.begin(), shown.end(), countsAsSponsor);
    if (donors && sponsors) {
        return QStringLiteral("Merci à nos donateurs et nos sponsors");
    }
    if (donors) {
        return QStringLiteral("Merci à nos donateurs");
    }
    return sponsors ? QStringLiteral("Merci à nos sponsors") : QString();
}
