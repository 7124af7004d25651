#include "documents/SponsorAttestations.h"

#include "documents/Attestation.h"
#include "documents/AttestationPage.h"
#include "documents/PdfFrame.h"
#include "model/GameNight.h"
#include "model/Sponsors.h"
#include "model/Text.h"

namespace
{
// The logo of the first partner of that name whose logo file can be read.
std::optional<QImage>
logoOf(const Sponsor& sponsor, const std::vector<Sponsor>& partners, const DataLocation& location, const QUuid& nightId)
{
    const QString name = trimSpacesAndTabs(sponsor.name);
    for (const Sponsor& partner : partners) {
        if (name.isEmpty() || trimSpacesAndTabs(partner.name) != name) {
            continue;
        }
        if (const std::optional<QString> path = partner.logoURL(location, nightId)) {
            if (std::optional<QImage> image = Sponsors::logoImage(*path)) {
                return image;
            }
        }
    }
    return std::nullopt;
}
} // namespace

QString SponsorAttestations::documentTitle(const GameNight& night)
{
    return QStringLiteral("Attestations d’affichage — ") + night.title();
}

QByteArray SponsorAttestations::pdf(const GameNight& night,
                                    const std::vector<Sponsor>& attested,
                                    const std::vector<Sponsor>& partners,
                                    const DataLocation& location,
                                    QSettings& defaults,
                                    const QDateTime& now)
{
    PdfFrame frame(PdfFrame::a4Portrait, documentTitle(night));
    if (!frame.isValid()) {
        return {};
    }
    if (attested.empty()) {
        AttestationPage::drawNobody(frame);
        return frame.finish();
    }
    const AttestationContext context = AttestationContext::of(night, partners, defaults, now);
    bool first = true;
    for (const Sponsor& sponsor : attested) {
        if (!first) {
            frame.newPage();
        }
        first = false;
        AttestationPage::draw(
            frame, Attestation::compose(night, sponsor, context), logoOf(sponsor, partners, location, night.id()));
    }
    return frame.finish();
}
