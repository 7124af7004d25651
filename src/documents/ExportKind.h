#pragma once

#include "model/Vocabularies.h"

#include <QString>

#include <array>

// The kinds of document a loto produces.
enum class ExportKind
{
    summary,
    json,
    log,
    prizeVouchers,
    labels,
    programSheet,
    sponsorAttestations
};

// What ends the file name of the kind's document, after the loto's title and day.
QString fileNameEnding(ExportKind kind);
// How the journal names the kind after an export: "Export " + label + " : " + file name.
QString exportLabel(ExportKind kind);
// The message of the save panel that exports the kind on its own.
QString savePanelMessage(ExportKind kind);
// Every kind but the JSON data is a PDF.
bool isPdfKind(ExportKind kind);

// The documents to print, or at least save, before play; always taken in this order.
inline constexpr std::array<ExportKind, 3> printables{
    ExportKind::prizeVouchers, ExportKind::labels, ExportKind::programSheet};

// The raw text of a kind is the word that names it in its print record.
template <> struct VocabularyTable<ExportKind>
{
    static constexpr std::array<std::pair<ExportKind, const char*>, 7> cases{{
        {ExportKind::summary, "summary"},
        {ExportKind::json, "json"},
        {ExportKind::log, "log"},
        {ExportKind::prizeVouchers, "vouchers"},
        {ExportKind::labels, "labels"},
        {ExportKind::programSheet, "programSheet"},
        {ExportKind::sponsorAttestations, "sponsorAttestations"},
    }};
};
