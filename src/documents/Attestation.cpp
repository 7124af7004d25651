/*
 * Composes the French texts of a certificate stating that a sponsor's logo was shown during the
 * intermissions of a loto. AttestationContext::of first gathers what does not depend on the
 * sponsor: the intermissions, the displayed partners, the association, the president's name and
 * the present time. compose() then builds the lines for one sponsor and adds up the logo's seconds
 * span by span. The total and the verdict on the agreed minimum both come from that one sum.
 */
#include "documents/Attestation.h"

#include "documents/DocumentFormats.h"
#include "model/GameNight.h"
#include "model/LogoPages.h"
#include "model/Quoted.h"
#include "model/SponsorDisplay.h"
#include "model/Text.h"

#include <algorithm>

namespace
{
// Blanks of ellipsis characters, where a name or a place is to be written by hand.
const QString venueBlank = QString(11, QChar(0x2026));
const QString presidentBlank = QString(16, QChar(0x2026));

QString twoDigits(qint64 value)
{
    // Pads to two places with a zero, 5 giving "05"; a longer number is not cut.
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString venueOrBlank(const GameNight& night)
{
    return night.venue().isEmpty() ? venueBlank : night.venue();
}

QString bodyText(const GameNight& night, const QString& sponsorName, const AttestationContext& context)
{
    // Without a name the sentence still reads correctly: "de l’association organisatrice du loto".
    const QString& association = context.association.name;
    const QString organiser = association.isEmpty() ? QStringLiteral("organisatrice")
                                                    : quoted(association) + QStringLiteral(", organisatrice");
    // The caption the hall showed above the logos, which depends on who was shown.
    const QString caption = thanksTitle(context.displayed);
    // Without a caption the whole clause goes, its comma included, so the sentence closes up
    // around it.
    const QString underCaption = caption.isEmpty() ? QString() : QStringLiteral(", sous la mention ") + quoted(caption);
    return QStringLiteral("Je soussigné(e), ") + context.president +
           QStringLiteral(", président(e) de l’association ") + organiser + QStringLiteral(" du loto ") +
           quoted(night.title()) + QStringLiteral(", atteste que le logo de ") + quoted(sponsorName) +
           QStringLiteral(" a été affiché sur l’écran de la salle") + underCaption +
           QStringLiteral(", pendant les entractes de ce loto, aux horaires indiqués ci-dessous.");
}

QString lotoLines(const GameNight& night)
{
    // Day and hour are both taken from the local time, so a loto that starts near midnight gets
    // the date of the place, not the UTC one.
    const QDateTime date = night.date().toLocalTime();
    QStringList lines{
        QStringLiteral("Loto : ") + night.title(),
        QStringLiteral("Lieu : ") + venueOrBlank(night),
        QStringLiteral("Date : ") + frenchLocale().toString(date, QStringLiteral("dddd d MMMM yyyy")) +
            QStringLiteral(", début à ") + frenchLocale().toString(date, QStringLiteral("HH:mm")),
    };
    // A count below 1 leaves the line out instead of stating an empty hall.
    if (night.participantCount() >= 1) {
        lines.append(QStringLiteral("Participants dans la salle : ") + QString::number(night.participantCount()) +
                     QStringLiteral(" personnes (nombre relevé par l’organisateur)"));
    }
    return lines.join(u'\n');
}

// Up to logosPerPage logos fit on one page and none has to give way; from one more on, the pages
// alternate. The time in brackets on each line and the rotation note both hang on this test, so
// they appear together or not at all.
bool logosTakeTurns(const AttestationContext& context)
{
    return context.displayed.size() > std::size_t(LogoPages::logosPerPage);
}

QString intermissionLine(int number, const IntermissionSpan& span, const Sponsor& sponsor, const AttestationContext& c)
{
    QString line = QStringLiteral("Entracte ") + QString::number(number) + QStringLiteral(" : de ") +
                   Attestation::clockTime(span.start) + QStringLiteral(" à ") + Attestation::clockTime(span.end);
    if (span.ongoing) {
        line += QStringLiteral(" (en cours)");
    }
    // This is the length of the whole intermission; the logo's own share follows in brackets only
    // when the logos take turns.
    line += QStringLiteral(" — ") + Attestation::durationText(span.wholeSeconds());
    if (logosTakeTurns(c)) {
        line += QStringLiteral(" (logo affiché ") +
                Attestation::durationText(Attestation::logoSecondsInSpan(sponsor.id, span, c.displayed)) +
                QStringLiteral(")");
    }
    return line;
}

QString rotationText(const AttestationContext& context)
{
    return QStringLiteral("Les logos des ") + QString::number(context.displayed.size()) +
           QStringLiteral(" partenaires passaient à l’écran par groupes de ") +
           QString::number(LogoPages::logosPerPage) + QStringLiteral(", ") +
           QString::number(LogoPages::secondsPerPage) +
           QStringLiteral(" secondes chacun, à tour de rôle : la durée indiquée est celle pendant laquelle ce logo "
                          "était affiché.");
}

QString minimumText(qint64 minutes, qint64 cumulated)
{
    const qint64 missing = 60 * minutes - cumulated;
    // Below 1 covers both an exact match and a surplus. For 10 minutes agreed and 570 seconds
    // shown, 600 - 570 leaves 30, and the text reads "non atteinte (il manque 30 s)."
    const QString verdict = missing < 1 ? QStringLiteral("atteinte.")
                                        : QStringLiteral("non atteinte (il manque ") +
                                              Attestation::durationText(missing) + QStringLiteral(").");
    return QStringLiteral("Durée minimum d’affichage convenue pour le logo : ") + QString::number(minutes) +
           QStringLiteral(" min — ") + verdict;
}
} // namespace

AttestationContext AttestationContext::of(const GameNight& night,
                                          const std::vector<Sponsor>& partners,
                                          QSettings& defaults,
                                          const QDateTime& now)
{
    // The spans and the date of signing use the same `now`, so an attestation describes a single
    // moment.
    return {.spans = intermissionSpans(night, now),
            .displayed = sponsorsForDisplay(night, partners),
            .association = Association::fromDefaults(defaults),
            .president = Attestation::presidentNameOrBlank(defaults),
            .now = now};
}

Attestation Attestation::compose(const GameNight& night, const Sponsor& sponsor, const AttestationContext& context)
{
    Attestation a;
    a.sponsorName = trimSpacesAndTabs(sponsor.name);
    a.identityLines = context.association.lines();
    // lines() drops empty texts, so without a name the first identity line may be the address or a
    // phone number. This flag tells the two cases apart.
    a.identityStartsWithName = !context.association.name.isEmpty();
    a.body = bodyText(night, a.sponsorName, context);
    a.lotoText = lotoLines(night);
    qint64 cumulated = 0;
    for (const IntermissionSpan& span : context.spans) {
        // The number comes from the lines already added, so the first intermission is 1.
        a.intermissionLines.append(intermissionLine(int(a.intermissionLines.size()) + 1, span, sponsor, context));
        // Adds the time of the logo, not the length of the intermission: when logos take turns,
        // this is the figure in brackets on each line.
        cumulated += logoSecondsInSpan(sponsor.id, span, context.displayed);
    }
    if (logosTakeTurns(context)) {
        a.rotationNote = rotationText(context);
    }
    a.cumulatedTime = QStringLiteral("Durée cumulée d’affichage du logo : ") + durationText(cumulated);
    // A minimum below 1 means that none applies, and minimumLine stays as it was created.
    if (const qint64 minutes = sponsor.effectiveLogoMinutes(night); minutes >= 1) {
        a.minimumLine = minimumText(minutes, cumulated);
    }
    a.placeAndDate = QStringLiteral("Fait à ") + venueOrBlank(night) + QStringLiteral(", le ") +
                     frenchDayMonthYear(context.now) + QStringLiteral(".");
    a.presidentLine = QStringLiteral("Nom : ") + context.president;
    return a;
}

// Partners of another kind are displayed and take their place in the rotation, but get no
// attestation. This shorter list must therefore not replace `displayed` when logo time is worked
// out: the positions and the number of logos would change.
std::vector<Sponsor> Attestation::attestedSponsors(const GameNight& night, const std::vector<Sponsor>& partners)
{
    std::vector<Sponsor> attested = sponsorsForDisplay(night, partners);
    std::erase_if(attested, [](const Sponsor& s) { return s.kind() != Sponsor::Kind::sponsor; });
    return attested;
}

qint64 Attestation::logoSecondsInSpan(const QUuid& partnerId,
                                      const IntermissionSpan& span,
                                      const std::vector<Sponsor>& displayed)
{
    const auto found =
        std::find_if(displayed.begin(), displayed.end(), [&](const Sponsor& s) { return s.id == partnerId; });
    // The place in the list, together with the number of logos, is what the exposure is worked out
    // from. `displayed` must therefore be the complete list in its display order.
    const int index = found == displayed.end() ? 0 : int(found - displayed.begin());
    return LogoPages::logoExposureSeconds(index, int(displayed.size()), span.wholeSeconds());
}

// Cuts without rounding, and drops the seconds from one hour on: 45 gives "45 s", 125 gives "2 min
// 05 s" and 3725 gives "1 h 02 min".
QString Attestation::durationText(qint64 seconds)
{
    if (seconds < 60) {
        return QString::number(seconds) + QStringLiteral(" s");
    }
    if (seconds < 3600) {
        return QString::number(seconds / 60) + QStringLiteral(" min ") + twoDigits(seconds % 60) + QStringLiteral(" s");
    }
    return QString::number(seconds / 3600) + QStringLiteral(" h ") + twoDigits(seconds % 3600 / 60) +
           QStringLiteral(" min");
}

QString Attestation::clockTime(const QDateTime& date)
{
    return frenchLocale().toString(date.toLocalTime(), QStringLiteral("HH:mm:ss"));
}

// A name made only of spaces or tabs counts as missing. The result is never empty, so the body and
// the signature line can insert it without a test.
QString Attestation::presidentNameOrBlank(QSettings& defaults)
{
    const QString name = trimSpacesAndTabs(Association::storedPresidentName(defaults));
    return name.isEmpty() ? presidentBlank : name;
}
