/*
 * Turns a loto into document bytes and puts them into its folder. `saveDocuments` finds the root,
 * creates the folder, then makes and writes the kinds one after the other through `documentData`
 * and `writeDocument`, so one document's bytes are on disk before the next is made.
 * `attestationFiles` works the other way round: it makes its PDFs in memory and returns them as
 * `ExtraFile`, the form that `saveDocuments` takes as extras. Failures travel as exceptions, and
 * the journal entry comes last, so an exception on the way skips it.
 */
#include "app/DocumentSaving.h"

#include "app/DocumentFileError.h"
#include "app/DocumentsFolder.h"
#include "documents/Attestation.h"
#include "documents/JournalDocument.h"
#include "documents/LabelDocument.h"
#include "documents/LotoJsonExport.h"
#include "documents/PlayerCode.h"
#include "documents/ProgramSheetDocument.h"
#include "documents/RecapDocument.h"
#include "documents/SponsorAttestations.h"
#include "documents/VoucherDocument.h"
#include "engine/GameNightController.h"
#include "model/Clock.h"
#include "model/FileWriteError.h"
#include "model/FolderFile.h"
#include "model/GameNight.h"
#include "model/ObjectContext.h"
#include "model/Sponsors.h"
#include "model/UserDefaults.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <set>

namespace
{
// "Attestation - X - folder.pdf" becomes "Attestation - X - folder (2).pdf" for the second of that name.
QString numbered(const QString& name, int number)
{
    // Cuts the last four characters without looking at them, so the name must end in ".pdf", as
    // those of `attestationFileName` do. With number 2, "A.pdf" (5 characters) keeps "A" and
    // becomes "A (2).pdf".
    const QString ending = QStringLiteral(".pdf");
    return name.left(name.size() - ending.size()) + QStringLiteral(" (") + QString::number(number) +
           QStringLiteral(")") + ending;
}
} // namespace

DocumentSaving::DocumentSaving(GameNightController& ctl, UserDefaults& defaults, const DocumentsFolder& folder)
    : m_ctl(ctl)
    , m_defaults(defaults)
    , m_folder(folder)
{}

QByteArray DocumentSaving::documentData(GameNight& night, ExportKind kind) const
{
    const Sponsors partnerFiles(m_ctl.dataLocation(), m_ctl.context().clock());
    const QDateTime now = m_ctl.context().clock().now();
    QByteArray bytes;
    switch (kind) {
    case ExportKind::summary:
        bytes = RecapDocument::pdf(night, partnerFiles.load(night.id()), now);
        break;
    case ExportKind::json:
        bytes = LotoJsonExport::json(night, m_ctl.dataLocation(), now);
        break;
    case ExportKind::log:
        bytes = JournalDocument::logText(night);
        break;
    case ExportKind::prizeVouchers:
        // Has to come before the vouchers are laid out, as their QR codes may need the code. The
        // callback gives the helper a way to save through the engine, so asking for vouchers can
        // change the loto even if no file is written afterwards.
        ensurePlayerCode(night, m_ctl.random(), [this] { m_ctl.save(); });
        bytes = VoucherDocument::vouchersPDF(
            night, partnerFiles, m_ctl.dataLocation(), QUrl(m_defaults.textValue(QStringLiteral("webServiceAddress"))));
        break;
    case ExportKind::labels:
        bytes = LabelDocument::labelsPDF(night, partnerFiles);
        break;
    case ExportKind::programSheet:
        bytes = ProgramSheetDocument::programSheetPDF(night);
        break;
    case ExportKind::sponsorAttestations: {
        const std::vector<Sponsor> partners = partnerFiles.load(night.id());
        // One PDF for all attested sponsors together; `attestationFiles` calls the same function
        // with one sponsor at a time.
        bytes = SponsorAttestations::pdf(
            night, Attestation::attestedSponsors(night, partners), partnerFiles, m_defaults.settings(), now);
        break;
    }
    }
    // Nothing to show counts as a failure, so no empty file reaches the folder. The switch has no
    // default: a kind without a case would leave `bytes` empty and end here too.
    if (bytes.isEmpty()) {
        throw DocumentFileError(DocumentFileError::documentNotMade, DocumentsFolder::documentFileName(night, kind));
    }
    return bytes;
}

std::vector<ExtraFile> DocumentSaving::attestationFiles(GameNight& night) const
{
    const Sponsors partnerFiles(m_ctl.dataLocation(), m_ctl.context().clock());
    const std::vector<Sponsor> partners = partnerFiles.load(night.id());
    // Read once before the loop, so that the attestations of one call share the same instant.
    const QDateTime now = m_ctl.context().clock().now();
    std::vector<ExtraFile> files;
    std::set<QString> taken;
    for (const Sponsor& sponsor : Attestation::attestedSponsors(night, partners)) {
        const QString base = DocumentsFolder::attestationFileName(sponsor.name, night);
        QString name = base;
        // Counts up from the untouched base until a name is free. Three sponsors that all give
        // "X.pdf" get "X.pdf", "X (2).pdf" and, since 2 is taken by then, "X (3).pdf". Building on
        // `base` rather than on `name` avoids "X (2) (3).pdf".
        for (int number = 2; taken.contains(name); ++number) {
            name = numbered(base, number);
        }
        taken.insert(name);
        QByteArray bytes = SponsorAttestations::pdf(night, {sponsor}, partnerFiles, m_defaults.settings(), now);
        if (bytes.isEmpty()) {
            throw DocumentFileError(DocumentFileError::documentNotMade, name);
        }
        files.push_back({name, std::move(bytes)});
    }
    return files;
}

SavedDocuments DocumentSaving::saveDocuments(const std::vector<ExportKind>& kinds,
                                             GameNight& night,
                                             const QString& what,
                                             const std::vector<ExtraFile>& extras) const
{
    // Settled before anything touches the disk: without a root, no folder is created.
    const std::optional<QString> root = m_folder.root();
    if (!root) {
        throw DocumentFileError(DocumentFileError::noDocumentsRoot);
    }
    SavedDocuments saved;
    saved.root = *root;
    const QString folderName = DocumentsFolder::lotoFolderName(night);
    saved.folder = DocumentsFolder::childPath(*root, folderName);
    const QString label = m_folder.rootLabel();
    // The label is cut at its first " ("; when there is none, `indexOf` gives -1 and `left(-1)`
    // returns the whole label. "~/Documents › Lotos_Ludora" then simply gets " › " and the folder
    // name behind it.
    saved.place = label.left(label.indexOf(QStringLiteral(" ("))) + QStringLiteral(" › ") + folderName;
    // `mkpath` also succeeds for a folder that already exists, so a second save reuses it.
    if (!QDir().mkpath(saved.folder) || !QFileInfo(saved.folder).isDir()) {
        throw DocumentFileError(DocumentFileError::folderNotCreated, folderName);
    }
    const auto write = [&saved](const QString& name, const QByteArray& bytes) {
        const QString path = DocumentsFolder::childPath(saved.folder, name);
        // Has to be asked before the write, after which the path would be taken in any case. Once
        // true, `replaced` stays true for the rest of the save.
        saved.replaced = saved.replaced || isFolderPathTaken(path);
        writeDocument(path, bytes);
        // Reached only when the write did not throw, so `files` lists what is really on disk.
        saved.files.append(name);
    };
    for (const ExportKind kind : kinds) {
        write(DocumentsFolder::documentFileName(night, kind), documentData(night, kind));
    }
    for (const ExtraFile& extra : extras) {
        write(extra.name, extra.bytes);
    }
    // Compares ids rather than addresses, so another object standing for the same loto still
    // counts as the open one.
    if (m_ctl.night() && m_ctl.night()->id() == night.id()) {
        m_ctl.appendLog(LogEventKind::exportDone,
                        what + QStringLiteral(" enregistrés (") + saved.place + QStringLiteral(")") +
                            (saved.replaced ? QStringLiteral(", versions précédentes remplacées") : QString()));
        m_ctl.save();
    }
    return saved;
}

void DocumentSaving::writeDocument(const QString& path, const QByteArray& bytes)
{
    try {
        // A short write counts as a failure: `write` returns the number of bytes taken, or -1, and
        // anything but the full size gives false.
        writeFolderFile(path, [&bytes](QIODevice& device) { return device.write(bytes) == bytes.size(); });
    } catch (const FileWriteError&) {
        // Callers thus have one error type to catch for files, and it carries the bare file name,
        // not the whole path.
        throw DocumentFileError(DocumentFileError::fileNotWritten, QFileInfo(path).fileName());
    }
}
