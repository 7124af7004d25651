// The coordinator's exports of one document, and the product and partner lists to and from JSON files.
#include "app/Interface.h"
#include "app/Prompts.h"
#include "engine/GameNightController.h"
#include "engine/LotoError.h"
#include "model/Clock.h"
#include "model/GameNight.h"
#include "model/ObjectContext.h"
#include "model/ProductTransfer.h"
#include "model/SponsorError.h"
#include "model/SponsorTransfer.h"
#include "model/Sponsors.h"
#include "model/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

namespace
{
// One remembered folder for both lists, products and partners, in both directions, import and
// export.
const QString jsonFolderKey = QStringLiteral("lastJSONFolderPath");
// Also the filter for a single exported document that is not a PDF.
const QString jsonFilter = QStringLiteral("JSON (*.json)");
// Shown both when the file cannot be opened and when its content cannot be decoded.
const QString notAProductList =
    QStringLiteral("Import impossible : ce fichier n’est pas une liste de produits valide.");
const QString notAPartnerList =
    QStringLiteral("Import impossible : ce fichier n’est pas une liste de sponsors exportée depuis l’app.");

// "1 produit importé.", "2 produits importés."
QString countText(qint64 count, const QString& noun, const QString& participle)
{
    // French takes the plural from two upward, so zero stays singular: a count of 0 with "produit"
    // and "effacé" gives "0 produit effacé."
    const QString plural = count >= 2 ? QStringLiteral("s") : QString();
    return QString::number(count) + u' ' + noun + plural + u' ' + participle + plural + u'.';
}

// The loto again by its identity: a panel answers later, and the loto may be gone by then.
GameNight* findNight(ObjectContext& context, const QUuid& id)
{
    // Looks the loto up by identity and gives null when it no longer exists, which callers must
    // check before using it.
    const std::vector<GameNight*> found = context.fetch<GameNight>([&id](const GameNight& n) { return n.id() == id; });
    return found.empty() ? nullptr : found.front();
}

// Empty only when the file cannot be opened. A file of zero bytes gives an empty array, which goes
// on to the decoder like other content.
std::optional<QByteArray> readWholeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.readAll();
}
} // namespace

// Asks for a path, then writes one document there. The work happens in the panel's answer, so this
// method returns without saying whether a file was written.
void Interface::exportDocument(GameNight& night, ExportKind kind)
{
    FilePanel panel;
    panel.mode = FilePanel::Mode::saveFile;
    panel.proposedName = DocumentsFolder::documentFileName(night, kind);
    panel.nameFilter = isPdfKind(kind) ? QStringLiteral("PDF (*.pdf)") : jsonFilter;
    panel.message = savePanelMessage(kind);
    m_prompts.choosePath(
        panel, [coordinator = QPointer<Interface>(this), id = night.id(), kind](const std::optional<QString>& path) {
            // A coordinator that is gone, a cancelled panel and a deleted loto all end as a null
            // target. The coordinator is tested first because the lookup goes through it.
            GameNight* target = coordinator && path ? findNight(coordinator->m_ctl.context(), id) : nullptr;
            if (!target) {
                return;
            }
            Interface& ui = *coordinator;
            try {
                // The document is made now, not when the panel opened, so changes made to the loto
                // in between are in it.
                DocumentSaving::writeDocument(*path, ui.documentData(*target, kind));
            } catch (const std::exception& error) {
                ui.setErrorMessage(QStringLiteral("Échec de l’export : ") + userMessage(error));
                return;
            }
            const QString fileName = QFileInfo(*path).fileName();
            // Comes after the write, so a failed export is not recorded as printed.
            ui.recordPrintedExport(kind, *target);
            // The log call names no loto, so an export from a loto that is not the open one must
            // not reach it. The user is notified in both cases.
            if (ui.isOpenNight(*target)) {
                ui.m_ctl.appendLog(LogEventKind::exportDone,
                                   QStringLiteral("Export ") + exportLabel(kind) + QStringLiteral(" : ") + fileName);
                ui.m_ctl.save();
            }
            ui.notify(QStringLiteral("Export enregistré : ") + fileName);
        });
}

QString Interface::jsonPanelFolder() const
{
    // The order is the folder last used for a JSON file, then the chosen documents root, then the
    // home Documents folder, and at last an empty string.
    const QString remembered = m_defaults.textValue(jsonFolderKey);
    if (!remembered.isEmpty()) {
        return remembered;
    }
    return m_documentsFolder.chosenRoot().value_or(DocumentsFolder::homeDocumentsFolder().value_or(QString()));
}

void Interface::rememberJsonFolder(const QString& file)
{
    // Keeps the folder without the file name: "/a/b/liste.json" is remembered as "/a/b".
    m_defaults.setValue(jsonFolderKey, QFileInfo(file).absolutePath());
}

// The callback may be empty. When given, it receives true only if the file was written;
// clearProductsAfterExport deletes the list on the strength of that answer.
void Interface::exportProducts(GameNight& night, std::function<void(bool written)> done)
{
    FilePanel panel;
    panel.mode = FilePanel::Mode::saveFile;
    panel.proposedName = DocumentsFolder::listFileName(QStringLiteral("Produits"), night);
    panel.nameFilter = jsonFilter;
    panel.message = QStringLiteral("Enregistrer la liste des produits reçus (libellé, quantité, prix, donateur)");
    panel.startFolder = jsonPanelFolder();
    m_prompts.choosePath(panel,
                         [coordinator = QPointer<Interface>(this), id = night.id(), done = std::move(done)](
                             const std::optional<QString>& path) {
                             GameNight* target =
                                 coordinator && path ? findNight(coordinator->m_ctl.context(), id) : nullptr;
                             if (!target) {
                                 // A cancelled panel or a vanished loto must still answer, with
                                 // false, so that the caller knows no file exists.
                                 if (done) {
                                     done(false);
                                 }
                                 return;
                             }
                             // Remembered before the write, so the next panel opens in this folder
                             // even if the write fails.
                             coordinator->rememberJsonFolder(*path);
                             coordinator->writeProducts(*target, *path, done);
                         });
}

void Interface::writeProducts(GameNight& night, const QString& path, const std::function<void(bool)>& done)
{
    bool written = false;
    try {
        DocumentSaving::writeDocument(path, ProductTransfer::exportFile(night.sortedProducts()));
        notify(QStringLiteral("Produits exportés : ") + QFileInfo(path).fileName());
        // Reached only when the write has not thrown, so the flag cannot be true for a failed
        // export.
        written = true;
    } catch (const std::exception& error) {
        setErrorMessage(QStringLiteral("Échec de l’export des produits : ") + userMessage(error));
    }
    // Called outside the try, so an error raised by the callback is not reported as a failed
    // export.
    if (done) {
        done(written);
    }
}

void Interface::confirmClearProducts(GameNight& night)
{
    const qint64 count = static_cast<qint64>(night.products().size());
    // With no products there is nothing to ask.
    if (count == 0) {
        return;
    }
    Alert alert;
    alert.message = QStringLiteral("Effacer les ") + QString::number(count) +
                    (count == 1 ? QStringLiteral(" produit") : QStringLiteral(" produits")) +
                    QStringLiteral(" de la liste ?");
    alert.informativeText = QStringLiteral(
        "Ils sont aussi retirés des lots. Vous pouvez d’abord les exporter en JSON pour les réimporter plus tard.");
    alert.buttons = {
        QStringLiteral("Exporter puis effacer…"), QStringLiteral("Effacer sans exporter"), QStringLiteral("Annuler")};
    // These numbers are positions in the button list above: 0 exports then clears, 1 clears at
    // once, 2 cancels. The answer below tests the same numbers, so a change of order must be made
    // in all three places.
    alert.defaultButton = 0;
    alert.destructiveButton = 1;
    m_prompts.ask(alert, [coordinator = QPointer<Interface>(this), id = night.id()](int chosen) {
        // The question is answered later, so the loto is looked up again. If it is gone, nothing
        // is cleared.
        GameNight* target = coordinator ? findNight(coordinator->m_ctl.context(), id) : nullptr;
        if (!target) {
            return;
        }
        if (chosen == 0) {
            coordinator->clearProductsAfterExport(*target);
        } else if (chosen == 1) {
            coordinator->clearProducts();
        }
    });
}

// Chains the clearing to the export's callback, which runs after the file is written. Clearing
// straight after this call would not wait for the panel.
void Interface::clearProductsAfterExport(GameNight& night)
{
    exportProducts(night, [coordinator = QPointer<Interface>(this)](bool written) {
        // A cancelled or failed export keeps the list.
        if (coordinator && written) {
            coordinator->clearProducts();
        }
    });
}

void Interface::clearProducts()
{
    perform([this] {
        // The number announced is the one the engine returns, not the count shown in the question.
        const qint64 cleared = m_ctl.clearProductList();
        notify(countText(cleared, QStringLiteral("produit"), QStringLiteral("effacé")));
    });
}

void Interface::importProducts()
{
    FilePanel panel;
    panel.mode = FilePanel::Mode::openFile;
    panel.nameFilter = jsonFilter;
    panel.message =
        QStringLiteral("Choisissez une liste de produits (JSON exporté depuis «\u00A0Produits reçus\u00A0»). Les "
                       "produits sont ajoutés à ceux déjà saisis.");
    panel.button = QStringLiteral("Importer");
    panel.startFolder = jsonPanelFolder();
    m_prompts.choosePath(panel, [coordinator = QPointer<Interface>(this)](const std::optional<QString>& path) {
        if (!coordinator || !path) {
            return;
        }
        Interface& ui = *coordinator;
        // The folder is kept even if the file turns out not to be a product list.
        ui.rememberJsonFolder(*path);
        try {
            const std::optional<QByteArray> bytes = readWholeFile(*path);
            if (!bytes) {
                ui.setErrorMessage(notAProductList);
                return;
            }
            // The whole file is decoded before the engine is called, so a file that fails to
            // decode adds no product.
            const qint64 added = ui.m_ctl.importProducts(ProductTransfer::decode(*bytes));
            ui.notify(added > 0 ? countText(added, QStringLiteral("produit"), QStringLiteral("importé"))
                                : QStringLiteral("Aucun produit dans ce fichier."));
        } catch (const LotoError& error) {
            // The engine's refusal has its own message for the user. This handler must stay before
            // the general one, since handlers are tried in order.
            ui.setErrorMessage(error.message());
        } catch (const std::exception&) {
            // Other failures, such as a decoding error, get the fixed message instead of their
            // technical text.
            ui.setErrorMessage(notAProductList);
        }
    });
}

// Unlike the other exports here, the content is built before the panel opens. A failure shows up
// before the user is asked for a place.
void Interface::exportPartners(GameNight& night)
{
    QByteArray bytes;
    try {
        const Sponsors partnerFiles(m_ctl.dataLocation(), m_ctl.context().clock());
        // Sponsors are loaded by the loto's identity, and the loto itself and the data location go
        // into the export with them.
        bytes = SponsorTransfer::exportFile(partnerFiles.load(night.id()), night, m_ctl.dataLocation());
    } catch (const std::exception& error) {
        setErrorMessage(QStringLiteral("Échec de l’export des sponsors : ") + userMessage(error));
        return;
    }
    FilePanel panel;
    panel.mode = FilePanel::Mode::saveFile;
    panel.proposedName = DocumentsFolder::listFileName(QStringLiteral("Partenaires"), night);
    panel.nameFilter = jsonFilter;
    panel.message = QStringLiteral("Enregistrer les sponsors (nom, logo, produits offerts)");
    panel.startFolder = jsonPanelFolder();
    // The answer holds the finished bytes, not the loto, so no lookup is needed. Changes made
    // while the panel is open are not in the file.
    m_prompts.choosePath(panel, [coordinator = QPointer<Interface>(this), bytes](const std::optional<QString>& path) {
        if (!coordinator || !path) {
            return;
        }
        coordinator->rememberJsonFolder(*path);
        try {
            DocumentSaving::writeDocument(*path, bytes);
            coordinator->notify(QStringLiteral("Sponsors exportés : ") + QFileInfo(*path).fileName());
        } catch (const std::exception& error) {
            coordinator->setErrorMessage(QStringLiteral("Échec de l’export des sponsors : ") + userMessage(error));
        }
    });
}

// The role is optional and is handed on as received; this method does not interpret it.
void Interface::importPartners(std::optional<Sponsor::Role> role)
{
    FilePanel panel;
    panel.mode = FilePanel::Mode::openFile;
    panel.nameFilter = jsonFilter;
    panel.message = QStringLiteral("Choisissez une liste de sponsors (JSON exporté depuis «\u00A0Sponsors\u00A0»). Ils "
                                   "sont ajoutés à ceux déjà là.");
    panel.button = QStringLiteral("Importer");
    panel.startFolder = jsonPanelFolder();
    m_prompts.choosePath(panel, [coordinator = QPointer<Interface>(this), role](const std::optional<QString>& path) {
        if (!coordinator || !path) {
            return;
        }
        coordinator->rememberJsonFolder(*path);
        const std::optional<QByteArray> bytes = readWholeFile(*path);
        if (!bytes) {
            coordinator->setErrorMessage(notAPartnerList);
            return;
        }
        // Decoding and its error messages are in importPartnersData, which needs only the bytes
        // and no panel.
        coordinator->importPartnersData(*bytes, role);
    });
}

void Interface::importPartnersData(const QByteArray& bytes, std::optional<Sponsor::Role> role)
{
    try {
        // The file is decoded in full before the engine sees it, as for the products.
        const qint64 added = m_ctl.importPartners(SponsorTransfer::importFile(bytes), role);
        notify(added > 0 ? countText(added, QStringLiteral("sponsor"), QStringLiteral("importé"))
                         : QStringLiteral("Aucun nouveau sponsor dans ce fichier."));
    } catch (const LotoError& error) {
        setErrorMessage(error.message());
    } catch (const SponsorError& error) {
        // A sponsor error also brings its own message. Below it, the remaining exceptions share
        // the general one.
        setErrorMessage(error.message());
    } catch (const std::exception&) {
        setErrorMessage(notAPartnerList);
    }
}
