#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

class DataLocation;
class GameNight;

// The archive of a loto as one JSON document, format version 1. Each record's JSON keys are its field names;
// an absent optional field is left out, never written as null. Dates are ISO 8601 in UTC, whole seconds.

struct ExportDraw
{
    qint64 value = 0;
    QDateTime timestamp;
    bool cancelled = false;
    std::optional<QDateTime> cancelledAt;

    bool operator==(const ExportDraw&) const = default;
};

struct ExportClaim
{
    QString status;
    QString name;
    QString table;
    QString cardNumber;
    std::vector<qint64> declaredNumbers;
    QString rejectionReason;
    QDateTime timestamp;
    std::optional<QDateTime> decidedAt;
    std::optional<qint64> triggerDrawValue;
    bool validatedAnyway = false;

    bool operator==(const ExportClaim&) const = default;
};

struct ExportPrize
{
    // Always empty: what a prize holds is in `details`.
    QString title;
    QString details;
    QString donor;
    qint64 order = 0;
    std::optional<QString> imageName;
    std::optional<QString> imageBase64;

    bool operator==(const ExportPrize&) const = default;
};

struct ExportTarget
{
    QString type;
    qint64 order = 0;
    QString status;
    std::optional<QDateTime> closedAt;
    std::vector<ExportPrize> prizes;
    std::vector<ExportClaim> claims;

    bool operator==(const ExportTarget&) const = default;
};

struct ExportGame
{
    qint64 number = 0;
    QString format;
    QString status;
    QDateTime createdAt;
    std::optional<QDateTime> startedAt;
    std::optional<QDateTime> finishedAt;
    std::vector<ExportDraw> draws;
    std::vector<ExportTarget> targets;

    bool operator==(const ExportGame&) const = default;
};

struct ExportLogEntry
{
    QDateTime timestamp;
    QString type;
    QString label;
    std::optional<qint64> gameNumber;

    bool operator==(const ExportLogEntry&) const = default;
};

struct ExportGameNight
{
    qint64 formatVersion = 1;
    QDateTime exportedAt;
    QString title;
    QString venue;
    QDateTime date;
    QDateTime createdAt;
    QString status;
    bool singleWinnerLegacy = false;
    qint64 numbersPerLine = 0;
    qint64 linesPerCard = 0;
    QString publicTheme;
    std::vector<ExportGame> games;
    std::vector<ExportLogEntry> log;

    bool operator==(const ExportGameNight&) const = default;
};

class LotoJsonExport
{
public:
    LotoJsonExport() = delete;

    // The records of the loto as they stand. With `includeImages`, each prize picture found in the loto's
    // prize picture folder is carried in Base64; a picture that cannot be read is left out silently.
    static ExportGameNight
    exportNight(const GameNight& night, const DataLocation& location, bool includeImages, const QDateTime& exportedAt);
    // The JSON bytes of the loto, pictures included. Throws ExportError for a date that cannot be written.
    static QByteArray json(const GameNight& night, const DataLocation& location, const QDateTime& exportedAt);
};
