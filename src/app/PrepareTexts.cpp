/*
 * Composes the read-only notice and the part card's summary from the records passed in, leaving
 * dates and amounts to the shared document formats.
 */
#include "app/PrepareTexts.h"

#include "app/StepLabels.h"
#include "documents/DocumentFormats.h"
#include "model/GameNight.h"
#include "model/Prize.h"

namespace
{
// Both forms are passed in because the plurals differ: 1 gives "1 jeu", 2 gives "2 jeux", and 0
// takes the singular.
QString counted(qint64 count, const QString& singular, const QString& plural)
{
    return QString::number(count) + u' ' + (count < 2 ? singular : plural);
}
} // namespace

QString readOnlyLabel(const GameNight& night, bool presenterMode)
{
    if (night.imported()) {
        return QStringLiteral("Soirée importée · lecture seule");
    }
    if (presenterMode) {
        return QStringLiteral("Mode présentateur · lecture seule");
    }
    const std::optional<QDateTime> start = lotoStartDate(night);
    if (!start) {
        return QStringLiteral("Lecture seule");
    }
    return QStringLiteral("Verrouillé depuis ") + frenchTwoDigitTime(*start) + QStringLiteral(" · lecture seule");
}

QString partSummary(const std::vector<Game*>& games, const std::vector<Prize*>& prizes)
{
    // Units are summed over the prizes, so the products figure can exceed the number of prizes:
    // two prizes of 3 and 1 units read "2 lots · 4 produits".
    qint64 units = 0;
    double value = 0;
    for (const Prize* prize : prizes) {
        units += prize->unitCount();
        value += prize->value();
    }
    return QStringList{counted(static_cast<qint64>(games.size()), QStringLiteral("jeu"), QStringLiteral("jeux")),
                       counted(static_cast<qint64>(prizes.size()), QStringLiteral("lot"), QStringLiteral("lots")),
                       counted(units, QStringLiteral("produit"), QStringLiteral("produits")),
                       euroText(value)}
        .join(QStringLiteral(" · "));
}
