/*
 * Names an exception by its dynamic type: the rules of play are tried first, then errors carrying
 * a domain and code, then a fixed fallback.
 */
#include "engine/Telemetry.h"

#include "engine/LotoError.h"
#include "model/TelemetryNamedError.h"

QString errorTypeName(const std::exception& error)
{
    if (const auto* loto = dynamic_cast<const LotoError*>(&error)) {
        return QStringLiteral("LotoError.") + loto->caseName();
    }
    if (const auto* named = dynamic_cast<const TelemetryNamedError*>(&error)) {
        return named->domain() + u'.' + QString::number(named->code());
    }
    return QStringLiteral("std.exception.0");
}
