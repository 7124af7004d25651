#include "views/night/TextCapitalisation.h"

#include <QLineEdit>

namespace
{
// The code point at `index` and how many UTF-16 units it takes.
std::pair<char32_t, qsizetype> codePointAt(const QString& text, qsizetype index)
{
    const QChar first = text.at(index);
    if (first.isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate()) {
        return {QChar::surrogateToUcs4(first, text.at(index + 1)), 2};
    }
    return {first.unicode(), 1};
}

// Lower-case letters in Unicode's sense: small letters, and the few other characters with a capital form
// (circled letters) that are neither capitals nor title-case.
bool isLowerCaseLetter(char32_t c)
{
    if (QChar::isLower(c)) {
        return true;
    }
    const auto category = QChar::category(c);
    return category != QChar::Letter_Uppercase && category != QChar::Letter_Titlecase && QChar::toUpper(c) != c;
}

// The full mapping: QString::toUpper turns one letter into several where Unicode says so.
QString upperForm(const QString& character)
{
    return character.toUpper();
}

QString capitaliseWords(const QString& text)
{
    QString result;
    result.reserve(text.size());
    std::optional<char32_t> previous;
    for (qsizetype i = 0; i < text.size();) {
        const auto [c, length] = codePointAt(text, i);
        const QString character = text.mid(i, length);
        const bool startsWord = !previous || *previous == U' ' || *previous == U'-';
        result += startsWord && isLowerCaseLetter(c) ? upperForm(character) : character;
        previous = c;
        i += length;
    }
    return result;
}

QString capitaliseFirst(const QString& text)
{
    if (text.isEmpty()) {
        return text;
    }
    const auto [c, length] = codePointAt(text, 0);
    if (!isLowerCaseLetter(c)) {
        return text;
    }
    return upperForm(text.left(length)) + text.mid(length);
}

void writeBack(QLineEdit& field, const QString& text, const QString& corrected, QString (*correct)(const QString&))
{
    // The characters before the cursor are corrected the same way, so their new length is its new place.
    const int cursor = field.cursorPosition();
    field.setText(corrected);
    field.setCursorPosition(static_cast<int>(correct(text.left(cursor)).size()));
}

std::optional<QString> changed(const QString& text, const QString& corrected)
{
    return corrected == text ? std::nullopt : std::optional<QString>(corrected);
}
} // namespace

std::optional<QString> firstLetterCapitalised(const QString& text)
{
    return changed(text, capitaliseFirst(text));
}

std::optional<QString> wordsCapitalised(const QString& text)
{
    return changed(text, capitaliseWords(text));
}

void capitalizeFirstLetter(const QString& text, QLineEdit& field)
{
    if (const auto corrected = firstLetterCapitalised(text)) {
        writeBack(field, text, *corrected, capitaliseFirst);
    }
}

void capitalizeWords(const QString& text, QLineEdit& field)
{
    if (const auto corrected = wordsCapitalised(text)) {
        writeBack(field, text, *corrected, capitaliseWords);
    }
}
