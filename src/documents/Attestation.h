#pragma once

#include "documents/Association.h"
#include "model/IntermissionSpans.h"
#include "model/Sponsor.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class GameNight;
class QSettings;

// What every attestation of one document shares: the loto's intermissions up to the moment the document is
// made, whom the hall showed, and who signs. Every field has an initialiser, so that a designated initialiser
// may leave any of them out.
struct AttestationContext
{
    std::vector<IntermissionSpan> spans{};
    // The partners whose logos the hall shows, in their order of display.
    std::vector<Sponsor> displayed{};
    Association association{};
    // The president's name, or the blank to fill by hand.
    QString president{};
    QDateTime now{};

    // `partners` is the loto's partner list; the association and its president come from the user defaults.
    static AttestationContext
    of(const GameNight& night, const std::vector<Sponsor>& partners, QSettings& defaults, const QDateTime& now);
};

// The words of one sponsor's display attestation, each block as it is printed. Line breaks inside a block
// are "\n".
struct Attestation
{
    QString sponsorName;
    QStringList identityLines;
    // Whether the first identity line is the association's name.
    bool identityStartsWithName = false;
    QString body;
    QString lotoText;
    // One line per intermission; none when there was none.
    QStringList intermissionLines;
    // Only when the logos took turns on the screen (more than six shown).
    std::optional<QString> rotationNote;
    QString cumulatedTime;
    // Only when a minimum display time applies to the partner.
    std::optional<QString> minimumLine;
    QString placeAndDate;
    QString presidentLine;

    static Attestation compose(const GameNight& night, const Sponsor& sponsor, const AttestationContext& context);

    // The partners that get an attestation: those shown as sponsors, in display order. Donors shown with a
    // logo get none.
    static std::vector<Sponsor> attestedSponsors(const GameNight& night, const std::vector<Sponsor>& partners);
    // How long the partner's logo was on screen during the intermission, the logos taking turns by six; a
    // partner not among the displayed counts as the first of them.
    static qint64
    logoSecondsInSpan(const QUuid& partnerId, const IntermissionSpan& span, const std::vector<Sponsor>& displayed);
    // "45 s", "2 min 05 s", "1 h 02 min" (seconds are dropped from an hour on).
    static QString durationText(qint64 seconds);
    // "21:05:09", local time.
    static QString clockTime(const QDateTime& date);
    // The user default "presidentName" trimmed of spaces and tabs, or a dotted blank to fill by hand.
    static QString presidentNameOrBlank(QSettings& defaults);
};
