/*
 * Builds one PDF with a page for each attested sponsor, in the order given. What the pages share,
 * the context and the partner logos, is gathered once before the loop, and each page is then
 * composed from its sponsor and that context.
 */
#include "documents/SponsorAttestations.h"

#include "documents/Attestation.h"
#include "documents/AttestationPage.h"
#include "documents/PartnerStrips.h"
#include "documents/PdfFrame.h"
#include "model/GameNight.h"
#include "model/Sponsors.h"
#include "model/Text.h"

QString SponsorAttestations::documentTitle(const GameNight& night)
{
    return QStringLiteral("Attestations d’affichage — ") + night.title();
}

QByteArray SponsorAttestations::pdf(const GameNight& night,
                                    const std::vector<Sponsor>& attested,
                                    const Sponsors& sponsors,
                                    QSettings& defaults,
                                    const QDateTime& now)
{
    PdfFrame frame(PdfFrame::a4Portrait, documentTitle(night));
    if (!frame.isValid()) {
        return {};
    }
    // Decided before the partner list and logos are read, since the page for nobody needs neither.
    if (attested.empty()) {
        AttestationPage::drawNobody(frame);
        return frame.finish();
    }
    const AttestationContext context = AttestationContext::of(night, sponsors.load(night.id()), defaults, now);
    // An attestation names its partner trimmed of spaces and tabs alone: its logo is looked up the same way.
    const PartnerLogoMap logos = PartnerStrips::partnerLogos(night, sponsors, false, trimSpacesAndTabs);
    bool first = true;
    for (const Sponsor& sponsor : attested) {
        // The frame opens with its first page ready, so a new one is started only between two
        // sponsors; otherwise the PDF would begin with a blank page.
        if (!first) {
            frame.newPage();
        }
        first = false;
        AttestationPage::draw(frame, Attestation::compose(night, sponsor, context), logos.find(sponsor.name));
    }
    return frame.finish();
}
