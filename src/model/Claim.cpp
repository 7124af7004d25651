/*
 * Fills a claim at creation, words its winner labels and unhooks it when it is deleted. Labels and
 * the emptiness test are worked out from the stored texts at each call, so they follow later
 * edits.
 */
#include "model/Claim.h"

#include "model/Clock.h"
#include "model/Draw.h"
#include "model/ObjectContext.h"
#include "model/Target.h"
#include "model/Text.h"

#include <QStringList>

Claim::Claim(ObjectContext& context)
    : Record(context)
{}

Claim::Claim(ObjectContext& context, const Draw* trigger)
    : Record(context)
    , m_statusRaw(rawText(ClaimStatus::inProgress))
    , m_timestamp(context.clock().now())
{
    // The draw's id and value are copied rather than linked, so they stay as they were if the draw
    // is later changed. Without a trigger both stay unset.
    if (trigger) {
        m_triggerDrawID = trigger->id();
        m_triggerDrawValue = trigger->value();
    }
}

QString Claim::winnerLabel() const
{
    // Trimmed first, so a field holding only blanks drops out of the label instead of leaving
    // "table " with nothing after it.
    const QString name = trimBlanks(m_name);
    const QString table = trimBlanks(m_table);
    const QString card = trimBlanks(m_cardNumber);
    QStringList parts;
    if (!name.isEmpty()) {
        parts.append(name);
    }
    if (!table.isEmpty()) {
        parts.append(QStringLiteral("table ") + table);
    }
    if (!card.isEmpty()) {
        parts.append(QStringLiteral("carton ") + card);
    }
    return parts.isEmpty() ? QStringLiteral("Gagnant anonyme") : parts.join(QStringLiteral(" · "));
}

QString Claim::shortWinnerLabel() const
{
    const QString name = trimBlanks(m_name);
    const QString table = trimBlanks(m_table);
    if (name.isEmpty()) {
        return table.isEmpty() ? QStringLiteral("Gagnant") : QStringLiteral("Table ") + table;
    }
    return table.isEmpty() ? name : name + QStringLiteral(" (table ") + table + u')';
}

bool Claim::isEmpty() const
{
    // Unlike the labels, line breaks count as nothing entered here.
    return m_declaredNumbers.isEmpty() && trimWhitespace(m_name).isEmpty() && trimWhitespace(m_table).isEmpty() &&
           trimWhitespace(m_cardNumber).isEmpty() && trimWhitespace(m_rejectionReason).isEmpty();
}

void Claim::forEachLinked(const std::function<void(Record*)>& visit) const
{
    // Only the target is visited: the trigger draw is kept as an id and a value, not as a link.
    visitLink(m_target, visit);
}

void Claim::applyDeleteRules()
{
    // Null while the claim hangs on no target; there is then nothing to unhook.
    if (m_target) {
        m_target->removeClaim(this);
    }
}
