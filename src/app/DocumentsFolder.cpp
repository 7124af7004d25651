/*
 * Works out where a loto's documents lie and what they are called. The root is read afresh from
 * the settings and the disk at each call, with the chosen folder first and the default one behind
 * it, so a change of either shows at once. The names are computed from the loto's title and date,
 * with nothing remembered between calls. `childPath` then joins a name to a folder and refuses one
 * that would land elsewhere.
 */
#include "app/DocumentsFolder.h"

#include "app/DocumentFileError.h"
#include "model/FileName.h"
#include "model/GameNight.h"
#include "model/LotoFolderName.h"
#include "model/Text.h"
#include "model/UserDefaults.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace
{
// `choose` writes under this key and `chosenRoot` reads it back; with another key, choices already
// stored would no longer be found.
const QString rootKey = QStringLiteral("printablesFolderPath");
// `rootLabel` spells this name out again in its own text, so the two must change together.
const QString defaultRootName = QStringLiteral("Lotos_Ludora");

constexpr qsizetype maxPartnerNameBytes = 80;

bool isFolder(const QString& path)
{
    // False for a missing path as well as for a plain file; a link to a folder counts as a folder.
    return QFileInfo(path).isDir();
}
} // namespace

DocumentsFolder::DocumentsFolder(UserDefaults& defaults)
    : m_defaults(defaults)
{}

std::optional<QString> DocumentsFolder::homeDocumentsFolder()
{
    // May name a folder that does not exist yet; it is empty when the platform cannot tell the
    // place.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty()) {
        return std::nullopt;
    }
    return documents;
}

std::optional<QString> DocumentsFolder::chosenRoot() const
{
    const QString path = m_defaults.textValue(rootKey);
    // A choice that is no longer a folder is passed over but not erased, so a drive that is
    // plugged in again brings it back.
    if (path.isEmpty() || !isFolder(path)) {
        return std::nullopt;
    }
    return path;
}

std::optional<QString> DocumentsFolder::root() const
{
    if (std::optional<QString> chosen = chosenRoot()) {
        return chosen;
    }
    if (std::optional<QString> documents = homeDocumentsFolder()) {
        return QDir(*documents).filePath(defaultRootName);
    }
    return std::nullopt;
}

QString DocumentsFolder::rootLabel() const
{
    const std::optional<QString> chosen = chosenRoot();
    if (!chosen) {
        return QStringLiteral("~/Documents › Lotos_Ludora");
    }
    QString path = QDir::cleanPath(*chosen);
    const QString home = QDir::cleanPath(QDir::homePath());
    // The added "/" keeps "/home/user2" from passing for something inside "/home/user".
    if (path == home || path.startsWith(home + u'/')) {
        path = u'~' + path.mid(home.size());
    }
    // With the home "/home/u", "/home/u/Docs/Lotos" is "~/Docs/Lotos" by now; it is joined as "~ ›
    // Docs › Lotos", and the last replacement makes it "~/Docs › Lotos". Outside the home,
    // "/media/usb" loses its leading slash and reads "media › usb".
    const QStringList pieces = path.split(u'/', Qt::SkipEmptyParts);
    return pieces.join(QStringLiteral(" › ")).replace(QStringLiteral("~ › "), QStringLiteral("~/"));
}

bool DocumentsFolder::choose(const QString& folder)
{
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir() || !info.isWritable()) {
        return false;
    }
    // Stored as an absolute path, so that it does not depend on the working directory of a later
    // run.
    m_defaults.setValue(rootKey, info.absoluteFilePath());
    return true;
}

void DocumentsFolder::createDefaultRoot() const
{
    if (chosenRoot()) {
        return;
    }
    // With no usable choice, `root` can only give the default folder or none here.
    if (const std::optional<QString> folder = root()) {
        QDir().mkpath(*folder);
    }
}

std::optional<LotoFolder> DocumentsFolder::existingLotoFolder(const GameNight& night) const
{
    std::vector<QString> roots;
    if (const std::optional<QString> documentsRoot = root()) {
        roots.push_back(*documentsRoot);
    }
    if (const std::optional<QString> documents = homeDocumentsFolder()) {
        roots.push_back(*documents);
    }
    const QString names[] = {lotoFolderName(night), legacyLotoFolderName(night)};
    // The root weighs more than the name: with a root R and Documents D, the order is R/current,
    // R/older, D/current, D/older, and the first folder found wins.
    for (const QString& candidateRoot : roots) {
        for (const QString& name : names) {
            const QString folder = QDir(candidateRoot).filePath(name);
            if (isFolder(folder)) {
                return LotoFolder{candidateRoot, folder};
            }
        }
    }
    return std::nullopt;
}

QString DocumentsFolder::legacyLotoFolderName(const GameNight& night)
{
    // The "::" is needed: inside the class the plain name finds this method, which does not take a
    // title and a date.
    return ::legacyLotoFolderName(night.title(), night.date());
}

QString DocumentsFolder::lotoFolderName(const GameNight& night)
{
    return ::lotoFolderName(night.title(), night.date());
}

QString DocumentsFolder::documentFileName(const GameNight& night, ExportKind kind)
{
    const QString day = QStringLiteral(" - ") + lotoDayPart(night.date());
    // The summary is the one kind without the "Loto - " prefix. In both forms the fixed text is
    // handed over with the title, so that the title can be fitted to the room left.
    if (kind == ExportKind::summary) {
        const QString ending = day + fileNameEnding(kind);
        return fittedNamePart(night.title(), false, ending) + ending;
    }
    const QString prefix = QStringLiteral("Loto - ");
    const QString ending = day + fileNameEnding(kind);
    return prefix + fittedNamePart(night.title(), false, prefix + ending) + ending;
}

QString DocumentsFolder::attestationFileName(const QString& partnerName, const GameNight& night)
{
    const QString prefix = QStringLiteral("Attestation - ");
    // Spaces and tabs only: a line break at an end stays (and becomes a blank below).
    const QString name = trimSpacesAndTabs(partnerName);
    // The partner's name keeps a fair share, and the loto's folder name takes what is left (all of it but for a
    // title of hundreds of characters).
    const QString partner = cleanedNamePart(name, true, maxPartnerNameBytes);
    // Everything in the final name except the loto's folder name, so it must follow any change to
    // the text assembled below.
    const QString fixed = prefix + partner + QStringLiteral(" - .pdf");
    return prefix + partner + QStringLiteral(" - ") + fittedNamePart(lotoFolderName(night), true, fixed) +
           QStringLiteral(".pdf");
}

QString DocumentsFolder::listFileName(const QString& prefix, const GameNight& night)
{
    const QString start = prefix + QStringLiteral(" - ");
    const QString ending = QStringLiteral(".json");
    return start + fittedNamePart(night.title(), false, start + ending) + ending;
}

QString DocumentsFolder::childPath(const QString& folder, const QString& name)
{
    // Cleaning resolves ".." before the parent is compared: in "/a/b", the name ".." becomes "/a",
    // whose parent is "/" and not "/a/b", so it is refused.
    const QString path = QDir::cleanPath(QDir(folder).filePath(name));
    if (!isBareFileName(name) || QFileInfo(path).dir().absolutePath() != QDir(folder).absolutePath()) {
        throw DocumentFileError(DocumentFileError::fileNotWritten, name);
    }
    return path;
}
