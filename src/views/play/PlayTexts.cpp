/*
 * Provides the wording shared by the play step, along with the colours chosen for each draw goal
 * and the rounding of a countdown. The functions keep no state and depend only on what they
 * receive. A goal is identified by its position in the list targetLabels() returns, and
 * gridCellLabel() uses that position as an index, so the order of the list matters.
 */
#include "views/play/PlayTexts.h"

#include "model/Claim.h"
#include "model/Game.h"
#include "model/Target.h"
#include "model/Vocabularies.h"
#include "views/look/AdminTheme.h"

#include <cmath>

namespace
{
// Indexed by the number itself, from 0 to 19.
const char* const smallNumbers[] = {"zéro",     "un",     "deux",  "trois",    "quatre",   "cinq",    "six",
                                    "sept",     "huit",   "neuf",  "dix",      "onze",     "douze",   "treize",
                                    "quatorze", "quinze", "seize", "dix-sept", "dix-huit", "dix-neuf"};
// Indexed by the tens digit. The first two places only keep the index aligned, since numbers below
// 20 use the other table, and nothing is needed past sixty.
const char* const tens[] = {"", "", "vingt", "trente", "quarante", "cinquante", "soixante"};

// The short words of a format, as the title writes them after the game's label.
QString formatLowerLabel(GameFormat format)
{
    switch (format) {
    case GameFormat::classic:
        return QStringLiteral("classique");
    case GameFormat::fullCardOnly:
        return QStringLiteral("carton plein seul");
    case GameFormat::unlucky:
        return QStringLiteral("malchanceux");
    }
    // Reached only by a value outside the cases above, which then reads as classic.
    return QStringLiteral("classique");
}

// Removes spaces and tabs at both ends and no other character: line breaks and no-break spaces
// stay. A text made only of blanks becomes empty, because start advances up to end.
QString blankTrimmed(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    auto blank = [](QChar c) {
        return c == u' ' || c == u'\t';
    };
    while (start < end && blank(text.at(start))) {
        ++start;
    }
    while (end > start && blank(text.at(end - 1))) {
        --end;
    }
    return text.mid(start, end - start);
}
} // namespace

QString playTitle(const Game* game)
{
    if (game == nullptr) {
        return QStringLiteral("Aucune partie");
    }
    return QStringLiteral("%1 (%2)").arg(game->label(), formatLowerLabel(game->format()));
}

QStringList targetLabels(const Game* game)
{
    QStringList labels;
    if (game == nullptr) {
        return labels;
    }
    for (const Target* target : game->sortedTargets()) {
        labels.append(label(target->kind()).toLower());
    }
    return labels;
}

QString frenchNumberWords(qint64 number)
{
    // Numbers the tables cannot spell are written in digits: 100 gives "100".
    if (number < 0 || number > 99) {
        return QString::number(number);
    }
    if (number < 20) {
        return QString::fromUtf8(smallNumbers[number]);
    }
    // Seventy and ninety count on from sixty and eighty: soixante-onze, quatre-vingt-dix.
    const qint64 ten = number < 80 ? std::min<qint64>(number / 10, 6) : 8;
    // The rest can reach 19: 75 is 60 + 15 and gives "soixante-quinze", 98 is 80 + 18 and gives
    // "quatre-vingt-dix-huit".
    const qint64 rest = number - (ten == 8 ? 80 : ten * 10);
    const QString base = ten == 8 ? QStringLiteral("quatre-vingt") : QString::fromUtf8(tens[ten]);
    if (rest == 0) {
        // Eighty alone takes a final s; 81 to 99 are built on the base without it.
        return ten == 8 ? QStringLiteral("quatre-vingts") : base;
    }
    const QString restWords = QString::fromUtf8(smallNumbers[rest]);
    // "et" joins 1 and 11 except after eighty: 21 gives "vingt-et-un", 81 gives "quatre-vingt-un".
    if ((rest == 1 || rest == 11) && ten != 8) {
        return base + QStringLiteral("-et-") + restWords;
    }
    return base + u'-' + restWords;
}

QString rankText(qint64 rank)
{
    return rank == 1 ? QStringLiteral("1er") : QString::number(rank) + u'e';
}

QString claimWinnerLabel(const Claim& claim)
{
    // Trimmed before the tests, so a name or table made only of spaces counts as missing.
    const QString name = blankTrimmed(claim.name());
    const QString table = blankTrimmed(claim.table());
    if (!name.isEmpty() && !table.isEmpty()) {
        return name + QStringLiteral(", table ") + table;
    }
    if (!name.isEmpty()) {
        return name;
    }
    if (!table.isEmpty()) {
        return QStringLiteral("table ") + table;
    }
    return QStringLiteral("gagnant");
}

qint64 countdownSeconds(double remainingSeconds)
{
    // Infinite and NaN values must stop here, as converting them to an integer is undefined.
    if (!std::isfinite(remainingSeconds) || remainingSeconds <= 0) {
        return 0;
    }
    // Rounded up, so 0.2 s still shows 1 and 0 appears only once the time has run out.
    return static_cast<qint64>(std::ceil(remainingSeconds));
}

TargetStyle targetStyle(std::optional<int> position, int labelCount, const AdminTheme& theme)
{
    // With fewer than two goals there is nothing to tell apart, so the plain style serves even
    // when a position is known. Otherwise the shades go from light to dark, and positions from 2
    // upward share the last one.
    if (!position || labelCount < 2) {
        return {theme.primary, theme.onAccent, 0};
    }
    if (*position <= 0) {
        return {theme.primaryLight, theme.ink, 1};
    }
    if (*position == 1) {
        return {theme.primary, theme.onAccent, 2};
    }
    return {theme.primaryDark, theme.onAccent, 3};
}

QString gridCellLabel(qint64 number, const GridData& data)
{
    QString text = QString::number(number);
    // Being drawn is tested first, so a latest number absent from the drawn ones still reads as in
    // the bowl.
    if (!data.drawn.contains(number)) {
        return text + QStringLiteral(", dans le bol");
    }
    text += data.latest == number ? QStringLiteral(", dernier numéro sorti") : QStringLiteral(", sorti");
    const auto position = data.targetOf.find(number);
    // The position indexes another list, so it is checked against both ends; out of range, the
    // goal is left out. With a valid one the label reads "42, sorti, pendant carton plein".
    if (position != data.targetOf.end() && position->second >= 0 && position->second < data.targetLabels.size()) {
        text += QStringLiteral(", pendant ") + data.targetLabels.at(position->second);
    }
    return text;
}
