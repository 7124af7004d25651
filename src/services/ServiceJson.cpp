/*
 * Reads numbers, booleans, objects and arrays out of JSON objects and refuses numbers that JSON
 * cannot carry. The readers look a key up, treat null like an absent key, and throw with the key's
 * name when the type is wrong or a required value is missing.
 */
#include "services/ServiceJson.h"

#include <cmath>

namespace
{
std::optional<QJsonValue> member(const QJsonObject& object, QLatin1String key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull()) {
        return std::nullopt;
    }
    return value;
}

[[noreturn]] void fail(QLatin1String key, const char* what)
{
    // Both places are filled by one `arg` call, so a key that itself contains "%2" is not expanded
    // again. The key `price` gives: "price" is missing.
    throw JsonShapeError(QStringLiteral("\"%1\" %2").arg(key, QLatin1String(what)).toStdString());
}

double number(const QJsonValue& value, QLatin1String key)
{
    if (!value.isDouble()) {
        fail(key, "is not a number");
    }
    return value.toDouble();
}
} // namespace

double requiredNumber(const QJsonObject& object, QLatin1String key)
{
    const std::optional<QJsonValue> value = member(object, key);
    if (!value) {
        fail(key, "is missing");
    }
    return number(*value, key);
}

std::optional<double> optionalNumber(const QJsonObject& object, QLatin1String key)
{
    const std::optional<QJsonValue> value = member(object, key);
    // Optional covers absence only: a value that is present with the wrong type still throws.
    return value ? std::optional(number(*value, key)) : std::nullopt;
}

bool requiredBool(const QJsonObject& object, QLatin1String key)
{
    const std::optional<bool> value = optionalBool(object, key);
    if (!value) {
        fail(key, "is missing");
    }
    return *value;
}

std::optional<QJsonObject> optionalObject(const QJsonObject& object, QLatin1String key)
{
    const std::optional<QJsonValue> value = member(object, key);
    return value ? std::optional(jsonObject(*value)) : std::nullopt;
}

std::optional<QJsonArray> optionalArray(const QJsonObject& object, QLatin1String key)
{
    const std::optional<QJsonValue> value = member(object, key);
    return value ? std::optional(jsonArray(*value)) : std::nullopt;
}

QJsonValue finiteNumber(double value)
{
    if (!std::isfinite(value)) {
        throw JsonEncodingError("a number that is not finite cannot be sent");
    }
    return value;
}
