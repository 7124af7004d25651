#pragma once

#include "app/AdminSheet.h"
#include "app/ConfirmationRequest.h"
#include "app/DocumentSaving.h"
#include "app/DocumentsFolder.h"
#include "app/ExportPreview.h"
#include "app/NightDraft.h"
#include "app/PrizeEditing.h"
#include "model/Sponsor.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUuid>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <set>

class Game;
class GameNight;
class GameNightController;
class KeyMonitor;
class LogoSearchService;
class LotAssistantService;
class Feedback;
class Prize;
class ProductDictationService;
class Prompts;
class QKeyEvent;
class ScheduledTimer;
class Scheduler;
class ScreenManager;
class UpdateCheck;
class Target;
class Telemetry;
class UserDefaults;

// The French text of an error, as the "Action impossible" box shows it.
QString userMessage(const std::exception& error);

// The one coordinator between the admin window's views and the controllers: it holds the presentation state
// the views share (sheet, confirmation, error box, notice, preview, prize editor), the working modes, and the
// operations that involve more than one controller or must ask the user first. Main thread only.
//
// Every observed field says `…Changed` only when its value changes; `preview`, `prizeEditing` and
// `confirmation` hold closures or records and say so on every assignment.
class Interface final : public QObject
{
    Q_OBJECT

public:
    // What the new-loto form holds while it is shown; canonically equivalent texts and the same instant are
    // the same draft, so retyping an equal value notifies nobody.
    using NightDraft = ::NightDraft;

    // Where a command comes from: a key press must not open a sheet while the user types or a box is up.
    enum class CommandOrigin
    {
        menu,
        key
    };

    // Reads the modes from the user defaults and locks the preparation in presenter mode before any view
    // exists. The scheduler gives the notice its timer on the monotonic clock; the prompts show the panels and
    // alerts of the documents; all five outlive the coordinator.
    Interface(GameNightController& ctl,
              ScreenManager& screens,
              UserDefaults& defaults,
              Scheduler& scheduler,
              Prompts& prompts,
              QObject* parent = nullptr);
    ~Interface() override;
    Q_DISABLE_COPY_MOVE(Interface)

    GameNightController& ctl() const { return m_ctl; }
    ScreenManager& screens() const { return m_screens; }
    // Where views ask for a file of their own (a partner's logo).
    Prompts& prompts() const { return m_prompts; }
    // The assistants, each over its client of the maker's web service.
    LotAssistantService& lotAssistant() const;
    ProductDictationService& productDictation() const;
    LogoSearchService& logoSearch() const;
    UpdateCheck& updateCheck() const;
    // The feedback form's sender, on the run's web service: a message sent outlives the form that sent it.
    Feedback& feedback() const;
    // The run's statistics queue; none in a run without telemetry.
    Telemetry* telemetry() const { return m_telemetry; }
    void setTelemetry(Telemetry* telemetry) { m_telemetry = telemetry; }

    // --- Presentation state the views set ---------------------------------------------------------------
    const std::optional<QUuid>& logoSearchPartner() const { return m_logoSearchPartner; }
    void setLogoSearchPartner(const std::optional<QUuid>& partner);
    const std::optional<AdminSheet>& activeSheet() const { return m_activeSheet; }
    // Leaving the unlock sheet while still in presenter mode drops the rehearsal that waited for it.
    void setActiveSheet(const std::optional<AdminSheet>& sheet);
    const std::optional<ExportPreview>& preview() const { return m_preview; }
    void setPreview(const std::optional<ExportPreview>& preview);
    const std::optional<QUuid>& archivesSelection() const { return m_archivesSelection; }
    void setArchivesSelection(const std::optional<QUuid>& night);
    const std::optional<PrizeEditing>& prizeEditing() const { return m_prizeEditing; }
    void setPrizeEditing(const std::optional<PrizeEditing>& editing);
    const std::optional<ConfirmationRequest>& confirmation() const { return m_confirmation; }
    void setConfirmation(const std::optional<ConfirmationRequest>& request);
    const std::optional<QString>& errorMessage() const { return m_errorMessage; }
    void setErrorMessage(const std::optional<QString>& message);
    const std::optional<NightDraft>& nightDraft() const { return m_nightDraft; }
    void setNightDraft(const std::optional<NightDraft>& draft);
    qint64 createNightRequest() const { return m_createNightRequest; }
    void setCreateNightRequest(qint64 request);
    bool creatingNight() const { return m_creatingNight; }
    void setCreatingNight(bool creating);

    // --- State the coordinator keeps --------------------------------------------------------------------
    bool rehearsalAfterUnlock() const { return m_rehearsalAfterUnlock; }
    void setRehearsalAfterUnlock(bool waiting);
    const std::optional<QString>& information() const { return m_information; }
    // Set at start-up when the previous run ended unexpectedly and the open loto was resumed; the admin
    // window clears it when its resume message is closed.
    bool unexpectedRestart() const { return m_unexpectedRestart; }
    void setUnexpectedRestart(bool restarted);
    bool presenterMode() const { return m_presenterMode; }
    bool hasAdminPassword() const { return m_hasAdminPassword; }
    bool manualDraw() const { return m_manualDraw; }
    bool autoDrawOn() const { return m_autoDrawOn; }
    const std::optional<QDateTime>& nextAutoDrawAt() const { return m_nextAutoDrawAt; }
    // Raised whenever documents are saved or printed or the documents folder changes.
    qint64 printablesRevision() const { return m_printablesRevision; }

    // --- Talking to the user ----------------------------------------------------------------------------
    // Shows the notice for 7 s; a newer notice replaces it and gets its own 7 s.
    void notify(const QString& text);
    void dismissNotice();

    // Runs an engine action; a failure shows its French message in the "Action impossible" box and is
    // reported as "erreur" with the error's type. Nothing else changes.
    void perform(const std::function<void()>& action);
    // The same for an action that returns a value, which is dropped.
    template <typename Action> void performReturning(Action&& action)
    {
        perform([&action] { static_cast<void>(action()); });
    }
    void reportError(const std::exception& error);

    void addPart();
    void addCompleteLoto();

    // A closure for a confirmation that runs only while the coordinator still exists.
    std::function<void()> guarded(std::function<void(Interface&)> action);

    void openSettings(CommandOrigin origin);
    // True while keyboard shortcuts must be ignored: a dialog or modal window is up, the coordinator shows a
    // sheet, a box or a preview, a claim is being verified or a win is being shown.
    bool shortcutsBlocked() const;

    // --- Documents folder and loto folders (InterfaceDocuments.cpp) ----------------------------------
    const DocumentsFolder& documentsFolder() const { return m_documentsFolder; }
    QString documentsRootLabel() const { return m_documentsFolder.rootLabel(); }
    std::optional<LotoFolder> existingLotoFolder(const GameNight& night) const;
    // The folder panel of the settings; a folder chosen goes to setDocumentsFolder.
    void chooseDocumentsFolder();
    // A folder that is not a writable folder is refused in the error box; the previous one stays.
    void setDocumentsFolder(const QString& folder);
    // Start-up: makes the default root while no folder is chosen.
    void createDefaultDocumentsRoot();

    // --- Saving documents into the loto's folder (InterfaceDocuments.cpp) -----------------------------
    // Throws when the document cannot be made.
    QByteArray documentData(GameNight& night, ExportKind kind);
    // The recap, the journal and one attestation per sponsor, once a real number was drawn; nothing for an
    // imported loto. False after a failure, shown in the error box.
    bool saveEndDocuments(GameNight& night);
    // Vouchers, labels and host's sheet, recorded as printed; throws on failure.
    SavedDocuments savePrintables(GameNight& night);
    // True when the printables are current and their files are there, or were saved now; a failure is dropped.
    bool ensurePrintablesSaved(GameNight& night);
    // What a save of the printables came to: the files written, or the French description of the failure.
    struct PrintablesOutcome
    {
        std::optional<SavedDocuments> saved;
        QString failure;
    };
    // The printables sheet's save, 0.06 s from now, of the loto open now. The coordinator keeps the timer, so a
    // sheet closed meanwhile still has its documents saved; `done` hears the outcome only while `receiver`
    // exists. Nothing happens without an open loto, or when another loto is open by then; a later call
    // replaces a save still waiting.
    void savePrintablesShortly(QObject& receiver, std::function<void(const PrintablesOutcome&)> done);
    // Only the three printables are recorded; the preparation counts as printed once all three are current.
    void recordPrintedExport(ExportKind kind, const GameNight& night);

    // --- Exports and imports through panels (InterfaceExports.cpp) -------------------------------------
    void exportDocument(GameNight& night, ExportKind kind);
    // The last JSON folder used, else the chosen root, else the Documents folder.
    QString jsonPanelFolder() const;
    // `done` learns whether the file was written (false when the panel was cancelled).
    void exportProducts(GameNight& night, std::function<void(bool written)> done = {});
    // Asks first: export then clear (the default), clear without exporting, or cancel.
    void confirmClearProducts(GameNight& night);
    void clearProducts();
    void importProducts();
    void exportPartners(GameNight& night);
    // No role: each partner keeps the role of the file.
    void importPartners(std::optional<Sponsor::Role> role);
    void importPartnersData(const QByteArray& bytes, std::optional<Sponsor::Role> role);

    // --- Opening and deleting a loto's folder (InterfaceLotoFolder.cpp) --------------------------------
    void openLotoFolder(const GameNight& night);
    void openDocumentsRoot();
    // From the settings: the open loto's folder, made first when missing; else the documents root.
    void openCurrentLotoFolder();
    // Asks before deleting; refused with a notice while the loto plays.
    void confirmDeleteNight(GameNight& night);

    // --- Presenter and admin modes (InterfaceModes.cpp) ----------------------------------------------------
    // Journals the mode on every call, also when it did not change, and saves; presenter mode locks the
    // preparation and closes the settings sheet.
    void setPresenterMode(bool on);
    // Asks first when a rehearsal runs, since the switch wipes it.
    void requestPresenterMode();
    // On showing the play step: presenter mode for a loto that can start for real, not kept for the next
    // launch. Leaving the play step before the real start undoes it.
    void autoEnterPresenterMode();
    void autoLeavePresenterMode();
    // The real-start sheet's two choices.
    void startRealLoto();
    void rehearseFirst();
    // Starts the rehearsal that waited for the return to admin mode, if any.
    void continueAfterUnlock();
    // False, and nothing stored, for an empty new password or, once a password exists, a wrong current one.
    bool setAdminPassword(const QString& newPassword, const std::optional<QString>& current);
    bool verifyAdminPassword(const QString& password) const;

    // --- Drawing by key and automatic drawing (InterfaceDrawing.cpp) ---------------------------------------
    // The draw key, button and menu command; on the welcome screen it goes to the next game instead. A
    // refusal is a notice, never the error box.
    void drawNext();
    // The grid click of manual drawing.
    void drawPickedNumber(qint64 number);
    void setManualDraw(bool on);
    // Seconds between two automatic draws, kept in the open loto within 5 to 30; 10 without a loto.
    qint64 autoDrawInterval() const;
    void setAutoDrawInterval(qint64 seconds);
    // The first automatic draw comes one interval after the start.
    void toggleAutoDraw();
    // Says why in a notice when a reason is given and the automatic draw was running.
    void stopAutoDraw(const std::optional<QString>& reason = std::nullopt);
    // Stops the automatic draw without a notice, then runs the action as perform() does.
    void performStoppingAutoDraw(const std::function<void()>& action);
    // Once per run, outside a test run: Space, Ctrl+R and Ctrl+Shift+F of every window reach handleKeyDown.
    void installKeyMonitor();
    // True when the key was the coordinator's: it must then reach no widget. A key held down (auto-repeat)
    // is taken but does nothing more.
    bool handleKeyDown(const QKeyEvent& event);

    // --- Play actions (InterfacePlayActions.cpp) -------------------------------------------------------------
    // Says how many numbers are still missing before a claim can be checked, else opens the verification.
    void startClaim();
    // Closes the draw goal in play with its winner; without a winner, asks to skip it.
    void closeOrSkipDraw();
    void toggleIntermission();
    bool inIntermission() const;
    void goToNextGame();
    void goToPrizeGiving();
    void applyLighterProgram(const std::set<QUuid>& keep);
    // Asks before opening the editor on a prize of a closed draw goal (none: a new prize in it).
    void confirmClosedPrizeEdit(Prize* prize, Target* target);
    // Stored in the open loto, if any; the hall window moves to that display either way.
    void setPublicScreenName(const std::optional<QString>& name);

    // --- Update check (InterfaceUpdates.cpp) -------------------------------------------------------------
    // Automatic (false) each time the admin window shows, asked for (true) from the menu. A newer build raises
    // the confirmation that opens its page; only the check asked for says the program is up to date.
    void checkForUpdates(bool askedByUser);

signals:
    void logoSearchPartnerChanged();
    void activeSheetChanged();
    void rehearsalAfterUnlockChanged();
    void previewChanged();
    void archivesSelectionChanged();
    void prizeEditingChanged();
    void confirmationChanged();
    void errorMessageChanged();
    void informationChanged();
    void unexpectedRestartChanged();
    void presenterModeChanged();
    void hasAdminPasswordChanged();
    void manualDrawChanged();
    void autoDrawOnChanged();
    void nextAutoDrawAtChanged();
    void nightDraftChanged();
    void createNightRequestChanged();
    void creatingNightChanged();
    void printablesRevisionChanged();

private:
    // Stores the value and emits the signal only when it differs.
    template <typename T> void assign(T& field, const T& value, void (Interface::*changed)())
    {
        if (field == value) {
            return;
        }
        field = value;
        emit(this->*changed)();
    }
    void setInformation(const std::optional<QString>& text);
    void raisePrintablesRevision();
    void recordPreparation(const GameNight& night);
    // Documents and files.
    bool isOpenNight(const GameNight& night) const;
    void rememberJsonFolder(const QString& file);
    void writeProducts(GameNight& night, const QString& path, const std::function<void(bool)>& done);
    void clearProductsAfterExport(GameNight& night);
    // Where the deletion moves the folder to the Trash: none when it stays (not found, outside the documents
    // root, or shared with another loto); the sentence of the confirmation says which.
    struct FolderToTrash
    {
        std::optional<QString> folder;
        QString sentence;
    };
    FolderToTrash folderToTrash(const GameNight& night) const;
    void deleteNight(const std::optional<QString>& folder, const QUuid& nightId, bool abandon);

    // Presenter and admin modes.
    void rehearsalResetConfirmed();
    void wipeRehearsal();
    // Drawing by key and automatic drawing.
    enum class KeyCommand
    {
        none,
        closeRealStart,
        draw,
        repeat,
        fullScreen
    };
    KeyCommand keyCommand(const QKeyEvent& event) const;
    void run(KeyCommand command);
    void scheduleAutoDraw();
    void autoDrawDue();
    void setAutoDrawOn(bool on);
    void setNextAutoDrawAt(const std::optional<QDateTime>& at);
    // Play actions.
    void confirmSkipDraw(const Target& goal);
    void confirmSkipGame(const Game& game);
    void endLotoConfirmed();
    qint64 upcomingLighterGames() const;

    struct Services;

    GameNightController& m_ctl;
    ScreenManager& m_screens;
    UserDefaults& m_defaults;
    Prompts& m_prompts;
    DocumentsFolder m_documentsFolder;
    DocumentSaving m_documentSaving;
    std::unique_ptr<Services> m_services;
    std::optional<QUuid> m_logoSearchPartner;
    std::optional<AdminSheet> m_activeSheet;
    bool m_rehearsalAfterUnlock = false;
    std::optional<ExportPreview> m_preview;
    std::optional<QUuid> m_archivesSelection;
    std::optional<PrizeEditing> m_prizeEditing;
    std::optional<ConfirmationRequest> m_confirmation;
    std::optional<QString> m_errorMessage;
    std::optional<QString> m_information;
    bool m_unexpectedRestart = false;
    std::unique_ptr<ScheduledTimer> m_noticeTask;
    std::unique_ptr<KeyMonitor> m_keyMonitor;
    bool m_presenterMode = false;
    bool m_hasAdminPassword = false;
    // Presenter mode was entered on showing the play step; every explicit switch clears it.
    bool m_automaticPresenter = false;
    bool m_manualDraw = false;
    bool m_autoDrawOn = false;
    std::optional<QDateTime> m_nextAutoDrawAt;
    std::unique_ptr<ScheduledTimer> m_autoDrawTask;
    std::unique_ptr<ScheduledTimer> m_printablesSaveTask;
    std::optional<NightDraft> m_nightDraft;
    qint64 m_createNightRequest = 0;
    bool m_creatingNight = false;
    qint64 m_printablesRevision = 0;
    Telemetry* m_telemetry = nullptr;
};
