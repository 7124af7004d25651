/*
 * Checks the exports and imports that go through a file panel: documents, product lists and
 * partners. A test starts an action, looks at the panel or question it opened, answers it, and
 * then compares the file, the notice or error, the journal and the lists. Answering a panel with
 * no path means cancelling. The folder used by the JSON panels is remembered from one action to
 * the next, so the order of the steps within a test matters.
 */
#include "app/DocumentsFolder.h"
#include "documents/PrintRecords.h"
#include "engine/GameNightController.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/ObjectContext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "DocumentsFixture.h"
#include "PlayHelpers.h"

namespace
{
class InterfaceExportsTest : public DocumentsFixture
{
protected:
    // A loto still in preparation with two received products.
    GameNight* preparedNight()
    {
        GameNight* night = h.makeNight();
        // Product changes are refused once the preparation is locked, so the lock is taken off
        // before the list is filled.
        h.engine().setPreparationLocked(false);
        h.engine().setProductLabel(h.engine().addProduct(), QStringLiteral("Cidre"));
        h.engine().setProductLabel(h.engine().addProduct(), QStringLiteral("Panier garni"));
        return night;
    }

    // A failed ASSERT in here leaves this helper but not the test that called it. The file is
    // flushed and closed when it goes out of scope.
    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Apart from the documents folder, so a remembered folder can be told from the initial one.
    TempFolder exports;
};
} // namespace

TEST_F(InterfaceExportsTest, ADocumentGoesWhereThePanelSaysAndCountsAsPrinted)
{
    GameNight* night = startedNight();
    // Journal lines are counted from here, since starting the loto may already have written some.
    const qsizetype lines = journal(*night).size();

    ui().exportDocument(*night, ExportKind::prizeVouchers);
    ASSERT_TRUE(prompts.hasOpenPanel());
    // A copy, because later exports add to the list of panels and could move its elements.
    const FilePanel panel = prompts.panels.back();
    EXPECT_EQ(panel.mode, FilePanel::Mode::saveFile);
    EXPECT_EQ(panel.proposedName, QStringLiteral("Loto - Loto de Noël - 2024-12-14 - bons de lot.pdf"));
    EXPECT_EQ(panel.nameFilter, QStringLiteral("PDF (*.pdf)"));
    EXPECT_EQ(panel.message, QStringLiteral("Enregistrer les bons de lot à imprimer (3 par feuille A4)"));
    EXPECT_TRUE(panel.startFolder.isEmpty());
    // Cancelled: the journal must not grow.
    prompts.pick(std::nullopt);
    EXPECT_EQ(journal(*night).size(), lines);

    ui().exportDocument(*night, ExportKind::prizeVouchers);
    // A successful export leaves four traces, checked in turn: the file, the print record, the
    // journal line and the notice.
    prompts.pick(exports.filePath(QStringLiteral("bons.pdf")));
    EXPECT_TRUE(readFile(exports.filePath(QStringLiteral("bons.pdf"))).startsWith("%PDF"));
    EXPECT_TRUE(PrintRecords::isPrinted(ExportKind::prizeVouchers, *night, settings.settings()));
    EXPECT_EQ(journal(*night).back(), QStringLiteral("Export bons de lot PDF : bons.pdf"));
    EXPECT_EQ(ui().information(), QStringLiteral("Export enregistré : bons.pdf"));

    // A folder that does not exist: the error box, no record, no line.
    ui().exportDocument(*night, ExportKind::labels);
    prompts.pick(exports.filePath(QStringLiteral("absent/etiquettes.pdf")));
    EXPECT_EQ(ui().errorMessage(),
              QStringLiteral("Échec de l’export : le fichier «\u00A0etiquettes.pdf\u00A0» n’a pas pu être écrit."));
    EXPECT_FALSE(PrintRecords::isPrinted(ExportKind::labels, *night, settings.settings()));
    // Three exports were asked for, one cancelled, one written and one failed: one new line in
    // total.
    EXPECT_EQ(journal(*night).size(), lines + 1);
}

TEST_F(InterfaceExportsTest, ThePastLotosJsonAddsNoJournalLine)
{
    GameNight* past = startedNight();
    h.engine().closeNight();
    // A second loto is opened so that the export concerns one that is no longer current; the line
    // could wrongly go to either journal, and both are counted.
    GameNight* current = h.engine().createNight(QStringLiteral("Loto"), QString(), QDateTime::currentDateTime(), true);
    const qsizetype pastLines = journal(*past).size();
    const qsizetype currentLines = journal(*current).size();

    ui().exportDocument(*past, ExportKind::json);
    EXPECT_EQ(prompts.panels.back().nameFilter, QStringLiteral("JSON (*.json)"));
    prompts.pick(exports.filePath(QStringLiteral("noel.json")));
    EXPECT_TRUE(readFile(exports.filePath(QStringLiteral("noel.json"))).contains("\"Loto de Noël\""));
    EXPECT_EQ(journal(*past).size(), pastLines);
    EXPECT_EQ(journal(*current).size(), currentLines);
}

TEST_F(InterfaceExportsTest, ProductListsGoOutAndBackAndTheJsonPanelsRememberTheirFolder)
{
    GameNight* night = preparedNight();
    // The slash cannot stand in a file name: "Loto 1/2" is proposed as "Loto 1-2".
    night->setTitle(QStringLiteral("Loto 1/2"));
    ui().exportProducts(*night);
    FilePanel panel = prompts.panels.back();
    EXPECT_EQ(panel.proposedName, QStringLiteral("Produits - Loto 1-2.json"));
    // Nothing has been chosen yet, so the panel starts in the documents folder.
    EXPECT_EQ(panel.startFolder, documentsFolder());
    const QString file = exports.filePath(QStringLiteral("produits.json"));
    prompts.pick(file);
    EXPECT_EQ(ui().information(), QStringLiteral("Produits exportés : produits.json"));

    ui().importProducts();
    // The folder picked for the export is offered for the import: both directions share one
    // memory.
    EXPECT_EQ(prompts.panels.back().startFolder, exports.path());
    EXPECT_EQ(prompts.panels.back().button, QStringLiteral("Importer"));
    prompts.pick(file);
    EXPECT_EQ(ui().information(), QStringLiteral("2 produits importés."));
    // An import adds to the list without looking for duplicates: the two products there plus the
    // same two from the file make four.
    EXPECT_EQ(night->products().size(), 4u);

    // A file that is no product list still moves the remembered folder.
    TempFolder other;
    writeFile(other.filePath(QStringLiteral("liste.json")), "pas du JSON");
    ui().importProducts();
    prompts.pick(other.filePath(QStringLiteral("liste.json")));
    EXPECT_EQ(ui().errorMessage(),
              QStringLiteral("Import impossible : ce fichier n’est pas une liste de produits valide."));
    ui().importProducts();
    // The folder is remembered when the file is picked, before its content is judged.
    EXPECT_EQ(prompts.panels.back().startFolder, other.path());
    prompts.pick(std::nullopt);

    // Once the preparation is locked the engine refuses, with its own message.
    h.engine().setPreparationLocked(true);
    ui().importProducts();
    prompts.pick(file);
    EXPECT_EQ(ui().errorMessage(), LotoError(LotoError::lotoAlreadyStarted).message());
}

TEST_F(InterfaceExportsTest, ClearingAsksWithThreeButtonsAndAnExportCancelledKeepsTheList)
{
    GameNight* night = preparedNight();
    ui().confirmClearProducts(*night);
    ASSERT_EQ(prompts.asked.size(), 1u);
    const Alert alert = prompts.asked.back();
    EXPECT_EQ(alert.message, QStringLiteral("Effacer les 2 produits de la liste ?"));
    EXPECT_EQ(alert.buttons,
              (QStringList{QStringLiteral("Exporter puis effacer…"),
                           QStringLiteral("Effacer sans exporter"),
                           QStringLiteral("Annuler")}));
    // The default button is the one that exports first; the one that loses the list is marked as
    // destructive.
    EXPECT_EQ(alert.defaultButton, 0);
    EXPECT_EQ(alert.destructiveButton, 1);
    prompts.choose(QStringLiteral("Annuler"));
    EXPECT_EQ(night->products().size(), 2u);

    ui().confirmClearProducts(*night);
    prompts.choose(QStringLiteral("Exporter puis effacer…"));
    // The question was answered with a yes, but giving up the file must also give up the clearing.
    prompts.pick(std::nullopt);
    EXPECT_EQ(night->products().size(), 2u);

    ui().confirmClearProducts(*night);
    prompts.choose(QStringLiteral("Exporter puis effacer…"));
    // Clearing follows once the file is written, so the products exist on disk before they leave
    // the list.
    prompts.pick(exports.filePath(QStringLiteral("avant.json")));
    EXPECT_TRUE(night->products().empty());
    EXPECT_EQ(ui().information(), QStringLiteral("2 produits effacés."));
    EXPECT_TRUE(QFileInfo(exports.filePath(QStringLiteral("avant.json"))).isFile());

    // With a single product the question keeps its plural article, while the noun and the final
    // notice take the singular.
    h.engine().addProduct();
    ui().confirmClearProducts(*night);
    EXPECT_EQ(prompts.asked.back().message, QStringLiteral("Effacer les 1 produit de la liste ?"));
    prompts.choose(QStringLiteral("Effacer sans exporter"));
    EXPECT_EQ(ui().information(), QStringLiteral("1 produit effacé."));
    EXPECT_FALSE(prompts.hasOpenPanel());

    const std::size_t asked = prompts.asked.size();
    ui().confirmClearProducts(*night);
    // An empty list is not worth a question: the number asked stays the same.
    EXPECT_EQ(prompts.asked.size(), asked);
}

TEST_F(InterfaceExportsTest, PartnersImportedWithoutARoleKeepTheirOwn)
{
    GameNight* night = preparedNight();
    // Two partners with different roles: if the import gave one role to everybody, at least one
    // would come out wrong.
    h.engine().addSponsor(QStringLiteral("Garage Martin"), Sponsor::Role::sponsor, std::nullopt);
    h.engine().addSponsor(QStringLiteral("Fromagerie"), Sponsor::Role::donor, std::nullopt);
    ui().exportPartners(*night);
    EXPECT_EQ(prompts.panels.back().proposedName, QStringLiteral("Partenaires - Loto d’hiver.json"));
    const QString file = exports.filePath(QStringLiteral("partenaires.json"));
    prompts.pick(file);
    EXPECT_EQ(ui().information(), QStringLiteral("Sponsors exportés : partenaires.json"));

    // No role is imposed. The partners in the file are still in the list, so nothing is added and
    // the notice says so.
    ui().importPartners(std::nullopt);
    prompts.pick(file);
    EXPECT_EQ(ui().information(), QStringLiteral("Aucun nouveau sponsor dans ce fichier."));

    // With the list emptied, both partners are new again and their roles can only come from the
    // file.
    for (const Sponsor& sponsor : h.engine().sponsors()) {
        h.engine().removeSponsor(sponsor.id);
    }
    ui().importPartners(std::nullopt);
    prompts.pick(file);
    EXPECT_EQ(ui().information(), QStringLiteral("2 sponsors importés."));
    // Keyed by name, so the comparison does not depend on the order in which the engine lists
    // them.
    std::map<QString, Sponsor::Role> roles;
    for (const Sponsor& sponsor : h.engine().sponsors()) {
        roles[sponsor.name] = sponsor.role;
    }
    EXPECT_EQ(roles,
              (std::map<QString, Sponsor::Role>{{QStringLiteral("Fromagerie"), Sponsor::Role::donor},
                                                {QStringLiteral("Garage Martin"), Sponsor::Role::sponsor}}));

    const QString notJson = exports.filePath(QStringLiteral("texte.json"));
    writeFile(notJson, "ceci n’est pas du JSON");
    ui().importPartners(std::nullopt);
    prompts.pick(notJson);
    EXPECT_EQ(ui().errorMessage(),
              QStringLiteral("Import impossible : ce fichier n’est pas une liste de sponsors exportée depuis l’app."));
    // The next failure shows the same text; without this reset, the old message could pass for the
    // new one.
    ui().setErrorMessage(std::nullopt);
    ui().importPartners(std::nullopt);
    // A file that does not exist gets the same message as one with the wrong content.
    prompts.pick(exports.filePath(QStringLiteral("absent.json")));
    EXPECT_EQ(ui().errorMessage(),
              QStringLiteral("Import impossible : ce fichier n’est pas une liste de sponsors exportée depuis l’app."));
}
