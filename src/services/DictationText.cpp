/*
 * Lays out recognised speech as lines of text. layOutDictatedText picks the path: products are cut
 * at punctuation and then before quantities, sentences at their end marks, and names by
 * splitDictatedNames. Products and sentences pass through normalizeSpokenNumbers first; names do
 * not. Two helpers serve while results arrive: one finds the spoken "stop", the other joins result
 * texts. No state is kept between calls.
 */
#include "services/DictationText.h"

#include "model/Text.h"
#include "services/SpokenNumbers.h"

#include <QRegularExpression>

namespace
{
QString trimPunctuation(const QString& text)
{
    return trimWhere(text, [](QChar c) { return c.isPunct(); });
}

// A sum or a dozen is no count of products.
bool isExcludedQuantityWord(const QString& word)
{
    return word == QLatin1String("douzaine") || word == QLatin1String("cent") || word == QLatin1String("mille");
}

bool isWholeInteger(const QString& word)
{
    // The pattern refuses decimals such as "2.5"; the conversion below then refuses whole numbers
    // too large for 64 bits.
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
    if (!integer.match(word).hasMatch()) {
        return false;
    }
    bool fits = false;
    word.toLongLong(&fits);
    return fits;
}

QStringList nonEmptyLines(const QString& text)
{
    return text.split(u'\n', Qt::SkipEmptyParts);
}
} // namespace

const QStringList& quantityLinkWords()
{
    static const QStringList words = {
        QStringLiteral("de"),      QStringLiteral("d’"),       QStringLiteral("d'"),   QStringLiteral("du"),
        QStringLiteral("des"),     QStringLiteral("à"),        QStringLiteral("a"),    QStringLiteral("au"),
        QStringLiteral("aux"),     QStringLiteral("x"),        QStringLiteral("par"),  QStringLiteral("pour"),
        QStringLiteral("les"),     QStringLiteral("lot"),      QStringLiteral("pack"), QStringLiteral("carton"),
        QStringLiteral("coffret"), QStringLiteral("boîte"),    QStringLiteral("sur"),  QStringLiteral("environ"),
        QStringLiteral("taille"),  QStringLiteral("pointure"), QStringLiteral("n°"),   QStringLiteral("numéro"),
        QStringLiteral("valeur"),  QStringLiteral("moins"),    QStringLiteral("plus"), QStringLiteral("fois"),
    };
    return words;
}

std::optional<QString> textBeforeStopWord(const QString& text)
{
    const QStringList pieces = text.split(u' ');
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        // The whole word must match: "Stop." ends the text, "stopper" does not.
        if (trimPunctuation(pieces.at(i)).toLower() == QLatin1String("stop")) {
            const QString before = pieces.mid(0, i).join(u' ');
            // "3 livres, stop" gives "3 livres". When "stop" comes first the result is an empty
            // string, which differs from the nullopt of a text without it.
            return trimWhere(before, [](QChar c) { return c == u' ' || c == u',' || c == u';'; });
        }
    }
    return std::nullopt;
}

QString joinResult(const QString& finalized, const QString& latest)
{
    const QString a = trimBlanks(finalized);
    const QString b = trimBlanks(latest);
    if (!a.isEmpty() && !b.isEmpty()) {
        return a + u' ' + b;
    }
    // With one side blank the other is returned alone, so no stray space appears; both blank give
    // an empty text.
    return a.isEmpty() ? b : a;
}

QString layOutDictatedText(DictationLayout layout, const QString& text)
{
    switch (layout) {
    case DictationLayout::products:
        return assembleProducts(normalizeSpokenNumbers(text));
    case DictationLayout::names:
        return splitDictatedNames(text).join(u'\n');
    case DictationLayout::sentences:
        return assembleSentences(normalizeSpokenNumbers(text));
    }
    // Reached only by a value outside the enum; the text is then left as it was.
    return text;
}

QString assembleProducts(const QString& text)
{
    QString cut = text;
    // The space is part of each separator, so a price such as "2,50" stays in one piece.
    cut.replace(QLatin1String(", "), QLatin1String("\n"));
    cut.replace(QLatin1String(". "), QLatin1String("\n"));
    cut.replace(QLatin1String("; "), QLatin1String("\n"));
    QStringList lines;
    for (const QString& line : nonEmptyLines(cut)) {
        // splitProductLine puts its cuts inside the returned text as line breaks, so the lines are
        // joined and split again below.
        lines.append(splitProductLine(line));
    }
    QStringList products;
    for (const QString& line : nonEmptyLines(lines.join(u'\n'))) {
        // For example, "3 livres, 2 jeux et 4 puzzles." gives "3 livres", "2 jeux" and "4
        // puzzles", the last one losing its full stop here.
        const QString product =
            trimWhere(line, [](QChar c) { return c == u'.' || c == u',' || c == u';' || c == u' '; });
        if (!product.isEmpty()) {
            products.append(product);
        }
    }
    return products.join(u'\n');
}

QString splitProductLine(const QString& line)
{
    const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
    QStringList output;
    for (const QString& word : words) {
        // The first word never starts a new product, whether or not it is a quantity.
        if (output.isEmpty()) {
            output.append(word);
            continue;
        }
        const QString previous = trimPunctuation(output.last().toLower());
        // In "2 jeux de 32 cartes" the 32 follows "de" and stays, while in "2 livres 3 jeux" the 3
        // follows "livres" and starts a new line.
        if (isQuantityWord(word) && !isQuantityWord(previous) && !quantityLinkWords().contains(previous)) {
            // "2 bouteilles de vin et 3 paquets": the "et" only joined two products.
            if (output.last().toLower() == QLatin1String("et")) {
                output.removeLast();
            }
            output.append(u'\n' + word);
        } else {
            output.append(word);
        }
    }
    // Joining puts a space before each line break, which is removed here.
    return output.join(u' ').replace(QLatin1String(" \n"), QLatin1String("\n"));
}

bool isQuantityWord(const QString& word)
{
    // Punctuation stuck to the word is ignored, so "3," counts as a quantity.
    const QString v = trimPunctuation(word.toLower());
    if (isWholeInteger(v)) {
        return true;
    }
    return spokenQuantityWords().contains(v) && !isExcludedQuantityWord(v);
}

QString assembleSentences(const QString& text)
{
    // A comma does not end a sentence. The end marks themselves are dropped, and a run such as
    // "..." leaves no empty line.
    static const QRegularExpression sentenceEnd(QStringLiteral("[.!?;\\n]"));
    QStringList sentences;
    for (const QString& piece : text.split(sentenceEnd, Qt::SkipEmptyParts)) {
        const QString sentence = trimBlanks(piece);
        if (!sentence.isEmpty()) {
            sentences.append(sentence);
        }
    }
    return sentences.join(u'\n');
}
