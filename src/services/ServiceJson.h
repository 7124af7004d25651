#pragma once

#include "model/StrictJson.h"

#include <QJsonValue>

#include <optional>
#include <stdexcept>

// The readers that the wire formats of the maker's web service need beside those of StrictJson (which they
// follow: null counts as missing, a wrong JSON type throws JsonShapeError).
double requiredNumber(const QJsonObject& object, QLatin1String key);
std::optional<double> optionalNumber(const QJsonObject& object, QLatin1String key);
bool requiredBool(const QJsonObject& object, QLatin1String key);
std::optional<QJsonObject> optionalObject(const QJsonObject& object, QLatin1String key);
std::optional<QJsonArray> optionalArray(const QJsonObject& object, QLatin1String key);

// Thrown when a record cannot be written as JSON: QJsonDocument would silently write a NaN or an infinity
// as null, and the service would read a price that nobody entered.
class JsonEncodingError final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The number as a JSON value; throws JsonEncodingError when it is not finite.
QJsonValue finiteNumber(double value);
