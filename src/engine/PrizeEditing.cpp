// Prizes written by hand in the prize editor: free text, one element of the prize a line.

#include "engine/GameNightController.h"
#include "model/LineSplit.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/Saturating.h"
#include "model/Target.h"
#include "model/Text.h"

#include <QStringList>

namespace
{
// A closed or passed goal's prizes change only when the organiser confirmed it.
void requireUnlocked(const Target* goal, bool confirmedAfterClosing)
{
    if (isClosed(goal->status()) && !confirmedAfterClosing) {
        throw LotoError(LotoError::prizeLocked);
    }
}

// "Lot 4 modifié (1 ligne) : Panier garni · Bouteille de cidre", from the prize as it is after the change.
QString journalLabel(const Prize* prize, const QString& verb, bool confirmedAfterClosing)
{
    const Target* goal = prize->target();
    const std::optional<qint64> number = prize->number();
    const QStringList lines = prize->contentLines();
    const QString head = number ? QStringLiteral("Lot %1").arg(*number) : QStringLiteral("Lot");
    const QString content = lines.isEmpty() ? QStringLiteral("contenu à préciser") : lines.join(QStringLiteral(" · "));
    QString text = head + u' ' + verb + QStringLiteral(" (") + label(goal->kind()) + QStringLiteral(") : ") + content;
    if (confirmedAfterClosing && isClosed(goal->status())) {
        text += QStringLiteral(" — modifié quand même après clôture");
    }
    return text;
}
} // namespace

QString GameNightController::normalizedPrizeDetails(const QString& text)
{
    QStringList lines;
    for (const QString& piece : splitLines(text)) {
        const QString line = trimBlanks(piece);
        if (!line.isEmpty()) {
            lines.append(line);
        }
    }
    return lines.join(u'\n');
}

void GameNightController::addPrize(Target* target, const QString& text, bool confirmedAfterClosing)
{
    requireEditableNight();
    const QString details = normalizedPrizeDetails(text);
    if (details.isEmpty()) {
        throw LotoError(LotoError::emptyPrizeTitle);
    }
    // A goal of another loto is out of reach like a locked one.
    if (!belongsToOpenNight(target)) {
        throw LotoError(LotoError::prizeLocked);
    }
    requireUnlocked(target, confirmedAfterClosing);
    qint64 order = 1;
    for (const Prize* prize : target->prizes()) {
        order = std::max(order, saturatingAdd(prize->order(), 1));
    }
    Prize* prize = m_context.make<Prize>(QString(), details, QString(), std::nullopt, order);
    target->appendPrize(prize);
    appendLog(LogEventKind::prizeEdited, journalLabel(prize, QStringLiteral("ajouté"), confirmedAfterClosing));
    save();
}

void GameNightController::editPrize(Prize* prize, const QString& text, bool confirmedAfterClosing)
{
    requireEditableNight();
    if (!belongsToOpenNight(prize)) {
        return;
    }
    const QString details = normalizedPrizeDetails(text);
    if (details.isEmpty()) {
        throw LotoError(LotoError::emptyPrizeTitle);
    }
    requireUnlocked(prize->target(), confirmedAfterClosing);
    // Its products, order, donor and picture stay: only the written text changes.
    prize->setTitle(QString());
    prize->setDetails(details);
    appendLog(LogEventKind::prizeEdited, journalLabel(prize, QStringLiteral("modifié"), confirmedAfterClosing));
    save();
}
