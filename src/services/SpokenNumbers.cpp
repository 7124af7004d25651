/*
 * Turns French number words into digits and cuts dictated names apart. normalizeSpokenNumbers()
 * feeds words one by one to a Normaliser, which holds back consecutive number words and flushes
 * them as groups when another word, trailing punctuation or the end of the text closes the run. A
 * group's parts go through spokenNumberValue(), which adds them up with overflow checks; if it
 * gives nothing, the words come out as they were spoken. The word tables are constant, and no text
 * is kept between calls.
 */
#include "services/SpokenNumbers.h"

#include <algorithm>

namespace
{
const QHash<QString, qint64>& unitWords()
{
    // Built on the first call and then only read; C++ guarantees a single initialisation even when
    // threads arrive together.
    static const QHash<QString, qint64> table = {
        {QStringLiteral("zéro"), 0},
        {QStringLiteral("un"), 1},
        {QStringLiteral("une"), 1},
        {QStringLiteral("deux"), 2},
        {QStringLiteral("trois"), 3},
        {QStringLiteral("quatre"), 4},
        {QStringLiteral("cinq"), 5},
        {QStringLiteral("six"), 6},
        {QStringLiteral("sept"), 7},
        {QStringLiteral("huit"), 8},
        {QStringLiteral("neuf"), 9},
        {QStringLiteral("dix"), 10},
        {QStringLiteral("onze"), 11},
        {QStringLiteral("douze"), 12},
        {QStringLiteral("treize"), 13},
        {QStringLiteral("quatorze"), 14},
        {QStringLiteral("quinze"), 15},
        {QStringLiteral("seize"), 16},
    };
    return table;
}

// No entry for 70, 80 or 90: French builds them ("soixante-dix", "quatre-vingts", "quatre-vingt-dix").
const QHash<QString, qint64>& tensWords()
{
    static const QHash<QString, qint64> table = {
        {QStringLiteral("vingt"), 20},
        {QStringLiteral("vingts"), 20},
        {QStringLiteral("trente"), 30},
        {QStringLiteral("quarante"), 40},
        {QStringLiteral("cinquante"), 50},
        {QStringLiteral("soixante"), 60},
    };
    return table;
}

bool isHundred(const QString& part)
{
    return part == QLatin1String("cent") || part == QLatin1String("cents");
}

bool isThousand(const QString& part)
{
    return part == QLatin1String("mille");
}

bool isNumberPart(const QString& part)
{
    return unitWords().contains(part) || tensWords().contains(part) || isHundred(part) || isThousand(part);
}

bool isAnd(const QString& lowerWord)
{
    return lowerWord == QLatin1String("et");
}

// "vingt et un", "soixante et onze": only before these does "et" stay inside a number.
bool joinsAfterAnd(const QString& part)
{
    return part == QLatin1String("un") || part == QLatin1String("une") || part == QLatin1String("onze");
}

bool isPunctuationButHyphen(QChar c)
{
    // The hyphen is spared because take() splits compounds such as "vingt-deux" on it.
    return c.isPunct() && c != u'-';
}

QString trimPunctuationButHyphen(const QString& word)
{
    qsizetype begin = 0;
    qsizetype end = word.size();
    while (begin < end && isPunctuationButHyphen(word.at(begin))) {
        ++begin;
    }
    while (end > begin && isPunctuationButHyphen(word.at(end - 1))) {
        --end;
    }
    return word.mid(begin, end - begin);
}

std::optional<qint64> checkedAdd(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return std::nullopt;
    }
    return sum;
}

std::optional<qint64> checkedMultiply(qint64 a, qint64 b)
{
    qint64 product = 0;
    if (__builtin_mul_overflow(a, b, &product)) {
        return std::nullopt;
    }
    return product;
}

// "quatre-vingt" multiplies the units just said by twenty, also after a hundred: "cent quatre-vingts" is
// 180, "deux cent quatre-vingt-dix" 290.
std::optional<qint64> addTens(qint64 current, qint64 tens)
{
    // For "cent quatre-vingts" current is 104 when the twenty comes: units is 4, so 104 - 4 + 80
    // gives 180. With "cent vingt" units is 0 and the twenty is simply added, giving 120.
    const qint64 units = current % 100;
    if (tens == 20 && units >= 1 && units <= 9) {
        return checkedAdd(current - units, 20 * units);
    }
    return checkedAdd(current, tens);
}

struct NumberToken
{
    QStringList parts;
    QString text;
};

class Normaliser
{
public:
    void take(const QString& word);
    QString result();

private:
    void flush();
    void emitGroup(const QList<NumberToken>& group);

    QStringList m_output;
    QList<NumberToken> m_pending;
};

void Normaliser::take(const QString& word)
{
    // For "vingt-deux," the core is "vingt-deux" and the trailing part is the comma. Opening
    // punctuation, as in "(deux", makes the word an ordinary one, kept whole.
    const QString core = trimPunctuationButHyphen(word);
    const bool beginsWithCore = word.startsWith(core);
    const QString trailing = beginsWithCore ? word.mid(core.size()) : QString();
    QStringList parts = core.toLower().split(u'-', Qt::SkipEmptyParts);
    // std::all_of accepts an empty list, so the emptiness check keeps punctuation alone, or the
    // empty word between two spaces, from counting as a number.
    const bool isNumberWord =
        beginsWithCore && !parts.isEmpty() && std::all_of(parts.cbegin(), parts.cend(), isNumberPart);

    // Whether this "et" belongs to the number depends on the next word, so it is held back and
    // flush() decides.
    if (isAnd(word.toLower()) && trailing.isEmpty() && !m_pending.isEmpty() &&
        tensWords().contains(m_pending.last().parts.last())) {
        m_pending.append({{QStringLiteral("et")}, word});
        return;
    }
    if (!isNumberWord) {
        flush();
        m_output.append(word);
        return;
    }
    // The trailing mark is left out of the text because it is added below to whatever flush()
    // wrote last, digits or words.
    m_pending.append({parts, trailing.isEmpty() ? word : core});
    if (!trailing.isEmpty()) {
        flush();
        m_output.last() += trailing;
    }
}

QString Normaliser::result()
{
    flush();
    return m_output.join(u' ');
}

void Normaliser::flush()
{
    QList<NumberToken> group;
    // "vingt et un" stays one group and gives 21, while "vingt et deux" is cut at the "et" and
    // gives "20 et 2".
    for (qsizetype i = 0; i < m_pending.size(); ++i) {
        const NumberToken& token = m_pending.at(i);
        if (token.parts == QStringList{QStringLiteral("et")}) {
            const bool staysInside = i + 1 < m_pending.size() && joinsAfterAnd(m_pending.at(i + 1).parts.first());
            if (!staysInside) {
                emitGroup(group);
                m_output.append(token.text);
                group.clear();
                continue;
            }
        }
        group.append(token);
    }
    emitGroup(group);
    m_pending.clear();
}

void Normaliser::emitGroup(const QList<NumberToken>& group)
{
    if (group.isEmpty()) {
        return;
    }
    QStringList parts;
    for (const NumberToken& token : group) {
        parts += token.parts;
    }
    if (const std::optional<qint64> value = spokenNumberValue(parts)) {
        m_output.append(QString::number(*value));
        return;
    }
    for (const NumberToken& token : group) {
        m_output.append(token.text);
    }
}
} // namespace

std::optional<qint64> spokenNumberValue(const QStringList& words)
{
    // total holds the completed thousands and current the part being built after them. For "deux
    // mille trois cent vingt et un", current is 2, total becomes 2000, then current goes through
    // 3, 300, 320 and 321, and the result is 2321.
    std::optional<qint64> total = 0;
    std::optional<qint64> current = 0;
    bool seen = false;
    for (const QString& word : words) {
        if (isAnd(word)) {
            continue;
        }
        if (unitWords().contains(word)) {
            current = checkedAdd(*current, unitWords().value(word));
        } else if (tensWords().contains(word)) {
            current = addTens(*current, tensWords().value(word));
        } else if (isHundred(word)) {
            // A bare "cent" finds current at 0 and must still count as one hundred, so the factor
            // is raised to 1.
            current = checkedMultiply(std::max<qint64>(*current, 1), 100);
        } else if (isThousand(word)) {
            const std::optional<qint64> thousands = checkedMultiply(std::max<qint64>(*current, 1), 1000);
            total = thousands ? checkedAdd(*total, *thousands) : std::nullopt;
            current = 0;
        } else {
            return std::nullopt;
        }
        if (!current || !total) {
            return std::nullopt;
        }
        seen = true;
    }
    // Tells "zéro", whose value is 0, from an empty list or one holding only "et".
    if (!seen) {
        return std::nullopt;
    }
    return checkedAdd(*total, *current);
}

QString normalizeSpokenNumbers(const QString& text)
{
    Normaliser normaliser;
    // Empty pieces are kept by this split, so double spaces survive the final join.
    for (const QString& word : text.split(u' ')) {
        normaliser.take(word);
    }
    return normaliser.result();
}

QStringList splitDictatedNames(const QString& text)
{
    QString separated = text;
    // The separators all become commas first, so that one split serves them: "Acier et Bois.
    // Verre" gives three names. A dot with no space after it, as in "A.B", is not a cut.
    separated.replace(QLatin1String(" et "), QLatin1String(","));
    separated.replace(u'\n', u',');
    separated.replace(QLatin1String(". "), QLatin1String(","));
    separated.replace(u';', u',');
    QStringList names;
    for (const QString& piece : separated.split(u',', Qt::SkipEmptyParts)) {
        qsizetype begin = 0;
        qsizetype end = piece.size();
        // Trimming dots also removes a final one with no space after it, and leaves a piece of
        // only spaces and dots empty, to be skipped.
        const auto isTrimmed = [](QChar c) {
            return c == u' ' || c == u'.';
        };
        while (begin < end && isTrimmed(piece.at(begin))) {
            ++begin;
        }
        while (end > begin && isTrimmed(piece.at(end - 1))) {
            --end;
        }
        if (end > begin) {
            names.append(piece.mid(begin, end - begin));
        }
    }
    return names;
}

const QHash<QString, int>& spokenQuantityWords()
{
    // "douzaine" is a quantity here but no number word in the tables above, so
    // normalizeSpokenNumbers() leaves it as a word.
    static const QHash<QString, int> table = {
        {QStringLiteral("un"), 1},      {QStringLiteral("une"), 1},       {QStringLiteral("deux"), 2},
        {QStringLiteral("trois"), 3},   {QStringLiteral("quatre"), 4},    {QStringLiteral("cinq"), 5},
        {QStringLiteral("six"), 6},     {QStringLiteral("sept"), 7},      {QStringLiteral("huit"), 8},
        {QStringLiteral("neuf"), 9},    {QStringLiteral("dix"), 10},      {QStringLiteral("onze"), 11},
        {QStringLiteral("douze"), 12},  {QStringLiteral("treize"), 13},   {QStringLiteral("quatorze"), 14},
        {QStringLiteral("quinze"), 15}, {QStringLiteral("seize"), 16},    {QStringLiteral("vingt"), 20},
        {QStringLiteral("trente"), 30}, {QStringLiteral("quarante"), 40}, {QStringLiteral("cinquante"), 50},
        {QStringLiteral("cent"), 100},  {QStringLiteral("douzaine"), 12},
    };
    return table;
}
