/*
 * Converts the logo search records to and from JSON objects and decodes Base64 under strict rules.
 * The decoder checks the length, then the padding, then the alphabet, and hands the text to Qt
 * only once all three hold.
 */
#include "services/LogoSearchRecords.h"

#include "model/StrictJson.h"

namespace
{
bool isBase64Letter(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'+' || c == u'/';
}

qsizetype paddingOf(const QString& text)
{
    // Counting stops at two, so a third "=" is left to the alphabet check: "A===" has padding 2
    // and 2 letters, and its second character is refused.
    qsizetype padding = 0;
    while (padding < 2 && text.size() > padding && text.at(text.size() - 1 - padding) == u'=') {
        ++padding;
    }
    return padding;
}
} // namespace

QJsonObject LogoSearchRequest::toJson() const
{
    return {{QLatin1String("name"), name}, {QLatin1String("town"), town}};
}

LogoSearchRequest LogoSearchRequest::fromJson(const QJsonObject& object)
{
    return {requiredText(object, QLatin1String("name")), requiredText(object, QLatin1String("town"))};
}

QJsonObject FoundLogo::toJson() const
{
    return {{QLatin1String("domain"), domain},
            {QLatin1String("label"), label},
            {QLatin1String("contentType"), contentType},
            {QLatin1String("data"), data}};
}

FoundLogo FoundLogo::fromJson(const QJsonObject& object)
{
    return {requiredText(object, QLatin1String("domain")),
            requiredText(object, QLatin1String("label")),
            requiredText(object, QLatin1String("contentType")),
            requiredText(object, QLatin1String("data"))};
}

std::optional<QByteArray> decodeStrictBase64(const QString& text)
{
    // An empty text passes this test and the loop, so it gives an empty array, not nullopt.
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    const qsizetype letters = text.size() - paddingOf(text);
    for (qsizetype i = 0; i < letters; ++i) {
        if (!isBase64Letter(text.at(i).unicode())) {
            return std::nullopt;
        }
    }
    return QByteArray::fromBase64(text.toLatin1());
}
