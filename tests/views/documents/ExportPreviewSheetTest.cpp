/*
 * Puts ExportPreviewSheet through making its document, showing it as pages or text, printing,
 * saving and closing. Most tests get their sheet from preview(), which prepares the night on first
 * use, opens the sheet and waits until its document is made, so that what follows reads a settled
 * state. Prints go to the fixture's printer, whose job titles and output files are read back,
 * while printed() asks the settings whether the print was recorded for that night. The night and
 * the settings last for a whole test, so a record made from one sheet is still there when the next
 * is opened.
 */
#include "views/documents/ExportPreviewSheet.h"

#include "app/DocumentsFolder.h"
#include "documents/PrintRecords.h"
#include "engine/LotoError.h"
#include "support/PdfPages.h"
#include "views/documents/PdfPagesView.h"
#include "views/look/AdminButton.h"

#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "DocumentsViewFixture.h"

namespace
{

class ExportPreviewSheetTest : public DocumentsViewFixture
{
protected:
    // The sheet of one document of the prepared loto, once its document is made.
    ExportPreviewSheet& preview(ExportKind kind, std::function<QByteArray(GameNight&, ExportKind)> maker = {})
    {
        // Prepared once per test: a second call shows the same loto, so printed() keeps asking
        // about the night whose document was printed.
        if (!night) {
            night = preparedNight();
        }
        ExportPreviewServices services = previewServices();
        // Replaces the making of the document alone; the other services stay the fixture's.
        // Without a maker the sheet makes the real document.
        if (maker) {
            services.documentData = std::move(maker);
        }
        ExportPreviewSheet& sheet = showSheet<ExportPreviewSheet>([&](QDialog& dialog) {
            return new ExportPreviewSheet(services, ExportPreview{QUuid::createUuid(), night, kind}, dialog);
        });
        // An ASSERT_ macro returns without a value, which does not compile in a function that
        // returns a reference. A document that is not made in time is therefore reported here and
        // the test goes on.
        EXPECT_TRUE(waitUntilMade(sheet));
        return sheet;
    }
    template <typename T> T* find(ExportPreviewSheet& sheet, const char* name) const
    {
        // Null when no child of that type bears the name, which is how a test sees that a sheet
        // has no print button at all.
        return sheet.findChild<T*>(QString::fromLatin1(name));
    }
    AdminButton* printButton(ExportPreviewSheet& sheet) const { return find<AdminButton>(sheet, "printButton"); }
    bool printed(ExportKind kind) { return PrintRecords::isPrinted(kind, *night, settings.settings()); }

    // Null until preview() or the test sets it, and printed() dereferences it, so one of them
    // comes first.
    GameNight* night = nullptr;
};
} // namespace

TEST_F(ExportPreviewSheetTest, APdfShowsAProgressIndicatorThenItsPagesWithTheKindsHeader)
{
    // Opened without preview(), which would wait until the document is made and so miss the
    // preparing state checked below.
    night = preparedNight();
    ExportPreviewSheet& sheet = showSheet<ExportPreviewSheet>([&](QDialog& dialog) {
        return new ExportPreviewSheet(
            previewServices(), ExportPreview{QUuid::createUuid(), night, ExportKind::prizeVouchers}, dialog);
    });
    EXPECT_EQ(sheet.size(), QSize(900, 700));
    EXPECT_EQ(sheet.state(), ExportPreviewSheet::State::preparing);
    EXPECT_NE(find<QWidget>(sheet, "progressIndicator"), nullptr);
    EXPECT_FALSE(printButton(sheet)->isEnabled());

    EXPECT_TRUE(waitUntilMade(sheet));
    ASSERT_EQ(sheet.state(), ExportPreviewSheet::State::shown);
    EXPECT_EQ(find<QLabel>(sheet, "titleLabel")->text(), QStringLiteral("Bons de lot"));
    EXPECT_EQ(find<QLabel>(sheet, "subtitleLabel")->text(), QStringLiteral("Loto de Noël · PDF · 3 par feuille A4"));
    const PdfPagesView* pages = find<PdfPagesView>(sheet, "pdfPagesView");
    ASSERT_NE(pages, nullptr);
    // The sheet's own bytes are written to a file so that their pages can be counted apart from
    // the view.
    const QString made = output.filePath(QStringLiteral("vouchers.pdf"));
    DocumentSaving::writeDocument(made, *sheet.data());
    EXPECT_EQ(pages->pageCount(), pdfPages(made));
    // With a single page, a view that only showed the first one would pass the comparison above.
    EXPECT_GT(pages->pageCount(), 1);
    EXPECT_TRUE(printButton(sheet)->isEnabled());
    settle(600);
}

TEST_F(ExportPreviewSheetTest, TheJsonIsSelectableMonospacedTextWithoutPrinting)
{
    ExportPreviewSheet& real = preview(ExportKind::json);
    ASSERT_EQ(real.state(), ExportPreviewSheet::State::shown);
    // Text has no print button, where a PDF that failed keeps a disabled one.
    EXPECT_EQ(printButton(real), nullptr);
    const QPlainTextEdit* text = find<QPlainTextEdit>(real, "jsonText");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_TRUE(text->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
    EXPECT_TRUE(QFontInfo(text->font()).fixedPitch());
    EXPECT_TRUE(text->toPlainText().contains(QStringLiteral("Loto de Noël")));
    EXPECT_EQ(find<QLabel>(real, "subtitleLabel")->text(), QStringLiteral("Loto de Noël · JSON réimportable"));

    ExportPreviewSheet& broken = preview(ExportKind::json, [](GameNight&, ExportKind) {
        // The literal is cut after \xff because a hexadecimal escape takes in every hex digit that
        // follows: the "e" of "el" would become part of it.
        return QByteArray("{\"titre\": \"No\xff"
                          "el\"}");
    });
    // The byte 0xFF is never valid in UTF-8, so it turns into one replacement character and the
    // text around it is kept: the sheet shows damaged text rather than an error.
    EXPECT_EQ(find<QPlainTextEdit>(broken, "jsonText")->toPlainText(), QStringLiteral("{\"titre\": \"No\uFFFDel\"}"));
}

TEST_F(ExportPreviewSheetTest, ADocumentThatCannotBeMadeShowsWhyAndCannotBePrinted)
{
    struct Case
    {
        const char* name;
        std::function<QByteArray(GameNight&, ExportKind)> maker;
        QString message;
    };
    // The message names the file the document would be saved as, with no-break spaces inside the
    // guillemets; the comparison is exact, so plain spaces would fail it.
    const QString notMade = QStringLiteral("Impossible de préparer le document : le document «\u00A0Loto de Noël - "
                                           "2024-12-14 - récapitulatif.pdf\u00A0» n’a pas "
                                           "pu être fabriqué.");
    // The maker's own error is passed on behind the common opening words, while bytes that came
    // back but cannot be shown give notMade. The last case begins like a PDF, so looking at the
    // header would not be enough to refuse it. The first lambda states its return type because a
    // body that only throws would be deduced as void.
    const Case cases[] = {
        {"a failing maker",
         [](GameNight&, ExportKind) -> QByteArray { throw LotoError(LotoError::nightClosed); },
         QStringLiteral("Impossible de préparer le document : ") + LotoError(LotoError::nightClosed).message()},
        {"empty bytes", [](GameNight&, ExportKind) { return QByteArray(); }, notMade},
        {"bytes that are no PDF", [](GameNight&, ExportKind) { return QByteArray("%PDF-1.7 rien"); }, notMade},
    };
    for (const Case& c : cases) {
        ExportPreviewSheet& sheet = preview(ExportKind::summary, c.maker);
        EXPECT_EQ(sheet.state(), ExportPreviewSheet::State::failed) << c.name;
        EXPECT_EQ(sheet.errorMessage(), c.message) << c.name;
        EXPECT_EQ(find<QLabel>(sheet, "errorLabel")->text(), c.message) << c.name;
        EXPECT_FALSE(printButton(sheet)->isEnabled()) << c.name;
        // Saving stays on offer after a failed preview.
        EXPECT_TRUE(find<AdminButton>(sheet, "saveButton")->isEnabled()) << c.name;
        // A disabled button ignores click(), so no job may reach the printer. The list of titles
        // is shared by the cases, so it has to stay empty through all of them.
        printButton(sheet)->click();
        EXPECT_TRUE(printer.jobTitles.empty()) << c.name;
    }
}

TEST_F(ExportPreviewSheetTest, TheDocumentIsMadeOnceForTheWholeLifeOfTheSheet)
{
    int made = 0;
    // Counts the calls and passes them on to the real maker, so the sheet has a document that can
    // be printed.
    ExportPreviewSheet& sheet = preview(ExportKind::log, [this, &made](GameNight& n, ExportKind kind) {
        ++made;
        return ui().documentData(n, kind);
    });
    // Hiding, showing, a change of theme and a print are the moments when the document might be
    // made again; the count has to stay at 1 through all four.
    dialog->hide();
    dialog->show();
    look.themeChanged();
    ASSERT_TRUE(printAndWait(*printButton(sheet)));
    EXPECT_EQ(made, 1);
}

TEST_F(ExportPreviewSheetTest, AGoodPrintOfAPrintableRecordsItAndNamesTheJob)
{
    ExportPreviewSheet& hostSheet = preview(ExportKind::programSheet);
    // Watches from after the opening, so the single change counted below comes from the print.
    QSignalSpy revisions(&ui(), &Interface::printablesRevisionChanged);
    ASSERT_TRUE(printAndWait(*printButton(hostSheet)));
    ASSERT_EQ(printer.jobTitles.size(), 1u);
    EXPECT_EQ(printer.jobTitles.back(), QStringLiteral("Feuille de l’animateur — Loto de Noël"));
    EXPECT_TRUE(printed(ExportKind::programSheet));
    EXPECT_EQ(revisions.count(), 1);
    // With nothing chosen in the printer, the whole document is printed, hence as many pages as
    // the preview shows.
    const QString printedFile = output.filePath(QStringLiteral("printed.pdf"));
    EXPECT_EQ(pdfPages(printedFile), find<PdfPagesView>(hostSheet, "pdfPagesView")->pageCount());

    ExportPreviewSheet& vouchers = preview(ExportKind::prizeVouchers);
    ASSERT_TRUE(printAndWait(*printButton(vouchers)));
    EXPECT_EQ(printer.jobTitles.back(), QStringLiteral("Bons de lot — Loto de Noël"));
    EXPECT_TRUE(printed(ExportKind::prizeVouchers));
    // Records are kept by kind: two other documents of the same night were printed, and the labels
    // still are not.
    EXPECT_FALSE(printed(ExportKind::labels));
}

TEST_F(ExportPreviewSheetTest, NoRecordAfterACancelAFailedPrintOrForADocumentThatIsNotAPrintable)
{
    struct Case
    {
        const char* name;
        ExportKind kind;
        bool cancels;
        QString outputFile;
        // What the error box says: a failure, never a cancel.
        std::optional<QString> told;
    };
    // The failed case prints into a folder that does not exist. The recap and the journal do
    // print, but are not printables, so success leaves no record for them either.
    const Case cases[] = {
        {"cancelled", ExportKind::prizeVouchers, true, output.filePath(QStringLiteral("cancelled.pdf")), std::nullopt},
        {"failed",
         ExportKind::labels,
         false,
         output.filePath(QStringLiteral("no folder/failed.pdf")),
         QStringLiteral("L’impression n’a pas abouti : vérifiez l’imprimante, puis recommencez.")},
        {"the recap", ExportKind::summary, false, output.filePath(QStringLiteral("recap.pdf")), std::nullopt},
        {"the journal", ExportKind::log, false, output.filePath(QStringLiteral("journal.pdf")), std::nullopt},
    };
    for (const Case& c : cases) {
        // Clears what the case before left: the message of the failed print would otherwise still
        // be there for the recap, which expects none.
        ui().setErrorMessage(std::nullopt);
        printer.cancels = c.cancels;
        printer.setOutputFile(c.outputFile);
        ExportPreviewSheet& sheet = preview(c.kind);
        QSignalSpy revisions(&ui(), &Interface::printablesRevisionChanged);
        // True for a cancelled or failed print too: it says that the print is over, not that it
        // went well.
        ASSERT_TRUE(printAndWait(*printButton(sheet))) << c.name;
        EXPECT_FALSE(printed(c.kind)) << c.name;
        EXPECT_EQ(revisions.count(), 0) << c.name;
        EXPECT_TRUE(dialog->isVisible()) << c.name;
        EXPECT_EQ(ui().errorMessage(), c.told) << c.name;
    }
    // Shows that the recap really was printed, so its missing record comes from its kind and not
    // from a print that never happened.
    EXPECT_TRUE(QFileInfo::exists(output.filePath(QStringLiteral("recap.pdf"))));
    EXPECT_FALSE(QFileInfo::exists(output.filePath(QStringLiteral("cancelled.pdf"))));
}

TEST_F(ExportPreviewSheetTest, SavingHandsOverToTheExportAndTheSheetStaysOpen)
{
    ExportPreviewSheet& sheet = preview(ExportKind::labels);
    find<AdminButton>(sheet, "saveButton")->click();
    ASSERT_EQ(prompts.panels.size(), 1u);
    EXPECT_EQ(prompts.panels.front().proposedName, DocumentsFolder::documentFileName(*night, ExportKind::labels));
    const QString chosen = output.filePath(QStringLiteral("étiquettes.pdf"));
    // The file exists as soon as the panel is answered, so there is nothing to wait for.
    prompts.pick(chosen);
    EXPECT_TRUE(QFileInfo::exists(chosen));
    // Saving a printable records it just as printing does, though no job was sent here.
    EXPECT_TRUE(printed(ExportKind::labels));
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(ExportPreviewSheetTest, FermerAndEscapeCloseTheSheet)
{
    ExportPreviewSheet& sheet = preview(ExportKind::summary);
    find<AdminButton>(sheet, "closeButton")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);

    preview(ExportKind::summary);
    // QDialog answers Escape with reject(), so the key goes to the dialog and not to the sheet
    // inside it.
    dialog->activateWindow();
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
}
