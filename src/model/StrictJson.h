#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1String>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

// Reading JSON of a fixed shape: a member of the wrong JSON type makes the whole document unreadable, and a
// null member counts as a missing one. Every reader below throws JsonShapeError, which the caller turns into
// its own "unreadable" outcome, so one bad value can never be half used.
class JsonShapeError final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The whole text as a JSON document: an object or an array.
QJsonValue parseJson(const QByteArray& bytes);

QJsonObject jsonObject(const QJsonValue& value);
QJsonArray jsonArray(const QJsonValue& value);
QString jsonText(const QJsonValue& value);

std::optional<QString> optionalText(const QJsonObject& object, QLatin1String key);
std::optional<bool> optionalBool(const QJsonObject& object, QLatin1String key);
// A number without a fractional part that a 64-bit integer holds exactly.
std::optional<qint64> optionalInteger(const QJsonObject& object, QLatin1String key);

QString requiredText(const QJsonObject& object, QLatin1String key);
qint64 requiredInteger(const QJsonObject& object, QLatin1String key);
QJsonArray requiredArray(const QJsonObject& object, QLatin1String key);
QStringList requiredTexts(const QJsonObject& object, QLatin1String key);
