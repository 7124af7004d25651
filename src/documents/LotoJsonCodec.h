#pragma once

#include "documents/LotoJsonExport.h"

#include <QByteArray>

#include <optional>

// The JSON text of the export records.

// Pretty-printed, the keys of every object in ascending order. Throws ExportError for a date that no ISO 8601
// text can hold.
QByteArray encodeLotoJson(const ExportGameNight& night);
// Absent when the bytes are not a document of format version 1: not JSON, or a required key missing or of the
// wrong type.
std::optional<ExportGameNight> decodeLotoJson(const QByteArray& bytes);
