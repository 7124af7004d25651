#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <vector>

class GameNight;
class QSettings;
class Sponsors;
struct Sponsor;

// The attestations signed for the sponsors of a loto: for each, the intermissions with their times from the
// journal and how long its logo was on the hall screen, against the minimum agreed for it.
class SponsorAttestations
{
public:
    SponsorAttestations() = delete;

    // "Attestations d’affichage — " and the loto's title.
    static QString documentTitle(const GameNight& night);

    // A4 portrait pages, one attestation after the other in the order given (see Attestation::attestedSponsors);
    // a single page saying so when `attested` is empty. The loto's partner list and logos are read once from
    // `sponsors`; the association and its president come from `defaults`; an intermission still running ends at
    // `now`. Empty bytes when the PDF cannot be made.
    static QByteArray pdf(const GameNight& night,
                          const std::vector<Sponsor>& attested,
                          const Sponsors& sponsors,
                          QSettings& defaults,
                          const QDateTime& now);
};
