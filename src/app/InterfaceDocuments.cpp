// The coordinator's documents folder and the saves into a loto's own folder.
#include "app/Interface.h"
#include "app/Prompts.h"
#include "app/StepLabels.h"
#include "documents/PrintRecords.h"
#include "engine/GameNightController.h"
#include "engine/Scheduler.h"
#include "model/Clock.h"
#include "model/GameNight.h"
#include "model/ObjectContext.h"
#include "model/Sponsors.h"
#include "model/UserDefaults.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace
{
// The sheet draws its saving line first.
constexpr qint64 printablesSaveDelayMs = 60;
} // namespace

// Empty when the loto has no folder yet. Callers rely on that: ensurePrintablesSaved then saves
// again, openLotoFolder tells the user, and folderToTrash has nothing to move.
std::optional<LotoFolder> Interface::existingLotoFolder(const GameNight& night) const
{
    return m_documentsFolder.existingLotoFolder(night);
}

void Interface::chooseDocumentsFolder()
{
    FilePanel panel;
    panel.mode = FilePanel::Mode::chooseFolder;
    // No iCloud Drive on this platform: the choice is the Documents folder or any other.
    panel.message = QStringLiteral("Choisissez où enregistrer les documents des lotos (Documents par défaut, ou un "
                                   "autre dossier) : un dossier par loto y sera créé, avec son titre et sa date.");
    panel.button = QStringLiteral("Choisir");
    // Starts at the root already chosen, else at the home Documents folder. With neither, the
    // panel gets an empty string.
    panel.startFolder =
        m_documentsFolder.chosenRoot().value_or(DocumentsFolder::homeDocumentsFolder().value_or(QString()));
    // The answer comes later, so the coordinator is held weakly and may be gone by then. An empty
    // path leaves the current folder as it is.
    m_prompts.choosePath(panel, [coordinator = QPointer<Interface>(this)](const std::optional<QString>& path) {
        if (coordinator && path) {
            coordinator->setDocumentsFolder(*path);
        }
    });
}

void Interface::setDocumentsFolder(const QString& folder)
{
    // A refused folder ends here with a message, and the printables revision does not move.
    if (!m_documentsFolder.choose(folder)) {
        setErrorMessage(QStringLiteral("Ce dossier ne peut pas être utilisé : choisissez-en un autre."));
        return;
    }
    // The check in ensurePrintablesSaved looks at files in the loto's folder, so its answer can
    // change with the root.
    raisePrintablesRevision();
}

void Interface::createDefaultDocumentsRoot()
{
    m_documentsFolder.createDefaultRoot();
}

void Interface::raisePrintablesRevision()
{
    // The count goes up before the signal, so a slot called directly by it reads the new value.
    ++m_printablesRevision;
    emit printablesRevisionChanged();
}

bool Interface::isOpenNight(const GameNight& night) const
{
    // Compares identities, not addresses. With no loto open the answer is false.
    return m_ctl.night() && m_ctl.night()->id() == night.id();
}

QByteArray Interface::documentData(GameNight& night, ExportKind kind)
{
    return m_documentSaving.documentData(night, kind);
}

// True means that nothing is left to report: the documents were saved, or there were none to
// write. False comes with an error message already set.
bool Interface::saveEndDocuments(GameNight& night)
{
    // Left or quit during the preparation or a rehearsal: nothing to write.
    if (!lotoStartDate(night) || night.imported()) {
        return true;
    }
    try {
        // Built inside the try, so a failure while making an attestation is reported like a failed
        // save and nothing is written by the call below.
        const std::vector<ExtraFile> attestations = m_documentSaving.attestationFiles(night);
        const QString what = QStringLiteral("Récapitulatif et journal") +
                             (attestations.empty() ? QString() : QStringLiteral(" et attestations des sponsors"));
        m_documentSaving.saveDocuments({ExportKind::summary, ExportKind::log}, night, what, attestations);
    } catch (const std::exception& error) {
        setErrorMessage(QStringLiteral("Échec de l’enregistrement : ") + userMessage(error));
        return false;
    }
    return true;
}

// Saves the whole set of printables, then records it as up to date. A failure in the save is not
// caught here: savePrintablesShortly turns it into an outcome, and ensurePrintablesSaved into
// false.
SavedDocuments Interface::savePrintables(GameNight& night)
{
    SavedDocuments saved =
        m_documentSaving.saveDocuments({printables.begin(), printables.end()},
                                       night,
                                       QStringLiteral("Bons de lot, étiquettes et feuille de l’animateur"),
                                       {});
    // Reached only once the save has returned, so a save that throws leaves the earlier records
    // alone. One fingerprint serves the whole set, since the files come from the same program.
    const QString program = PrintRecords::programFingerprint(night);
    for (const ExportKind kind : printables) {
        m_defaults.setValue(PrintRecords::printedKey(kind, night), program);
    }
    recordPreparation(night);
    raisePrintablesRevision();
    return saved;
}

// Runs savePrintables after a short wait and hands the result to the callback. With no loto open,
// nothing is started and the callback is never called.
void Interface::savePrintablesShortly(QObject& receiver, std::function<void(const PrintablesOutcome&)> done)
{
    const GameNight* night = m_ctl.night();
    if (!night) {
        return;
    }
    // Only the loto's identity crosses the wait: the sheet, and even the loto, may be gone by then.
    m_printablesSaveTask->start(
        printablesSaveDelayMs,
        [this, id = night->id(), reportTo = QPointer<QObject>(&receiver), done = std::move(done)] {
            GameNight* open = m_ctl.night();
            // If the loto was closed or another one opened during the wait, nothing is saved and
            // the callback stays silent.
            if (!open || open->id() != id) {
                return;
            }
            PrintablesOutcome outcome;
            try {
                outcome.saved = savePrintables(*open);
            } catch (const std::exception& error) {
                // A failure is passed on as text in the outcome, so the callback runs after a
                // failed save too.
                outcome.failure = userMessage(error);
            }
            // The save does not depend on the receiver. If that object is gone, the files are
            // still written and only the report is dropped.
            if (reportTo && done) {
                done(outcome);
            }
        });
}

// True when the printables are recorded as current and present on disk, or have just been saved.
// An imported loto gives false and nothing is written for it.
bool Interface::ensurePrintablesSaved(GameNight& night)
{
    if (night.imported()) {
        return false;
    }
    if (PrintRecords::outdatedPrintables(night, m_defaults.settings()).empty()) {
        // Recorded is not enough: the files themselves must still be in the loto's folder.
        if (const std::optional<LotoFolder> found = existingLotoFolder(night)) {
            const QDir folder(found->folder);
            // One missing file is enough to save the whole set again. A folder that bears a
            // document's name does not count as the file.
            const bool allThere = std::all_of(printables.begin(), printables.end(), [&](ExportKind kind) {
                return QFileInfo(folder.filePath(DocumentsFolder::documentFileName(night, kind))).isFile();
            });
            if (allThere) {
                return true;
            }
        }
    }
    try {
        savePrintables(night);
    } catch (const std::exception&) {
        // Play goes on: the play step offers the printables again.
        return false;
    }
    return true;
}

// Does for one exported document what savePrintables does for the set. Kinds outside the
// printables leave no record.
void Interface::recordPrintedExport(ExportKind kind, const GameNight& night)
{
    if (std::find(printables.begin(), printables.end(), kind) == printables.end()) {
        return;
    }
    m_defaults.setValue(PrintRecords::printedKey(kind, night), PrintRecords::programFingerprint(night));
    // This check reads the records, so the line above must come first. If one printable is still
    // outdated, the preparation is not recorded; exporting that last one empties the list and
    // records it.
    if (PrintRecords::outdatedPrintables(night, m_defaults.settings()).empty()) {
        recordPreparation(night);
    }
    raisePrintablesRevision();
}

// The preparation fingerprint covers the partners as well as the loto. They are kept apart from
// it, so they are loaded here by the loto's identity.
void Interface::recordPreparation(const GameNight& night)
{
    const Sponsors partnerFiles(m_ctl.dataLocation(), m_ctl.context().clock());
    m_defaults.setValue(PrintRecords::preparedKey(night),
                        PrintRecords::preparationFingerprint(night, partnerFiles.load(night.id())));
}
