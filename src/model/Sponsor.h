#pragma once

#include "model/Vocabularies.h"

#include <QString>
#include <QUuid>

#include <optional>

class DataLocation;
class GameNight;

// A partner of a loto: a supplier, a donor or a sponsor. Partners are not records of the store; they live in
// the loto's partner folder (see Sponsors) and are compared field by field.
struct Sponsor
{
    // The stored role, raw texts "donor", "supplier" and "sponsor".
    enum class Role
    {
        donor,
        supplier,
        sponsor
    };

    // What the interface shows and lets the user choose; never stored.
    enum class Kind
    {
        supplier,
        donor,
        sponsor
    };

    // How a chosen kind is stored: a sponsor chosen in the interface is a supplier that is also a sponsor.
    struct StoredRole
    {
        Role role;
        bool alsoSponsor;
        bool operator==(const StoredRole&) const = default;
    };
    static StoredRole storedRoleOf(Kind kind);

    // Every field has an initialiser, so that a designated initialiser may leave any of them out.
    QUuid id{};
    QString name{};
    // A file name inside the partner folder; absent without a logo.
    std::optional<QString> logo{};
    Role role = Role::donor;
    bool showsLogo = true;
    bool alsoSponsor = false;
    // The partner's own minimum display time of its logo; absent means the loto's default.
    std::optional<qint64> logoMinutes{};

    bool operator==(const Sponsor&) const = default;

    Kind kind() const;
    // The minimum display time of the logo at intermissions, in minutes; 0 when the partner is no sponsor.
    qint64 effectiveLogoMinutes(const GameNight& night) const;
    // The logo's path in the loto's partner folder (the file need not exist); absent without a logo or when the
    // stored name cannot be a logo's (isPartnerLogoName).
    std::optional<QString> logoURL(const DataLocation& location, const QUuid& nightId) const;
};

// Whether a stored logo name may be used, cleared or deleted: a bare file name that is not the partner list
// "sponsors.json" nor one of its kept-aside or temporary copies beside it ("sponsors.json.…"). Removing a
// partner whose "logo" named the list would otherwise delete the list just written.
bool isPartnerLogoName(const QString& name);

template <> struct VocabularyTable<Sponsor::Role>
{
    static constexpr std::array<std::pair<Sponsor::Role, const char*>, 3> cases{{
        {Sponsor::Role::donor, "donor"},
        {Sponsor::Role::supplier, "supplier"},
        {Sponsor::Role::sponsor, "sponsor"},
    }};
};
