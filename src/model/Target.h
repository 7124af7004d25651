#pragma once

#include "model/Record.h"
#include "model/Vocabularies.h"

#include <QDateTime>

#include <optional>

class Claim;
class Game;
class Prize;

// A draw goal ("tirage") of a game: the prizes to win and the claims made on it.
class Target final : public Record
{
public:
    static constexpr RecordType recordType = RecordType::Target;
    RecordType type() const override { return recordType; }

    const QString& kindRaw() const { return m_kindRaw; }
    void setKindRaw(const QString& value) { assign(m_kindRaw, value); }
    qint64 order() const { return m_order; }
    void setOrder(qint64 value) { assign(m_order, value); }
    const QString& statusRaw() const { return m_statusRaw; }
    void setStatusRaw(const QString& value) { assign(m_statusRaw, value); }
    const std::optional<QDateTime>& closedAt() const { return m_closedAt; }
    void setClosedAt(const std::optional<QDateTime>& value) { assign(m_closedAt, value); }

    // Unknown texts read as a full card and as not yet played.
    TargetKind kind() const { return fromRawText<TargetKind>(m_kindRaw).value_or(TargetKind::fullCard); }
    TargetStatus status() const { return fromRawText<TargetStatus>(m_statusRaw).value_or(TargetStatus::toPlay); }
    void setStatus(TargetStatus value) { setStatusRaw(rawText(value)); }

    Game* game() const { return m_game; }
    const std::vector<Prize*>& prizes() const { return m_prizes; }
    void appendPrize(Prize* prize);
    void removePrize(Prize* prize);
    const std::vector<Claim*>& claims() const { return m_claims; }
    void appendClaim(Claim* claim);
    void removeClaim(Claim* claim);

    std::vector<Prize*> sortedPrizes() const;
    // Earlier claims first.
    std::vector<Claim*> sortedClaims() const;
    // The winners: validated claims, earlier first; a cancelled win is not one.
    std::vector<Claim*> validatedClaims() const;
    std::vector<Claim*> rejectedClaims() const;
    // The claim being checked (an unknown status reads as in progress); none when no claim is.
    Claim* claimInProgress() const;

protected:
    void forEachLinked(const std::function<void(Record*)>& visit) const override;
    void applyDeleteRules() override;

private:
    friend class ObjectContext;
    friend class Game;
    explicit Target(ObjectContext& context);
    Target(ObjectContext& context, TargetKind kind, qint64 order);

    std::vector<Claim*> sortedClaimsWithStatus(ClaimStatus status) const;

    QString m_kindRaw;
    qint64 m_order = 0;
    QString m_statusRaw;
    std::optional<QDateTime> m_closedAt;
    Game* m_game = nullptr;
    std::vector<Prize*> m_prizes;
    std::vector<Claim*> m_claims;
};
