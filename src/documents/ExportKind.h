#pragma once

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

// The documents to print, or at least save, before play; always taken in this order.
inline constexpr std::array<ExportKind, 3> printables{
    ExportKind::prizeVouchers, ExportKind::labels, ExportKind::programSheet};

// The word that names the kind in its print record: "summary", "json", "log", "vouchers", "labels",
// "programSheet", "sponsorAttestations".
QString recordWord(ExportKind kind);
