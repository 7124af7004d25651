/*
 * Declares the record of a claimed win: who claims, with which card and numbers, what was decided
 * and which draw set it off. Field setters pass through assign(), while the link to the target has
 * no public setter, since Target is a friend and handles it. The status is stored as text and
 * turned into a ClaimStatus at each reading.
 */
#pragma once

#include "model/Record.h"
#include "model/Vocabularies.h"

#include <QDateTime>
#include <QList>

#include <optional>

class Draw;
class Target;

// A player's call of a win on a draw goal, and its verification.
class Claim final : public Record
{
public:
    static constexpr RecordType recordType = RecordType::Claim;
    RecordType type() const override { return recordType; }

    const QString& statusRaw() const { return m_statusRaw; }
    void setStatusRaw(const QString& value) { assign(m_statusRaw, value); }
    const QString& name() const { return m_name; }
    void setName(const QString& value) { assign(m_name, value); }
    const QString& table() const { return m_table; }
    void setTable(const QString& value) { assign(m_table, value); }
    const QString& cardNumber() const { return m_cardNumber; }
    void setCardNumber(const QString& value) { assign(m_cardNumber, value); }
    // Kept apart from declaredNumbers(): setting one does not update the other, and isEmpty()
    // looks only at the declared numbers.
    const QString& numbersInput() const { return m_numbersInput; }
    void setNumbersInput(const QString& value) { assign(m_numbersInput, value); }
    const QList<qint64>& declaredNumbers() const { return m_declaredNumbers; }
    void setDeclaredNumbers(const QList<qint64>& value) { assign(m_declaredNumbers, value); }
    const QString& rejectionReason() const { return m_rejectionReason; }
    void setRejectionReason(const QString& value) { assign(m_rejectionReason, value); }
    const QDateTime& timestamp() const { return m_timestamp; }
    void setTimestamp(const QDateTime& value) { assign(m_timestamp, value); }
    // Unset until a caller gives it. setStatus() does not touch it, so code that decides a claim
    // sets both.
    const std::optional<QDateTime>& decidedAt() const { return m_decidedAt; }
    void setDecidedAt(const std::optional<QDateTime>& value) { assign(m_decidedAt, value); }
    // An id, not a pointer: it can outlive the draw, and whoever needs the draw itself must look
    // it up.
    const std::optional<QUuid>& triggerDrawID() const { return m_triggerDrawID; }
    void setTriggerDrawID(const std::optional<QUuid>& value) { assign(m_triggerDrawID, value); }
    const std::optional<qint64>& triggerDrawValue() const { return m_triggerDrawValue; }
    void setTriggerDrawValue(const std::optional<qint64>& value) { assign(m_triggerDrawValue, value); }
    bool validatedAnyway() const { return m_validatedAnyway; }
    void setValidatedAnyway(bool value) { assign(m_validatedAnyway, value); }

    // Unknown texts read as in progress.
    ClaimStatus status() const { return fromRawText<ClaimStatus>(m_statusRaw).value_or(ClaimStatus::inProgress); }
    // Changes the status text alone; the decision time, the rejection reason and validatedAnyway()
    // keep their values.
    void setStatus(ClaimStatus value) { setStatusRaw(rawText(value)); }

    // "Martine · table 12 · carton 4521", from what was entered; "Gagnant anonyme" when nothing was.
    QString winnerLabel() const;
    // The hall screen's form, from the name and table only: "Martine (table 12)", "Table 12", "Gagnant".
    QString shortWinnerLabel() const;
    // Nothing entered: no declared number, and no visible character in the name, table, card or reason.
    bool isEmpty() const;

    // Null when the claim is attached to no draw goal.
    Target* target() const { return m_target; }

protected:
    void forEachLinked(const std::function<void(Record*)>& visit) const override;
    void applyDeleteRules() override;

private:
    // The constructors are private, so claims are made by the two friends and not by outside code.
    friend class ObjectContext;
    friend class Target;
    // Leaves the fields at their defaults: empty status text, invalid timestamp, no trigger. The
    // clock is not read.
    explicit Claim(ObjectContext& context);
    // Starts a new claim in progress, stamped by the context's clock; `trigger` may be null.
    Claim(ObjectContext& context, const Draw* trigger);

    // Holds the raw text even when status() doesn't know it, so an unknown value is not lost by
    // being read.
    QString m_statusRaw;
    QString m_name;
    QString m_table;
    QString m_cardNumber;
    QString m_numbersInput;
    QList<qint64> m_declaredNumbers;
    QString m_rejectionReason;
    QDateTime m_timestamp;
    std::optional<QDateTime> m_decidedAt;
    std::optional<QUuid> m_triggerDrawID;
    std::optional<qint64> m_triggerDrawValue;
    bool m_validatedAnyway = false;
    // Not owned. On deletion, applyDeleteRules() asks the target to remove this claim.
    Target* m_target = nullptr;
};
