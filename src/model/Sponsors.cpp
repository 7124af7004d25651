/*
 * Keeps each loto's partners on disk as a JSON list beside their PNG logos, and reconciles the two
 * whenever the list is read. Loading decodes the list, takes one listing of the folder, adds a
 * partner for each unclaimed PNG and then drops logo names it cannot use; these repairs reach the
 * disk only when a caller saves the result. Saving moves an undecodable list aside before writing
 * the new one. A logo is written to the folder first, and its returned name is tied to a partner
 * only by a later save.
 */
#include "model/Sponsors.h"

#include "model/Clock.h"
#include "model/FileWriteError.h"
#include "model/FolderFile.h"
#include "model/LogoImageCache.h"
#include "model/LogoThumbnail.h"
#include "model/SponsorError.h"
#include "model/SponsorListCodec.h"
#include "model/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace
{
const QString listFileName = QStringLiteral("sponsors.json");

// Gives no value both when the file cannot be opened and when its text is refused; loading treats
// either as an empty list, while saving first checks that the file exists.
std::optional<std::vector<Sponsor>> readList(const QString& path, const QUuid& nightId)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return decodeSponsorList(file.readAll(), nightId);
}

QStringList fileNames(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

void adoptOrphanLogos(std::vector<Sponsor>& sponsors, const QStringList& files, const QUuid& nightId)
{
    QSet<QString> named;
    for (const Sponsor& sponsor : sponsors) {
        if (sponsor.logo) {
            named.insert(*sponsor.logo);
        }
    }
    QStringList orphans;
    for (const QString& file : files) {
        // The match is case-sensitive, so a file ending in ".PNG" is not adopted.
        if (file.endsWith(QStringLiteral(".png")) && !named.contains(file)) {
            orphans.append(file);
        }
    }
    // Logo names begin with their time of making, so this is the order in which they were made.
    std::sort(
        orphans.begin(), orphans.end(), [](const QString& a, const QString& b) { return compareCodePoints(a, b) < 0; });
    for (const QString& orphan : orphans) {
        Sponsor sponsor;
        sponsor.id = stableSponsorIdOfLogo(nightId, orphan);
        sponsor.logo = orphan;
        sponsors.push_back(sponsor);
    }
}

// Only names found in the folder's listing survive, so a stored name that is a path is never used; nor is a
// name of the list's own files.
void clearMissingLogos(std::vector<Sponsor>& sponsors, const QStringList& files)
{
    const QSet<QString> present(files.begin(), files.end());
    for (Sponsor& sponsor : sponsors) {
        if (sponsor.logo && (!present.contains(*sponsor.logo) || !isPartnerLogoName(*sponsor.logo))) {
            sponsor.logo.reset();
        }
    }
}

// For a base "sponsors.json.unreadable" that is taken, tries "sponsors.json.unreadable-2", then
// "-3" and so on, so earlier copies stay.
QString unusedPath(const QString& base)
{
    QString path = base;
    for (int n = 2; QFileInfo::exists(path); ++n) {
        path = base + u'-' + QString::number(n);
    }
    return path;
}

// A list that cannot be read may still hold partners worth recovering by hand: move it out of the way.
void keepAsideIfUnreadable(const QString& listPath, const QUuid& nightId)
{
    if (!QFileInfo::exists(listPath) || readList(listPath, nightId)) {
        return;
    }
    const QString aside = unusedPath(listPath + QStringLiteral(".unreadable"));
    // Throwing here ends the save before anything is written, so the unreadable list stays in
    // place.
    if (!QFile::rename(listPath, aside)) {
        throw FileWriteError(
            aside, QStringLiteral("the unreadable partner list could not be kept aside"), QFileDevice::RenameError);
    }
}
} // namespace

// The location is copied but the clock is held by reference, so the clock must outlive this
// object.
Sponsors::Sponsors(const DataLocation& location, Clock& clock)
    : m_location(location)
    , m_clock(clock)
{}

QString Sponsors::folderURL(const QUuid& nightId) const
{
    return m_location.sponsorsFolder(nightId);
}

std::vector<Sponsor> Sponsors::load(const QUuid& nightId) const
{
    std::vector<Sponsor> sponsors = readList(listFile(nightId), nightId).value_or(std::vector<Sponsor>());
    const QStringList files = fileNames(folderURL(nightId));
    // Adoption comes first, while the list still names its files: a PNG whose name is cleared
    // below would otherwise count as unclaimed and gain a second partner.
    adoptOrphanLogos(sponsors, files, nightId);
    clearMissingLogos(sponsors, files);
    return sponsors;
}

void Sponsors::save(const std::vector<Sponsor>& sponsors, const QUuid& nightId) const
{
    const QString path = listFile(nightId);
    // A link in place of the list goes first: what it points to is neither kept aside nor written.
    if (QFileInfo(path).isSymLink()) {
        QFile::remove(path);
    }
    keepAsideIfUnreadable(path, nightId);
    const QByteArray bytes = encodeSponsorList(sponsors);
    // A short write returns false, so it is not taken for success.
    writeFolderFile(path, [&](QIODevice& file) { return file.write(bytes) == bytes.size(); });
}

QString Sponsors::importLogo(const QByteArray& bytes, const QUuid& nightId) const
{
    // Decoded before the folder is touched, so refused bytes leave no file behind.
    const std::optional<QImage> thumbnail = LogoThumbnail::make(bytes);
    if (!thumbnail) {
        throw SponsorError(SponsorError::notAnImage);
    }
    const QString folder = folderURL(nightId);
    QString name = newLogoName();
    while (isFolderPathTaken(folder + u'/' + name)) {
        name = newLogoName();
    }
    try {
        writeFolderFile(folder + u'/' + name, [&](QIODevice& file) { return thumbnail->save(&file, "PNG"); });
    } catch (const FileWriteError&) {
        // A failed write gives the same error as bytes that are no image, so callers cannot tell
        // the two apart.
        throw SponsorError(SponsorError::notAnImage);
    }
    return name;
}

void Sponsors::deleteLogo(const QString& logoName, const QUuid& nightId) const
{
    if (!isPartnerLogoName(logoName)) {
        return;
    }
    const QString path = folderURL(nightId) + u'/' + logoName;
    QFile::remove(path);
    // The cache goes by the full path, so it must be built here just as for logoImage.
    LogoImageCache::remove(path);
}

std::optional<QImage> Sponsors::logoImage(const QString& path)
{
    return LogoImageCache::image(path);
}

void Sponsors::copyFolder(const QUuid& sourceNightId, const QUuid& targetNightId) const
{
    const QString source = folderURL(sourceNightId);
    const QString target = folderURL(targetNightId);
    // The list file is copied along with the logos, whose names stay the same, so its references
    // still hold.
    for (const QString& file : fileNames(source)) {
        QFile::copy(source + u'/' + file, target + u'/' + file);
    }
}

QString Sponsors::listFile(const QUuid& nightId) const
{
    return folderURL(nightId) + u'/' + listFileName;
}

// Milliseconds since 1970, then the start of a new UUID: names are never reused.
QString Sponsors::newLogoName() const
{
    // At 1700000000000 ms the name is "1700000000000-", six characters and ".png". Present-day
    // times all have 13 digits, which is why sorting names as text also sorts them by time.
    return QString::number(m_clock.now().toMSecsSinceEpoch()) + u'-' + uuidText(QUuid::createUuid()).left(6) +
           QStringLiteral(".png");
}
