// The partners of a loto: the list as the windows read it, the changes allowed while the loto is prepared,
// and whom the hall shows and thanks at intermissions. Received products name their partner by its name, so
// renaming or removing a partner carries over to them.

#include "engine/GameNightController.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/ObjectContext.h"
#include "model/SponsorDisplay.h"
#include "model/SponsorError.h"
#include "model/Sponsors.h"
#include "model/Text.h"

#include <algorithm>
#include <map>

namespace
{
// Partner names compare as plain texts once spaces and tabs are trimmed: case and accents count.
QString trimmedName(const Sponsor& sponsor)
{
    return trimSpacesAndTabs(sponsor.name);
}

// The pointer leads into the caller's vector: changes through it reach the list, but adding or
// erasing a partner can leave it dangling.
Sponsor* findById(std::vector<Sponsor>& list, const QUuid& id)
{
    const auto found = std::find_if(list.begin(), list.end(), [&](const Sponsor& s) { return s.id == id; });
    return found == list.end() ? nullptr : &*found;
}

// Only the list's side is trimmed here, so the name must come in trimmed. An empty name would
// match a partner without one, which is why callers rule it out first. Among partners of the same
// name, the first wins.
Sponsor* findByName(std::vector<Sponsor>& list, const QString& name)
{
    const auto found = std::find_if(list.begin(), list.end(), [&](const Sponsor& s) { return trimmedName(s) == name; });
    return found == list.end() ? nullptr : &*found;
}

// Looks at the main role alone: a supplier who is also a sponsor is listed as a supplier. Partners
// without a name are left out.
QStringList namesOfRole(const std::vector<Sponsor>& list, Sponsor::Role role)
{
    QStringList names;
    for (const Sponsor& sponsor : list) {
        if (sponsor.role == role && !trimmedName(sponsor).isEmpty()) {
            names.append(trimmedName(sponsor));
        }
    }
    return names;
}

// A logo that cannot be used only leaves the partner without one.
std::optional<QString> storedLogo(const Sponsors& files, const SponsorTransfer::Item& item, const QUuid& nightId)
{
    if (!item.logoPNG) {
        return std::nullopt;
    }
    try {
        // Only SponsorError is absorbed; any other exception still stops the whole import.
        return files.importLogo(*item.logoPNG, nightId);
    } catch (const SponsorError&) {
        return std::nullopt;
    }
}

// The file's role is kept unless the user chose one: forcing a role would lose roles on a round trip.
Sponsor::StoredRole roleOfItem(const SponsorTransfer::Item& item, std::optional<Sponsor::Role> chosenRole)
{
    const bool alsoSponsor = item.alsoSponsor.value_or(false);
    if (chosenRole) {
        // The chosen role replaces the file's role, but the file's alsoSponsor mark survives it.
        return {*chosenRole, alsoSponsor};
    }
    // A missing or unknown role text counts as donor.
    const Sponsor::Role role = fromRawText<Sponsor::Role>(item.role.value_or(QString())).value_or(Sponsor::Role::donor);
    // A sponsor who also supplies is stored the other way round, as a supplier who is also a
    // sponsor, so the pair has a single stored form.
    if (role == Sponsor::Role::sponsor && item.alsoSupplier.value_or(false)) {
        return {Sponsor::Role::supplier, true};
    }
    return {role, alsoSponsor};
}

// The partner gets a new id. The logo is shown unless the file says otherwise.
Sponsor importedPartner(const SponsorTransfer::Item& item,
                        const QString& name,
                        const std::optional<QString>& logo,
                        std::optional<Sponsor::Role> chosenRole)
{
    const Sponsor::StoredRole stored = roleOfItem(item, chosenRole);
    return Sponsor{.id = QUuid::createUuid(),
                   .name = name,
                   .logo = logo,
                   .role = stored.role,
                   .showsLogo = item.showsLogo.value_or(true),
                   .alsoSponsor = stored.alsoSponsor};
}

// The products the item lists that name no partner yet; the first partner of the file to list one takes it.
void claimUnnamedProducts(const GameNight& night,
                          const SponsorTransfer::Item& item,
                          const QString& name,
                          std::map<InventoryProduct*, QString>& donors)
{
    // The products are not touched yet, only noted in the map, so they still look unnamed to the
    // next item. It is emplace that keeps the first partner, since it leaves an existing entry as
    // it is.
    for (InventoryProduct* product : night.products()) {
        if (item.products.contains(product->label()) && trimSpacesAndTabs(product->donor()).isEmpty()) {
            donors.emplace(product, name);
        }
    }
}

QString importedCountLabel(qint64 count)
{
    const QString plural = count >= 2 ? QStringLiteral("s") : QString();
    return QString::number(count) + QStringLiteral(" sponsor") + plural + QStringLiteral(" importé") + plural;
}
} // namespace

Sponsors GameNightController::partnerFiles() const
{
    return Sponsors(m_dataLocation, m_context.clock());
}

// Every change to the partners passes through here. It throws without an open loto or once
// products are locked, so callers may use m_night freely afterwards. The list is a copy: a change
// lasts only if the caller saves it.
std::vector<Sponsor> GameNightController::loadEditableSponsors() const
{
    if (!m_night) {
        throw LotoError(LotoError::noGameNight);
    }
    if (!productsEditable()) {
        throw LotoError(LotoError::sponsorsLocked);
    }
    return partnerFiles().load(m_night->id());
}

// Expects the old name trimmed and not empty, as an empty one would match each product that names
// no partner. Saving is left to the caller.
void GameNightController::giveProductsDonor(const QString& oldName, const QString& newName)
{
    for (InventoryProduct* product : m_night->products()) {
        if (trimSpacesAndTabs(product->donor()) == oldName) {
            product->setDonor(newName);
        }
    }
}

// Reading needs no editing right, so the list stays available when changes are locked. Without an
// open loto it is empty.
std::vector<Sponsor> GameNightController::sponsors() const
{
    return m_night ? partnerFiles().load(m_night->id()) : std::vector<Sponsor>();
}

QStringList GameNightController::donorNames() const
{
    return namesOfRole(sponsors(), Sponsor::Role::donor);
}

QStringList GameNightController::supplierNames() const
{
    return namesOfRole(sponsors(), Sponsor::Role::supplier);
}

QStringList GameNightController::sponsorLogoURLs() const
{
    QStringList urls;
    if (!m_night) {
        return urls;
    }
    for (const Sponsor& sponsor : sponsorsForDisplay(*m_night)) {
        if (const std::optional<QString> url = sponsor.logoURL(m_dataLocation, m_night->id())) {
            urls.append(*url);
        }
    }
    return urls;
}

std::vector<Sponsor> GameNightController::sponsorsForDisplay(const GameNight& night) const
{
    // The leading colons pick the free function; without them the name would mean this method,
    // which takes a single argument.
    return ::sponsorsForDisplay(night, partnerFiles().load(night.id()));
}

QString GameNightController::thanksTitle(const std::vector<Sponsor>& shown)
{
    // Without the leading colons this would call itself without end.
    return ::thanksTitle(shown);
}

Sponsor GameNightController::addSponsor(const QString& name, Sponsor::Role role, const std::optional<QByteArray>& logo)
{
    std::vector<Sponsor> list = loadEditableSponsors();
    const Sponsors files = partnerFiles();
    Sponsor sponsor{.id = QUuid::createUuid(), .name = name, .role = role};
    if (logo) {
        // Unlike in an import of partners, a logo that cannot be used is an error here: the
        // exception leaves before the list is saved, so no partner is added.
        sponsor.logo = files.importLogo(*logo, m_night->id());
    }
    list.push_back(sponsor);
    files.save(list, m_night->id());
    save();
    return sponsor;
}

// Merges the items into the list by name and returns how many partners are new. Each added partner
// is found by the items after it: a file naming "Boulangerie" twice, for an empty list, adds it
// once and returns 1.
qint64 GameNightController::importPartners(const std::vector<SponsorTransfer::Item>& items,
                                           std::optional<Sponsor::Role> chosenRole)
{
    std::vector<Sponsor> list = loadEditableSponsors();
    const Sponsors files = partnerFiles();
    std::map<InventoryProduct*, QString> donors;
    qint64 added = 0;
    for (const SponsorTransfer::Item& item : items) {
        const QString name = trimSpacesAndTabs(item.name);
        // The logo is stored before it is known whether it will be used, hence the deletion
        // further down.
        const std::optional<QString> logo = storedLogo(files, item, m_night->id());
        if (Sponsor* known = name.isEmpty() ? nullptr : findByName(list, name)) {
            // A known partner only gains a logo it lacked; its role and other settings stay as
            // they are.
            if (!known->logo) {
                known->logo = logo;
            } else if (logo) {
                // The partner keeps its own logo, so the copy just stored would belong to nobody.
                files.deleteLogo(*logo, m_night->id());
            }
        } else if (!name.isEmpty() || logo) {
            // A logo is enough to be added without a name. An item with neither is skipped, and so
            // is a nameless one whose logo could not be used.
            list.push_back(importedPartner(item, name, logo, chosenRole));
            ++added;
        }
        if (!name.isEmpty()) {
            // Done for known partners too, so importing again can still attach products to them.
            claimUnnamedProducts(*m_night, item, name, donors);
        }
    }
    files.save(list, m_night->id());
    // Only once the list is stored, so that no product names a partner that a failed import did not add.
    for (const auto& [product, name] : donors) {
        product->setDonor(name);
    }
    // Written even when the count is 0, since known partners may have gained a logo or products.
    appendLog(LogEventKind::program, importedCountLabel(added));
    save();
    return added;
}

// The order protects the old logo: the new one is stored first, then the list that names it, and
// the old file goes last. If the import throws, the stored list still names a file that exists.
void GameNightController::setSponsorLogo(const QUuid& id, const QByteArray& bytes)
{
    std::vector<Sponsor> list = loadEditableSponsors();
    Sponsor* sponsor = findById(list, id);
    if (!sponsor) {
        return;
    }
    const Sponsors files = partnerFiles();
    const std::optional<QString> previous = sponsor->logo;
    sponsor->logo = files.importLogo(bytes, m_night->id());
    files.save(list, m_night->id());
    if (previous) {
        files.deleteLogo(*previous, m_night->id());
    }
    save();
}

// An absent value leaves that setting alone, so callers pass only what changes.
void GameNightController::updateSponsor(const QUuid& id,
                                        std::optional<Sponsor::Role> role,
                                        std::optional<bool> showsLogo,
                                        std::optional<bool> alsoSponsor)
{
    std::vector<Sponsor> list = loadEditableSponsors();
    Sponsor* sponsor = findById(list, id);
    if (!sponsor) {
        return;
    }
    sponsor->role = role.value_or(sponsor->role);
    sponsor->showsLogo = showsLogo.value_or(sponsor->showsLogo);
    sponsor->alsoSponsor = alsoSponsor.value_or(sponsor->alsoSponsor);
    partnerFiles().save(list, m_night->id());
    save();
}

void GameNightController::setSponsorKind(const QUuid& id, Sponsor::Kind kind)
{
    // Read without the editing check, so an unknown partner or an unchanged kind returns quietly
    // even when partners are locked. A real change goes through updateSponsor, which makes the
    // check and loads the list afresh.
    std::vector<Sponsor> list = sponsors();
    const Sponsor* sponsor = findById(list, id);
    if (!sponsor || sponsor->kind() == kind) {
        return;
    }
    const Sponsor::StoredRole stored = Sponsor::storedRoleOf(kind);
    updateSponsor(id, stored.role, std::nullopt, stored.alsoSponsor);
}

void GameNightController::renameSponsor(const QUuid& id, const QString& name)
{
    std::vector<Sponsor> list = loadEditableSponsors();
    Sponsor* sponsor = findById(list, id);
    if (!sponsor) {
        return;
    }
    // Taken before the name is overwritten, since products can only be matched by the old one.
    const QString oldName = trimmedName(*sponsor);
    sponsor->name = name;
    partnerFiles().save(list, m_night->id());
    const QString newName = trimSpacesAndTabs(name);
    // While another partner bears the old name, the products may be that partner's: they keep it.
    if (!oldName.isEmpty() && oldName != newName && !findByName(list, oldName)) {
        // The search above runs on the renamed list, so it finds only other partners. With two
        // called "Garage", renaming one leaves the products with "Garage"; renaming the second
        // then moves them.
        giveProductsDonor(oldName, newName);
    }
    save();
}

void GameNightController::removeSponsor(const QUuid& id)
{
    std::vector<Sponsor> list = loadEditableSponsors();
    const auto found = std::find_if(list.begin(), list.end(), [&](const Sponsor& s) { return s.id == id; });
    if (found == list.end()) {
        return;
    }
    // Copied out because erasing invalidates the iterator, and the logo and name are still needed.
    const Sponsor removed = *found;
    list.erase(found);
    const Sponsors files = partnerFiles();
    // Saved before the logo is deleted, so the stored list does not name a file already gone.
    files.save(list, m_night->id());
    if (removed.logo) {
        files.deleteLogo(*removed.logo, m_night->id());
    }
    const QString name = trimmedName(removed);
    // The products stay, with their units in prizes; they simply name no partner any more.
    if (!name.isEmpty() && !findByName(list, name)) {
        giveProductsDonor(name, QString());
    }
    save();
}

// Minutes are held between 1 and 20: 0 becomes 1 and 45 becomes 20.
void GameNightController::setSponsorLogoMinutes(qint64 minutes, const QUuid& id)
{
    std::vector<Sponsor> list = loadEditableSponsors();
    Sponsor* sponsor = findById(list, id);
    if (!sponsor) {
        return;
    }
    const qint64 clamped = std::clamp<qint64>(minutes, 1, 20);
    // Nothing is saved or logged for an unchanged value. A partner without a value of its own
    // still gets one, even if the minutes in effect were already the same.
    if (sponsor->logoMinutes && sponsor->effectiveLogoMinutes(*m_night) == clamped) {
        return;
    }
    sponsor->logoMinutes = clamped;
    partnerFiles().save(list, m_night->id());
    const QString name = trimmedName(*sponsor);
    appendLog(LogEventKind::settings,
              QStringLiteral("Sponsor %1 : durée minimum d’affichage du logo %2 min")
                  .arg(name.isEmpty() ? QStringLiteral("sans nom") : name, QString::number(clamped)));
    save();
}
