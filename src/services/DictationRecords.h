#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>
#include <vector>

// The records of product and supplier dictation exchanged with the maker's web service, with the clean-up
// applied on this computer before the organiser reviews a proposal. Reading is strict (JsonShapeError for
// the whole record): only an optional key may be missing or null.

struct ProductDictationRequest
{
    QString text{};
    // The donors, then the suppliers.
    QStringList partners{};
    QStringList existingProducts{};

    bool operator==(const ProductDictationRequest&) const = default;
    QJsonObject toJson() const;
    static ProductDictationRequest fromJson(const QJsonObject& object);
};

struct SupplierDictationRequest
{
    QString kind = QStringLiteral("suppliers");
    QString text{};
    QStringList existing{};

    bool operator==(const SupplierDictationRequest&) const = default;
    QJsonObject toJson() const;
    static SupplierDictationRequest fromJson(const QJsonObject& object);
};

struct ProductDictationProposal
{
    struct Product
    {
        // The row's identity in the review list, never sent or read: each decoded or cleaned product gets a
        // fresh one.
        QUuid id{};
        QString label{};
        qint64 quantity = 1;
        double unitPrice = 0;
        QString origin{};

        bool operator==(const Product&) const = default;
        QJsonObject toJson() const;
        static Product fromJson(const QJsonObject& object);
    };

    std::vector<Product> products{};
    QString comment{};

    bool operator==(const ProductDictationProposal&) const = default;
    QJsonObject toJson() const;
    static ProductDictationProposal fromJson(const QJsonObject& object);

    // Labels trimmed, cut to 200 characters and capitalised (blank ones dropped), origins matched to the
    // partners sent (case ignored, the first of equal names wins) or emptied, prices rounded to the cent within
    // 0 to 10000, quantities within 1 to 999, the comment trimmed and cut to a few lines.
    ProductDictationProposal cleaned(const QStringList& partners) const;
};

struct SupplierDictationProposal
{
    QStringList names{};
    QString comment{};

    bool operator==(const SupplierDictationProposal&) const = default;
    QJsonObject toJson() const;
    static SupplierDictationProposal fromJson(const QJsonObject& object);

    // Names trimmed, cut to 80 characters and capitalised; blank ones, existing partners and repeats (case
    // ignored) dropped; the comment trimmed and cut to a few lines.
    SupplierDictationProposal cleaned(const QStringList& existing) const;
};

struct ProductDictationUsage
{
    qint64 input = 0;
    qint64 output = 0;

    bool operator==(const ProductDictationUsage&) const = default;
    static ProductDictationUsage fromJson(const QJsonObject& object);
    // input + output, held at the ends of the 64-bit range rather than overflowing.
    qint64 total() const;
};

struct ProductDictationReply
{
    ProductDictationProposal proposal{};
    QString model{};
    std::optional<ProductDictationUsage> usage{};
};

struct SupplierDictationReply
{
    SupplierDictationProposal proposal{};
    QString model{};
    std::optional<ProductDictationUsage> usage{};
};
