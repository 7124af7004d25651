#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>
#include <vector>

// The records exchanged with the lot assistant of the maker's web service. Reading is strict: a missing
// required key or a value of the wrong type throws JsonShapeError for the whole record; null reads as
// missing; unknown keys are ignored. Writing throws JsonEncodingError for a price that is not finite.

struct LotAssistantRequest
{
    struct Product
    {
        QString ref{};
        QString label{};
        qint64 quantity = 0;
        double unitPrice = 0;
        QString donor{};

        bool operator==(const Product&) const = default;
        QJsonObject toJson() const;
        static Product fromJson(const QJsonObject& object);
    };

    // A quantity of one product in a lot, in a request as in a proposal.
    struct Item
    {
        QString product{};
        qint64 quantity = 0;

        bool operator==(const Item&) const = default;
        QJsonObject toJson() const;
        static Item fromJson(const QJsonObject& object);
    };

    struct Lot
    {
        QString ref{};
        qint64 number = 0;
        QString position{};
        QString tirage{};
        bool fullCardOnly = false;
        bool lastJeu = false;
        std::vector<Item> items{};

        bool operator==(const Lot&) const = default;
        QJsonObject toJson() const;
        static Lot fromJson(const QJsonObject& object);
    };

    QString title{};
    QString instructions{};
    qint64 minProductsPerLot = 2;
    std::vector<Product> products{};
    std::vector<Lot> lots{};

    bool operator==(const LotAssistantRequest&) const = default;
    QJsonObject toJson() const;
    static LotAssistantRequest fromJson(const QJsonObject& object);
};

struct LotAssistantProposal
{
    struct Lot
    {
        QString lot{};
        // The complete new contents of that lot.
        std::vector<LotAssistantRequest::Item> items{};

        bool operator==(const Lot&) const = default;
        QJsonObject toJson() const;
        static Lot fromJson(const QJsonObject& object);
    };

    std::vector<Lot> lots{};
    std::optional<QString> comment{};

    bool operator==(const LotAssistantProposal&) const = default;
    QJsonObject toJson() const;
    static LotAssistantProposal fromJson(const QJsonObject& object);
};

struct LotAssistantUsage
{
    qint64 input = 0;
    qint64 output = 0;

    bool operator==(const LotAssistantUsage&) const = default;
    QJsonObject toJson() const;
    static LotAssistantUsage fromJson(const QJsonObject& object);
};

struct LotAssistantPrompt
{
    QString name{};
    qint64 version = 0;

    bool operator==(const LotAssistantPrompt&) const = default;
    QJsonObject toJson() const;
    static LotAssistantPrompt fromJson(const QJsonObject& object);
};

// What the lot-assistant client hands back; in memory only.
struct LotAssistantReply
{
    LotAssistantProposal proposal{};
    // "?" when the service named no model.
    QString model{};
    std::optional<LotAssistantUsage> usage{};
    std::optional<QString> rawOutput{};
    std::optional<LotAssistantPrompt> prompt{};
};

// The record of one assistant run, filled by the lot-assistant service and handed to its tracer.
struct LotAssistantTrace
{
    enum class Outcome
    {
        applied,
        rejected,
        failed
    };

    QUuid id{};
    QString name{};
    QDateTime startedAt{};
    QDateTime endedAt{};
    std::optional<LotAssistantPrompt> prompt{};
    LotAssistantRequest input{};
    std::optional<LotAssistantProposal> output{};
    std::optional<QString> rawOutput{};
    std::optional<QString> model{};
    std::optional<LotAssistantUsage> usage{};
    Outcome outcome = Outcome::failed;
    QStringList issues{};
    QString appVersion{};
    QString system{};

    // A new run of "finaliser-les-lots" with a fresh id and this build's identification strings.
    static LotAssistantTrace begin(const LotAssistantRequest& input, const QDateTime& startedAt);
    // Dates as ISO 8601 UTC text with milliseconds.
    QJsonObject toJson() const;
    static LotAssistantTrace fromJson(const QJsonObject& object);
};

// Receives each finished trace; reports nothing back.
class LotAssistantTracer
{
public:
    virtual ~LotAssistantTracer() = default;
    virtual void record(const LotAssistantTrace& trace) = 0;
};

// Keeps nothing: no storage, no output.
class NoLotAssistantTracer final : public LotAssistantTracer
{
public:
    void record(const LotAssistantTrace&) override {}
};
