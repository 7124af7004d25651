/*
 * Replaces a leading lower-case letter through the caller's callback, counting that letter as one
 * or two UTF-16 units so that the cut never splits a surrogate pair.
 */
#include "views/night/TextCapitalisation.h"

void capitalizeFirstLetter(const QString& text, const std::function<void(const QString&)>& write)
{
    if (text.isEmpty()) {
        return;
    }
    // The first character may be a surrogate pair.
    const bool pair = text.at(0).isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate();
    const int firstLength = pair ? 2 : 1;
    const QString first = text.left(firstLength);
    // An unpaired surrogate is tested as it stands; it is no lower-case letter, so nothing is
    // written.
    const char32_t codePoint = pair ? QChar::surrogateToUcs4(text.at(0), text.at(1)) : text.at(0).unicode();
    if (!QChar::isLower(codePoint)) {
        return;
    }
    write(first.toUpper() + text.mid(firstLength));
}
