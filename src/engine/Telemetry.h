#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <map>
#include <variant>

// One figure of a telemetry event: a number or a text, sent as the bare value.
using TelemetryValue = std::variant<qint64, QString>;
using TelemetryValues = std::map<QString, TelemetryValue>;
// Where the engine sends its events; the application queues them for the maker's web service.
using TelemetryReport = std::function<void(const QString& event, const TelemetryValues& values)>;

// The type of an error as telemetry names it: "LotoError." and the case name for the rules of play; for the
// other errors of the core (store, partner files, product list, documents, file writes) their domain "." their
// code; "std.exception.0" only for an error from outside the core.
QString errorTypeName(const std::exception& error);
