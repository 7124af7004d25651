#include "model/LotoFolderName.h"

#include "model/FileName.h"

#include <QDateTime>

#include <algorithm>

namespace
{
// Room for QSaveFile's temporary suffix beside the 255 bytes a file system allows in one name.
constexpr qsizetype maxNameBytes = 240;

QString timePart(const QDateTime& date)
{
    return date.toLocalTime().toString(QStringLiteral("HH'h'mm"));
}
} // namespace

QString fittedNamePart(const QString& text, bool colonsToo, const QString& fixedParts)
{
    return cleanedNamePart(text, colonsToo, std::max<qsizetype>(0, maxNameBytes - fixedParts.toUtf8().size()));
}

QString lotoDayPart(const QDateTime& date)
{
    return date.toLocalTime().toString(QStringLiteral("yyyy-MM-dd"));
}

QString legacyLotoFolderName(const QString& title, const QDateTime& date)
{
    // The time ending of the current name is kept in the budget, so that both names cut the title alike.
    const QString fixed = QStringLiteral(" - ") + lotoDayPart(date) + QStringLiteral(" - ") + timePart(date);
    return fittedNamePart(title, true, fixed) + QStringLiteral(" - ") + lotoDayPart(date);
}

QString lotoFolderName(const QString& title, const QDateTime& date)
{
    return legacyLotoFolderName(title, date) + QStringLiteral(" - ") + timePart(date);
}
