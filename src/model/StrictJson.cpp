/*
 * Turns JSON bytes into Qt values and stops with an exception at the first value of the wrong
 * type. The typed readers check one value; the optional and required readers first look up a
 * member, then hand it to them. Optional readers forgive only absence: a member that is present
 * with the wrong type still throws.
 */
#include "model/StrictJson.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace
{
[[noreturn]] void fail(const QString& what)
{
    throw JsonShapeError(what.toStdString());
}

// Absent for a missing or null member.
std::optional<QJsonValue> member(const QJsonObject& object, QLatin1String key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull()) {
        return std::nullopt;
    }
    return value;
}

// A null member fails here just like a missing one, with its key in the message.
QJsonValue present(const QJsonObject& object, QLatin1String key)
{
    const std::optional<QJsonValue> value = member(object, key);
    if (!value) {
        fail(QStringLiteral("missing \"%1\"").arg(key));
    }
    return *value;
}

qint64 integer(const QJsonValue& value)
{
    // toInteger() gives 0 for a fraction or a number out of range, which then differs from the number itself.
    const qint64 whole = value.toInteger();
    // The type test is needed as well: for the text "5" both conversions give 0 and would agree.
    // For 2.5 they give 0 and 2.5, which fails.
    if (!value.isDouble() || static_cast<double>(whole) != value.toDouble()) {
        fail(QStringLiteral("not an integer"));
    }
    return whole;
}
} // namespace

QJsonValue parseJson(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        fail(error.errorString());
    }
    // Qt's parser accepts only an object or an array at the top, so whatever is not an array is an
    // object.
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

QJsonObject jsonObject(const QJsonValue& value)
{
    if (!value.isObject()) {
        fail(QStringLiteral("not an object"));
    }
    return value.toObject();
}

QJsonArray jsonArray(const QJsonValue& value)
{
    if (!value.isArray()) {
        fail(QStringLiteral("not an array"));
    }
    return value.toArray();
}

QString jsonText(const QJsonValue& value)
{
    if (!value.isString()) {
        fail(QStringLiteral("not a text"));
    }
    return value.toString();
}

std::optional<QString> optionalText(const QJsonObject& object, QLatin1String key)
{
    const std::optional<QJsonValue> value = member(object, key);
    return value ? std::optional(jsonText(*value)) : std::nullopt;
}

std::optional<bool> optionalBool(const QJsonObject& object, QLatin1String key)
{
    const std::optional<QJsonValue> value = member(object, key);
    // Neither 1 nor the text "true" counts as a Boolean.
    if (value && !value->isBool()) {
        fail(QStringLiteral("\"%1\" is not a Boolean").arg(key));
    }
    return value ? std::optional(value->toBool()) : std::nullopt;
}

std::optional<qint64> optionalInteger(const QJsonObject& object, QLatin1String key)
{
    const std::optional<QJsonValue> value = member(object, key);
    return value ? std::optional(integer(*value)) : std::nullopt;
}

QString requiredText(const QJsonObject& object, QLatin1String key)
{
    return jsonText(present(object, key));
}

qint64 requiredInteger(const QJsonObject& object, QLatin1String key)
{
    return integer(present(object, key));
}

QJsonArray requiredArray(const QJsonObject& object, QLatin1String key)
{
    return jsonArray(present(object, key));
}

QStringList requiredTexts(const QJsonObject& object, QLatin1String key)
{
    QStringList texts;
    // One element that is not a text rejects the whole list, while an empty array gives an empty
    // list.
    for (const QJsonValue& value : requiredArray(object, key)) {
        texts.append(jsonText(value));
    }
    return texts;
}
