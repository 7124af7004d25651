#include "documents/ExportKind.h"

QString recordWord(ExportKind kind)
{
    switch (kind) {
    case ExportKind::summary:
        return QStringLiteral("summary");
    case ExportKind::json:
        return QStringLiteral("json");
    case ExportKind::log:
        return QStringLiteral("log");
    case ExportKind::prizeVouchers:
        return QStringLiteral("vouchers");
    case ExportKind::labels:
        return QStringLiteral("labels");
    case ExportKind::programSheet:
        return QStringLiteral("programSheet");
    case ExportKind::sponsorAttestations:
        return QStringLiteral("sponsorAttestations");
    }
    return {};
}
