#pragma once

#include "app/FolderReveal.h"
#include "app/StepNavigator.h"
#include "engine/GameNightController.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/Target.h"
#include "views/documents/ExportPreviewSheet.h"
#include "views/documents/PrintablesSheet.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminThemed.h"

#include <QDialog>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <vector>

#include "DocumentsFixture.h"
#include "PdfFilePrinter.h"

// The file manager of the tests: keeps the folders it was asked to show.
class RecordingFolderReveal final : public FolderReveal
{
public:
    void reveal(const QString& folder) override { revealed.push_back(folder); }
    std::vector<QString> revealed;
};

// The document views over the real engine and its store file, the coordinator with scripted prompts and the
// user's Documents folder of the test run, the admin look with animations off, a printer that prints into a
// PDF file and a file manager that records.
class DocumentsViewFixture : public DocumentsFixture
{
protected:
    DocumentsViewFixture() { look.setAnimated(false); }

    // "Loto de Noël" with the complete program, each draw goal with a prize, still in preparation.
    GameNight* preparedNight()
    {
        GameNight* night = christmasNight();
        h.engine().addCompleteLoto();
        for (Game* game : night->sortedGames()) {
            for (Target* target : game->sortedTargets()) {
                h.engine().addPrize(target, QStringLiteral("Jambon sec"), false);
            }
        }
        return night;
    }

    ExportPreviewServices previewServices() { return ExportPreviewServices::of(look, ui(), printer); }
    PrintablesSheetServices printablesServices()
    {
        return {look, ui(), navigator, defaults, folders, ExportPreviewSheet::content(previewServices())};
    }

    // A sheet's content in a dialog of its own, shown offscreen as the window shows a sheet.
    template <typename Sheet> Sheet& showSheet(const std::function<Sheet*(QDialog&)>& make)
    {
        dialog = std::make_unique<QDialog>();
        auto* layout = new QVBoxLayout(dialog.get());
        layout->setContentsMargins(0, 0, 0, 0);
        Sheet* sheet = make(*dialog);
        layout->addWidget(sheet);
        dialog->show();
        return *sheet;
    }

    // Until the preview has made its document, or failed to.
    static bool waitUntilMade(const ExportPreviewSheet& sheet)
    {
        return QTest::qWaitFor([&sheet] { return sheet.state() != ExportPreviewSheet::State::preparing; });
    }

    // Presses "Imprimer…" and waits for the end of the print: the button stays busy and disabled until then.
    static bool printAndWait(AdminButton& print)
    {
        print.click();
        return QTest::qWaitFor([&print] { return print.isEnabled(); }, 60000);
    }

    // Lets the queued work of the views run, and the page view draw its pages.
    static void settle(int ms = 0) { QTest::qWait(ms); }

    AdminThemed look{defaults};
    StepNavigator navigator{h.engine(), defaults};
    TempFolder output;
    PdfFilePrinter printer{output.filePath(QStringLiteral("printed.pdf"))};
    RecordingFolderReveal folders;
    std::unique_ptr<QDialog> dialog;
};
