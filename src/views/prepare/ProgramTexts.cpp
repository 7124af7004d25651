/*
 * Turns the games, prizes and totals of a program into the short French texts its views show.
 * Lines about a single game draw their prizes from one helper, so they agree on which prizes count
 * and in what order. The program's summary comes as separate pieces with flags for the traditional
 * size, which lets the caller colour each piece by itself.
 */
#include "views/prepare/ProgramTexts.h"

#include "documents/DocumentFormats.h"
#include "engine/BoardQueries.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/Prize.h"
#include "model/Saturating.h"
#include "model/Target.h"

#include <QStringList>

namespace
{
// programSummary() compares with these by equality: a program of 4 parts has not "reached" 3.
constexpr qint64 traditionalParts = 3;
constexpr qint64 traditionalDraws = 31;

// French takes the plural from 2 on, so zero stays singular: "0 lot", "1 lot", "2 lots".
QString counted(qint64 count, const QString& singular, const QString& plural)
{
    return QString::number(count) + QLatin1Char(' ') + (count >= 2 ? plural : singular);
}

std::vector<Prize*> gamePrizes(const Game& game)
{
    return orderedTargetPrizes(game.sortedTargets());
}

QString numberOrNone(const Prize& prize)
{
    const std::optional<qint64> number = prize.number();
    return number ? QString::number(*number) : QString();
}
} // namespace

// The switch has no default; the last return serves a value outside the enumerators, with an empty
// string.
QString shortFormatLabel(GameFormat format)
{
    switch (format) {
    case GameFormat::classic:
        return QStringLiteral("Classique");
    case GameFormat::fullCardOnly:
        return QStringLiteral("Carton plein seul");
    case GameFormat::unlucky:
        return QStringLiteral("Malchanceux");
    }
    return {};
}

// An upcoming game has no status to announce and gives an empty string.
QString gameStatusText(GameStatus status)
{
    switch (status) {
    case GameStatus::inProgress:
        return QStringLiteral("en cours");
    case GameStatus::finished:
        return QStringLiteral("terminée");
    case GameStatus::notPlayed:
        return QStringLiteral("non jouée");
    case GameStatus::upcoming:
        break;
    }
    return {};
}

// An unfolded game shows its prizes elsewhere, so its line names only the format and, for a
// classic game, the kinds of its targets. Folded, the line lists the prizes: numbers 4, 5 and 6
// give "Classique · Lots 4, 5, 6", while another format spells out the content, as in "Malchanceux
// · Lot 7 : Vélo, Casque".
QString gameDetailLine(const Game& game, bool expanded)
{
    const QString format = shortFormatLabel(game.format());
    const bool classic = game.format() == GameFormat::classic;
    if (expanded) {
        if (!classic) {
            return format;
        }
        QStringList kinds;
        for (const Target* target : game.sortedTargets()) {
            kinds << label(target->kind()).toLower();
        }
        return format + QStringLiteral(" · ") + kinds.join(QStringLiteral(", "));
    }
    const std::vector<Prize*> prizes = gamePrizes(game);
    if (prizes.empty()) {
        return format + QStringLiteral(" · aucun lot");
    }
    QStringList entries;
    for (const Prize* prize : prizes) {
        if (classic) {
            entries << numberOrNone(*prize);
        } else {
            const QString number = numberOrNone(*prize);
            // A prize without a number is still listed, as plain "Lot".
            entries << (number.isEmpty() ? QStringLiteral("Lot") : QStringLiteral("Lot ") + number) +
                           QStringLiteral(" : ") + prize->contentLines().join(QStringLiteral(", "));
        }
    }
    return classic ? format + QStringLiteral(" · Lots ") + entries.join(QStringLiteral(", "))
                   : format + QStringLiteral(" · ") + entries.join(QStringLiteral(" · "));
}

QString gameLotsLine(const Game& game)
{
    const std::vector<Prize*> prizes = gamePrizes(game);
    qint64 units = 0;
    double value = 0;
    for (const Prize* prize : prizes) {
        // A sum too large stays at the limit, where a plain signed addition would overflow.
        units = saturatingAdd(units, prize->unitCount());
        value += prize->value();
    }
    QStringList parts;
    // Only a classic game states its count of lots. Three prizes of 2, 1 and 4 units start the
    // line with "3 lots · 7 produits"; in another format it starts with "7 produits".
    if (game.format() == GameFormat::classic) {
        parts << counted(static_cast<qint64>(prizes.size()), QStringLiteral("lot"), QStringLiteral("lots"));
    }
    parts << counted(units, QStringLiteral("produit"), QStringLiteral("produits")) << euroText(value);
    return parts.join(QStringLiteral(" · "));
}

// Only the first number carries the noun: 1 match among 12 gives "1 lot sur 12".
QString searchCountText(qint64 matching, qint64 total)
{
    return counted(matching, QStringLiteral("lot"), QStringLiteral("lots")) + QStringLiteral(" sur ") +
           QString::number(total);
}

// Reads the night once and returns both the wording and the flags, so the colours and the text
// rest on the same numbers.
ProgramSummary programSummary(const GameNight& night)
{
    const auto parts = static_cast<qint64>(night.parts().size());
    const auto games = static_cast<qint64>(night.games().size());
    const DrawCounts draws = drawCounts(night);
    const qint64 placed = unitsInLots(night);
    qint64 received = 0;
    for (const InventoryProduct* product : night.products()) {
        // Quantities of zero or below are left out, so that a negative one does not lower the
        // total.
        if (product->quantity() >= 1) {
            received = saturatingAdd(received, product->quantity());
        }
    }
    ProgramSummary summary;
    summary.parts = counted(parts, QStringLiteral("partie"), QStringLiteral("parties"));
    summary.partsReached = parts == traditionalParts;
    // This piece brings the separators for both its sides, since the caller joins the pieces
    // directly: "3 parties" + " · 9 jeux · " + "31 lots (tirages)".
    summary.games =
        QStringLiteral(" · ") + counted(games, QStringLiteral("jeu"), QStringLiteral("jeux")) + QStringLiteral(" · ");
    summary.lots = counted(draws.targets, QStringLiteral("lot"), QStringLiteral("lots")) + QStringLiteral(" (tirages)");
    // Both counts must be 31: with 31 targets of which 30 have a prize, the lots are not reached.
    summary.lotsReached = draws.targets == traditionalDraws && draws.withPrize == traditionalDraws;
    summary.units = QStringLiteral(" · ") + counted(placed, QStringLiteral("produit"), QStringLiteral("produits")) +
                    QStringLiteral(" dans les lots");
    // With nothing received the total is left out, rather than ending in "sur 0 reçus".
    if (received >= 1) {
        summary.units += QStringLiteral(" sur ") + QString::number(received) + QStringLiteral(" reçus");
    }
    return summary;
}
