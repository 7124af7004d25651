#pragma once

#include "app/DocumentSaving.h"
#include "app/ExportPreview.h"
#include "views/frame/SheetPresenter.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AdminButton;
class AdminThemed;
class BusyFlag;
class FolderReveal;
class Interface;
class QLabel;
class StepNavigator;
class UserDefaults;

// What the printables sheet needs; all outlive it.
struct PrintablesSheetServices
{
    AdminThemed& look;
    Interface& interface;
    StepNavigator& navigator;
    UserDefaults& defaults;
    FolderReveal& folders;
    // The preview sheet's content, shown over this sheet for a row.
    std::function<QWidget*(QDialog& sheet, const ExportPreview& preview)> preview;
};

// "À imprimer avant le loto", between the preparation and play: the prize vouchers, the labels and the host's
// sheet of the open loto, saved into its folder 0.06 s after the sheet opens (by the coordinator, so closing
// the sheet at once still saves them), each one a row that opens its preview over this sheet. Once saved, it
// tells where and offers the folder in the file manager; a failed save is told and the rows stay usable.
// "Continuer" (Return) leads on to step 3 once the save is over either way; "Annuler" (Escape) stays on step 2.
class PrintablesSheet final : public QWidget
{
    Q_OBJECT

public:
    enum class Status
    {
        saving,
        saved,
        failed
    };

    static SheetPresenter::Content content(const PrintablesSheetServices& services);

    PrintablesSheet(const PrintablesSheetServices& services, QDialog& sheet, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(PrintablesSheet)

    Status status() const;
    const std::optional<SavedDocuments>& saved() const { return m_saved; }
    const std::optional<QString>& failure() const { return m_failure; }
    const std::optional<ExportPreview>& preview() const { return m_preview; }
    SheetPresenter& previewPresenter() const { return *m_previewSheet; }
    bool canContinue() const;
    void continueToPlay();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* makeHeader();
    QWidget* makeRows(GameNight& night);
    QWidget* makeSavingRow();
    QWidget* makeSavedBox();
    QWidget* makeFailureRow();
    QWidget* makeButtons();
    void saveFinished(const std::optional<SavedDocuments>& saved, const QString& failure);
    void openPreview(const ExportPreview& preview);
    void refresh();

    PrintablesSheetServices m_services;
    QDialog& m_sheet;
    std::optional<SavedDocuments> m_saved;
    std::optional<QString> m_failure;
    std::optional<ExportPreview> m_preview;
    bool m_saveStarted = false;
    BusyFlag* m_continuing;
    std::unique_ptr<SheetPresenter> m_previewSheet;
    QWidget* m_savingRow = nullptr;
    QWidget* m_savedBox = nullptr;
    QLabel* m_place = nullptr;
    QLabel* m_note = nullptr;
    QWidget* m_failureRow = nullptr;
    QLabel* m_failureLabel = nullptr;
    AdminButton* m_continue = nullptr;
};
