/*
 * Turns the removed and added lines of a changed prize into one line of French text, with a
 * heading for each list that is not empty. A change with neither gives an empty text.
 */
#include "engine/LotChange.h"

#include <QStringList>

namespace
{
QString lineText(const LotChange::Line& line)
{
    // The label is inserted last, so a percent mark in it is not taken for a placeholder.
    return line.quantity >= 2 ? QStringLiteral("%1 × %2").arg(line.quantity).arg(line.product) : line.product;
}

QString linesText(const QString& head, const std::vector<LotChange::Line>& lines)
{
    QStringList texts;
    for (const LotChange::Line& line : lines) {
        texts.append(lineText(line));
    }
    return head + texts.join(QStringLiteral(", "));
}
} // namespace

QString LotChange::summary() const
{
    QStringList parts;
    if (!removed.empty()) {
        parts.append(linesText(QStringLiteral("retiré : "), removed));
    }
    if (!added.empty()) {
        parts.append(linesText(QStringLiteral("ajouté : "), added));
    }
    return parts.join(QStringLiteral(" ; "));
}
