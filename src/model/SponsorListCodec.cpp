/*
 * Turns a JSON array of partners into Sponsor values and back. Reading goes entry by entry and
 * gives absent keys a default, while a wrong value throws JsonShapeError. decodeSponsorList()
 * catches it and returns nothing for the whole list, so a caller never receives part of one. An
 * identity derived for an entry without "id" is written out like any other, and from then on no
 * longer depends on the entry's position.
 */
#include "model/SponsorListCodec.h"

#include "model/StrictJson.h"
#include "model/Text.h"

#include <QJsonDocument>

namespace
{
QUuid readId(const QJsonObject& entry, const QUuid& fallback)
{
    // Only an absent id takes the fallback; a text that is not a UUID refuses the list.
    const std::optional<QString> text = optionalText(entry, QLatin1String("id"));
    if (!text) {
        return fallback;
    }
    const std::optional<QUuid> id = parseUuid(*text);
    if (!id) {
        throw JsonShapeError("\"id\" is not a UUID");
    }
    return *id;
}

Sponsor::Role readRole(const QJsonObject& entry)
{
    const std::optional<QString> text = optionalText(entry, QLatin1String("role"));
    if (!text) {
        return Sponsor::Role::donor;
    }
    const std::optional<Sponsor::Role> role = fromRawText<Sponsor::Role>(*text);
    if (!role) {
        throw JsonShapeError("unknown \"role\"");
    }
    return *role;
}

Sponsor readEntry(const QJsonObject& entry, const QUuid& fallbackId)
{
    Sponsor sponsor;
    sponsor.id = readId(entry, fallbackId);
    // The file may have been written by hand or broken: a name stays within what a document line holds.
    sponsor.name = boundedText(optionalText(entry, QLatin1String("name")).value_or(QString()));
    sponsor.logo = optionalText(entry, QLatin1String("logo"));
    sponsor.role = readRole(entry);
    // These defaults match the initialisers in Sponsor and must change with them.
    sponsor.showsLogo = optionalBool(entry, QLatin1String("showsLogo")).value_or(true);
    sponsor.alsoSponsor = optionalBool(entry, QLatin1String("alsoSponsor")).value_or(false);
    sponsor.logoMinutes = optionalInteger(entry, QLatin1String("logoMinutes"));
    // An older way of writing a sponsor that also sold products; it means nothing on another role, so a value
    // there, of whatever type, is not looked at.
    if (sponsor.role == Sponsor::Role::sponsor && optionalBool(entry, QLatin1String("alsoSupplier")).value_or(false)) {
        // Rewritten to the pair storedRoleOf() gives for a sponsor, so kind() still answers
        // sponsor and the next writing needs no "alsoSupplier".
        sponsor.role = Sponsor::Role::supplier;
        sponsor.alsoSponsor = true;
    }
    return sponsor;
}

QJsonObject entryOf(const Sponsor& sponsor)
{
    QJsonObject entry{
        {QStringLiteral("id"), uuidText(sponsor.id)},
        {QStringLiteral("name"), sponsor.name},
        {QStringLiteral("role"), rawText(sponsor.role)},
        {QStringLiteral("showsLogo"), sponsor.showsLogo},
        {QStringLiteral("alsoSponsor"), sponsor.alsoSponsor},
    };
    // An absent value leaves its key out, so it reads back as absent and not as an empty name or 0
    // minutes.
    if (sponsor.logo) {
        entry.insert(QStringLiteral("logo"), *sponsor.logo);
    }
    if (sponsor.logoMinutes) {
        entry.insert(QStringLiteral("logoMinutes"), *sponsor.logoMinutes);
    }
    return entry;
}
} // namespace

std::optional<std::vector<Sponsor>> decodeSponsorList(const QByteArray& bytes, const QUuid& nightId)
{
    try {
        const QJsonArray entries = jsonArray(parseJson(bytes));
        std::vector<Sponsor> sponsors;
        for (qsizetype i = 0; i < entries.size(); ++i) {
            // Positions count from 0: the third entry, if it has no id, gets the one derived from
            // "entry:2".
            sponsors.push_back(readEntry(jsonObject(entries.at(i)), stableSponsorIdOfEntry(nightId, i)));
        }
        return sponsors;
    } catch (const JsonShapeError&) {
        return std::nullopt;
    }
}

QByteArray encodeSponsorList(const std::vector<Sponsor>& sponsors)
{
    QJsonArray entries;
    for (const Sponsor& sponsor : sponsors) {
        entries.append(entryOf(sponsor));
    }
    return QJsonDocument(entries).toJson(QJsonDocument::Compact);
}

// A version 5 UUID is a hash of the namespace and the name, so equal inputs give equal ids.
// Changing the "entry:" text would give a new identity to each partner stored without one.
QUuid stableSponsorIdOfEntry(const QUuid& nightId, qsizetype position)
{
    return QUuid::createUuidV5(nightId, QStringLiteral("entry:%1").arg(position));
}

// The "logo:" prefix keeps these names apart from those of entries, even for a logo file called
// "entry:0".
QUuid stableSponsorIdOfLogo(const QUuid& nightId, const QString& logoFileName)
{
    return QUuid::createUuidV5(nightId, QStringLiteral("logo:") + logoFileName);
}
