#pragma once

#include "engine/CardCheck.h"
#include "engine/LotChange.h"
#include "engine/LotoError.h"
#include "engine/PrizeMaker.h"
#include "engine/Scheduler.h"
#include "engine/Telemetry.h"
#include "engine/WinAnnouncement.h"
#include "model/NightHold.h"
#include "model/ProductTransfer.h"
#include "model/SponsorTransfer.h"
#include "model/Vocabularies.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QUuid>

#include <memory>
#include <optional>
#include <set>
#include <vector>

class Announcer;
class Claim;
class DataLocation;
class Draw;
class Game;
class GameNight;
class GamePart;
class InventoryProduct;
class ObjectContext;
class Prize;
class PrizeItem;
class RandomSource;
class Sponsors;
class Target;

// Where play stands, for the presenter's controls and the hall screen.
enum class PlayPhase
{
    none,
    closed,
    welcome,
    intermission,
    upcoming,
    playing,
    verifying,
    won,
    over
};

// Owns the open loto and enforces every rule of the evening. Each change follows one pattern: take the
// loto through a guard, check the rule (throwing LotoError), change the records, journal, save once.
// Lives on the main thread; views re-read what they show on revisionChanged.
class GameNightController final : public QObject
{
    Q_OBJECT

public:
    GameNightController(ObjectContext& context,
                        const DataLocation& dataLocation,
                        RandomSource& random,
                        Announcer* announcer,
                        QObject* parent = nullptr);
    ~GameNightController() override;
    Q_DISABLE_COPY_MOVE(GameNightController)

    // --- Core, journal and save ---------------------------------------------------------------------
    ObjectContext& context() const { return m_context; }
    const DataLocation& dataLocation() const { return m_dataLocation; }
    // The secure source in a real run; the documents draw the loto's player code from it.
    RandomSource& random() const { return m_random; }
    Announcer* announcer() const { return m_announcer; }
    GameNight* night() const { return m_night; }
    qint64 revision() const { return m_revision; }
    // Makes views evaluate the computed values again (the step navigator, some program moves).
    void bumpRevision();

    bool preparationLocked() const { return m_preparationLocked; }
    void setPreparationLocked(bool locked);
    bool rehearsalInAdminMode() const { return m_rehearsalInAdminMode; }
    void setRehearsalInAdminMode(bool on) { m_rehearsalInAdminMode = on; }

    void setDidChange(std::function<void()> hook) { m_didChange = std::move(hook); }
    void setReport(TelemetryReport hook) { m_report = std::move(hook); }
    void report(const QString& event, const TelemetryValues& values) const;

    // The description of the last failed save, cleared by the next save that succeeds: a failure must
    // not look like success to the organiser.
    const std::optional<QString>& lastSaveError() const { return m_lastSaveError; }

    void loadCurrentNight();
    // Appends a journal line with the next sequence number and the current game; does not save.
    void appendLog(LogEventKind kind, const QString& label);
    // Never throws: a failure is printed, reported as "erreur" and kept for the next save.
    void save();
    GameNight* requireEditableNight();
    // The open loto, or none once it was closed for good.
    GameNight* activeNight() const;
    Game* currentGame() const;
    Game* nextGame() const;
    Draw* lastDraw() const;
    void setBowlRefills(bool on);

    // Whether a record is part of the open loto; operations refuse records of another loto.
    bool belongsToOpenNight(const Game* game) const;
    bool belongsToOpenNight(const Target* target) const;

    // --- Bowl, play phase and draw blockers ------------------------------------------------------------
    static qint64 minimumDraws(TargetKind kind);
    bool bowlRefills() const;
    std::vector<Draw*> drawsInPlay() const;
    std::set<qint64> drawnNumbers() const;
    std::vector<qint64> bowl() const;
    // The draws of the goal's own stretch, since the previous goal closed.
    std::vector<Draw*> targetDraws(const Target* target) const;
    // The draws a card claimed on the goal is checked against: without bowl refills every number of the game
    // up to the goal's end, with them the goal's own stretch.
    std::vector<Draw*> countingDraws(const Target* target) const;
    qint64 targetDrawCount(const Target* target) const;
    qint64 remainingDraws(const Target* target) const;
    Draw* lastTargetDraw() const;
    Draw* drawForCurrentTarget(Draw* draw) const;
    bool gameInProgress() const;
    bool canClaim() const;
    bool showsWelcome() const;
    PlayPhase playPhase() const;
    bool presenterPlays() const;
    bool rehearsalMode() const;
    std::optional<LotoError> drawBlocker() const;
    bool rehearsalRunning() const;
    bool realLotoStarted() const;
    bool hasAnyDraw() const;
    // The play guard that every play operation passes first; opens a rehearsal when admin-mode play is one.
    GameNight* beginRehearsal();
    void endWelcome();

    // --- Creating a loto ----------------------------------------------------------------------------
    // Refuses with documentsFolderShared, changing nothing, when another loto would share its documents folder.
    GameNight* createNight(const QString& title, const QString& venue, const QDateTime& date, bool withFirstGame);
    // Throws documentsFolderShared when a loto other than `self` takes the documents folder of this title and date:
    // the documents of one would replace the other's.
    void requireOwnDocumentsFolder(const QString& title, const QDateTime& date, const GameNight* self) const;
    // The loto's title, or its date and time, changed and saved; refused as above, the stored value kept.
    void setNightTitle(GameNight& night, const QString& title);
    void setNightDate(GameNight& night, const QDateTime& date);
    GameNight* takeoverSource() const;
    // Files a new game in the program with the draw goals of its format; journals, does not save.
    Game* insertGame(qint64 number, GameFormat format, GamePart* part);
    void carryOverProducts(GameNight* previous, GameNight* night);

    // --- Program basics -------------------------------------------------------------------------------
    bool programEditable() const;
    bool productsEditable() const;
    GamePart* newPart();
    void assignPartsToGames(GameNight* night);
    void renumberProgram();

    // --- Program editing and received products ---------------------------------------------------------
    // Adding parts and games only needs the editing guard; removing and moving also need programEditable()
    // and refuse with gameNotEditable. Each operation renumbers the program, journals and saves once.
    GamePart* addPart();
    // The ready-made program of 3 parts, 15 games and 31 draw goals, after what the program already holds.
    std::vector<GamePart*> addCompleteLoto();
    Game* addGame(GameFormat format, GamePart* part);
    // Drops the prizes of the removed games with their pictures; the products stay in the inventory.
    void removePart(GamePart* part);
    void removeGame(Game* game);
    // Offsets: -1 up or left, +1 down or right. A move out of the list, or of a part or game that is not in
    // the open loto's program, changes and saves nothing. A game never leaves its part.
    void movePart(GamePart* part, qint64 offset);
    void moveGame(Game* game, qint64 offset);
    bool programComplete() const;
    // Prizes with neither a product nor a line of text.
    qint64 emptyPrizeCount() const;
    bool belongsToOpenNight(const GamePart* part) const;

    // One product as the dictation sheet hands it over, its values already cleaned by the dictation.
    struct DictatedProduct
    {
        QUuid id{};
        QString label{};
        qint64 quantity = 0;
        double unitPrice = 0;
        QString origin{};
    };
    struct PlacementCounts
    {
        qint64 games = 0;
        qint64 draws = 0;
        qint64 units = 0;
    };
    // Every change to the products refuses with lotoAlreadyStarted once productsEditable() is false, and for
    // a product that is not one of the open loto's.
    std::vector<InventoryProduct*> usableProducts() const;
    // A blank product (quantity 1, price 0, no origin) at the end of the inventory; no journal line.
    InventoryProduct* addProduct();
    // The fields as typed: no trimming, no bounds. Saves when the value changes.
    void setProductLabel(InventoryProduct* product, const QString& label);
    void setProductQuantity(InventoryProduct* product, qint64 quantity);
    void setProductUnitPrice(InventoryProduct* product, double unitPrice);
    void setProductDonor(InventoryProduct* product, const QString& donor);
    // In the order given, each created after the previous one so that the inventory keeps that order.
    std::vector<InventoryProduct*> addDictatedProducts(const std::vector<DictatedProduct>& products);
    // Adds the names not yet among the partners (trimmed, case ignored) as suppliers; returns how many.
    // A refused partner ends it at once: those added before stay, and are journalised before the error goes on.
    qint64 addDictatedSuppliers(const QStringList& names);
    // Deletes the product with its units in prizes; refuses with prizeLocked when one sits in a closed or
    // skipped draw goal. No journal line.
    void deleteProducts(InventoryProduct* product);
    PlacementCounts placementCounts() const;
    bool belongsToOpenNight(const InventoryProduct* product) const;
    // --- Partners, intermissions and end-of-loto statistics ------------------------------------------------
    // The partners live in the loto's partner folder, not in the store: every read loads the list again.
    std::vector<Sponsor> sponsors() const;
    QStringList donorNames() const;
    QStringList supplierNames() const;
    // The logo paths of the partners the hall shows at intermissions, in their order.
    QStringList sponsorLogoURLs() const;
    // Whom the hall thanks at intermissions: the sponsors with a name and a logo, then the donors whose logo
    // is shown; nobody when the loto does not show its partners.
    std::vector<Sponsor> sponsorsForDisplay(const GameNight& night) const;
    static QString thanksTitle(const std::vector<Sponsor>& shown);

    // Every change refuses with noGameNight, then with sponsorsLocked once preparation is over. An id that
    // no partner has changes nothing. A failure to store the list throws FileWriteError; a logo that is no
    // image throws SponsorError::notAnImage.
    Sponsor addSponsor(const QString& name, Sponsor::Role role, const std::optional<QByteArray>& logo);
    // Merges on the trimmed name; without a chosen role each partner keeps the role of the file. Returns how
    // many partners were added.
    qint64 importPartners(const std::vector<SponsorTransfer::Item>& items, std::optional<Sponsor::Role> chosenRole);
    void setSponsorLogo(const QUuid& id, const QByteArray& bytes);
    void updateSponsor(const QUuid& id,
                       std::optional<Sponsor::Role> role,
                       std::optional<bool> showsLogo,
                       std::optional<bool> alsoSponsor);
    // Does nothing, even on a locked loto, when the partner already is of that kind.
    void setSponsorKind(const QUuid& id, Sponsor::Kind kind);
    void renameSponsor(const QUuid& id, const QString& name);
    void removeSponsor(const QUuid& id);
    // Minutes are kept within 1 to 20.
    void setSponsorLogoMinutes(qint64 minutes, const QUuid& id);

    struct IntermissionTotals
    {
        qint64 count = 0;
        qint64 seconds = 0;
    };
    void toggleIntermission();
    // When the running intermission began; none outside an intermission.
    std::optional<QDateTime> intermissionStart() const;
    IntermissionTotals intermissionTotals(const QDateTime& now) const;
    // How much longer intermissions must last for every shown sponsor to reach its minimum display time; 0
    // or less once all have. None without a loto or without a sponsor among the shown partners.
    std::optional<qint64> sponsorSecondsNeeded(const QDateTime& now) const;
    // Kept within 0 to 99999; saved only when it changes.
    void setParticipantCount(qint64 count);

    // The nine integer values of "loto_termine": counts and a duration only, nothing that names anyone.
    TelemetryValues closingStatistics(const GameNight& night, const QDateTime& closedAt) const;
    // --- Drawing, the hall's hold, claims and decisions ---------------------------------------------
    // The timers and monotonic time of the hold and the announcement; Qt timers unless a test gives its own
    // (not owned; set it before the first draw).
    void setScheduler(Scheduler* scheduler);
    // Reads the user default "hallRevealsNumberAfterVoice" at every draw; no hook reads as false.
    void setHallRevealPreference(std::function<bool()> hallRevealsNumberAfterVoice);
    bool belongsToOpenNight(const Draw* draw) const;
    bool belongsToOpenNight(const Claim* claim) const;

    // With pacing on, a draw waits until the previous number shows in the hall (its hold over) and 1 s has
    // passed since it or since the end of the welcome, so that a double click draws one number. Off by default.
    void setDrawPacing(bool on) { m_drawPacing = on; }
    // A draw now would be refused as too soon; drawWaitingChanged() tells when that changes.
    bool drawWaiting() const;
    // At random from the bowl without a value, else the number the presenter chose; returns the number.
    qint64 drawNumber(std::optional<qint64> chosen = std::nullopt);
    // The number undoLastDraw() would take back now, or none.
    Draw* undoableDraw() const;
    void undoLastDraw();
    // Has the announcer say the last number again; does nothing without one or without a number.
    void repeatLastDraw();

    // The draw the hall holds back until it has been spoken, or none.
    const std::optional<QUuid>& hallHiddenDrawID() const { return m_hallHiddenDrawID; }
    void hideNumberUntilVoice(const Draw* draw, const GameNight* night);
    std::vector<Draw*> hallVisibleDraws() const;
    Draw* hallLastDraw() const;

    // The claim being verified on the goal in play: an open one is returned as it is, without any check.
    Claim* startClaim();
    std::optional<CardCheck> cardCheck(const Claim* claim) const;
    void toggleDeclaredNumber(qint64 number);
    void clearDeclaredNumbers();
    QString claimSummary(const Claim* claim) const;

    void validateWin();
    void rejectClaim(const QString& reason);
    // Closes the verification without a decision; a claim where nothing was entered is deleted.
    void abandonVerification();
    void cancelWin(Claim* claim);
    const std::optional<WinAnnouncement>& winAnnouncement() const { return m_winAnnouncement; }
    // Shown for 7 s; a later announcement replaces it and gets its own 7 s.
    void showWinAnnouncement(const WinAnnouncement& announcement);

    // --- Making prizes: moving units, automatic placement, product list ---------------------------------
    // The operations that change records refuse with lotoAlreadyStarted once productsEditable() is false; the
    // moves, placing a unit and the empty prize refuse with prizeLocked a prize or draw goal that is locked or
    // not one of the open loto's, and journal nothing.
    // Adds n units of the product to the prize, which keeps one item per product; no guard, no save.
    void addUnits(qint64 n, InventoryProduct* product, Prize* prize);
    // Refuses with prizeLocked a prize of a closed or skipped draw goal; a prize without one passes.
    void ensurePrizeEditable(const Prize* prize) const;
    // All the item's units, or one, to the destination; no destination: back to the products to place.
    // Dropping on the item's own prize changes and saves nothing, locked or not.
    void movePrizeItem(PrizeItem* item, Prize* destination);
    void movePrizeItemUnit(PrizeItem* item, Prize* destination);
    // One more unit of the product in the prize when one is left to place; otherwise nothing, not even a save.
    void placeProductUnit(InventoryProduct* product, Prize* prize);
    // The drop target of a draw goal without prize: an empty prize after the goal's last one.
    Prize* addEmptyPrize(Target* target);
    // Throws away every prize of the program (pictures included) and gives each draw goal one prize made by
    // the prize maker from the usable products; the dearest bundles go to the hardest draw goals.
    PrizeMaker::Result placeProductsAutomatically();
    // Throws away every prize of the program, pictures included, so that every unit is to place again;
    // returns how many prizes there were.
    qint64 clearPrizes();
    // Adds the items after the products already there, in their order, each with an instant of its own, and
    // saves once (one transaction: a failed save writes none of them); returns how many.
    qint64 importProducts(const std::vector<ProductTransfer::Item>& items);
    // Deletes the products one by one with their units in prizes; a refusal stops it, those deleted before
    // stay deleted. Returns how many products there were.
    qint64 clearProductList();
    bool belongsToOpenNight(const Prize* prize) const;

    // --- Closing draws, the course of the program, rehearsal, closing the loto, prizes, resume ------------
    // Closes the goal in play with its one winner; a goal without winner is passed only when confirmed.
    void closeTarget(bool confirmedWithoutWinner);
    // Opens the game's next goal, or ends the game after its last one; does not save.
    void moveToNextTarget(Game* game);
    // Makes the next upcoming game current (a new classic game after the last one) and returns it; a game in
    // progress is stopped only when confirmed. While the welcome screen shows it only ends the welcome.
    Game* advanceGame(bool confirmedStop);
    qint64 nextGameNumber() const;
    // Once the current game is over: the games after it that may be taken out of the program or put back.
    std::vector<Game*> lighterProgramGames() const;
    // Games of lighterProgramGames() not in `keep` are not played; those in it are played after all.
    void setLightenedProgram(const std::set<QUuid>& keep);

    // Wipes what the rehearsal played (draws, claims, play lines of the journal) and brings the loto back
    // to its first game and its welcome screen; does nothing when no rehearsal runs.
    void endRehearsal();

    // Ends play for good: the running game stops, the prizes won are journalised as handed out, and
    // "loto_termine" is reported after the save.
    void closeNight();
    // Journals `label` as the game's end; does not save.
    void finishGame(Game* game, const QString& label);
    // The prize lines of the open loto's winners and their sum-up; does not save.
    void logInventory(GameNight* night);
    // Does nothing unless the loto is closed and not yet finalized.
    void finalizeNight();
    // Removes the loto's records and its folder. The open loto may go only once closed, or when `abandon`
    // says the organiser gives up a loto still running; the controller is then left without a loto.
    void deleteNight(GameNight* night, bool abandon);
    // Throws what deleteNight would refuse with, and changes nothing: callers that remove more than the records
    // ask first.
    void checkNightDeletable(const GameNight* night, bool abandon) const;
    bool programOver() const;
    bool realLotoPlayable() const;
    // The loto the journal viewer shows: the open one until it is finalized.
    GameNight* logNight() const;

    // A hand-written prize, one element a line. A closed or passed goal refuses with prizeLocked unless
    // the change was confirmed, and so does a goal of another loto.
    void addPrize(Target* target, const QString& text, bool confirmedAfterClosing);
    // Does nothing for a prize outside the open loto's draw goals.
    void editPrize(Prize* prize, const QString& text, bool confirmedAfterClosing);
    // Each line trimmed of its blanks, empty lines dropped, lines joined by a line feed.
    static QString normalizedPrizeDetails(const QString& text);

    // After an unexpected quit: journals the resume and reports it when a loto not closed holds a draw.
    bool resumeAfterCrash();

    // --- Lot assistant: instructions, applying and restoring a proposal -----------------------------
    // The instruction text and its reserve change only with an open loto while the preparation is not
    // locked; otherwise, and when nothing changes, the calls do nothing (no save). No journal line.
    void setLotInstructions(const QString& text);
    void addReserveInstructions(const QString& text);
    // Removes the entries spelt exactly as `line`.
    void removeReserveInstruction(const QString& line);
    // The text's lines, each trimmed of spaces and tabs, then of bullets, dashes and spaces; empty ones dropped.
    static QStringList instructionLines(const QString& text);
    // Case, accents and runs of white space ignored.
    static QString instructionKey(const QString& line);
    // Whether one of the text's instruction lines is that line.
    static bool containsInstruction(const QString& text, const QString& line);
    static QString addingInstructionLine(const QString& text, const QString& line);

    // The checks of applying and restoring: an editable loto whose products may change, no claim being
    // verified. Returns the open loto.
    GameNight* requireLotsEditable();
    // Rewrites the prizes whose totals differ from those sent, one item per product in reference order;
    // references that resolve to no product of the loto are skipped. Refuses with prizeLocked, before any
    // change, when a touched prize's draw goal is closed. Journals, saves, returns the changes by number.
    std::vector<LotChange> applyLotRewrites(const std::vector<LotRewrite>& rewrites,
                                            const std::map<QString, QUuid>& productIDsByRef);
    // Puts the recorded contents back (prizes and products gone since are skipped); gives no pass back.
    void restoreLotsBeforeAssistant(const std::vector<LotChange>& changes);
    // One more pass used, remembered by the fingerprints of its requests; saves. Nothing without a loto.
    void countLotAssistantPass(const QStringList& fingerprints);

signals:
    void revisionChanged(qint64 revision);
    void nightChanged(GameNight* night);
    void preparationLockedChanged(bool locked);
    void lastSaveErrorChanged();
    void hallHiddenDrawIDChanged();
    void drawWaitingChanged();
    void winAnnouncementChanged();

private:
    void setNight(GameNight* night);
    std::vector<GameNight*> nonImportedNightsNewestFirst() const;
    GamePart* makePartFor(GameNight* night);
    std::optional<QDateTime> latestClosingBefore(const Game* game, qint64 order) const;
    bool isActiveTargetOfCurrentGame(const Target* target) const;
    static bool gameIsUpcoming(const Game* game);

    ObjectContext& m_context;
    const DataLocation& m_dataLocation;
    RandomSource& m_random;
    Announcer* m_announcer;
    std::function<void()> m_didChange;
    TelemetryReport m_report;
    GameNight* m_night = nullptr;
    // The open loto's records stay in memory, or without one those of the loto a new one would take over.
    NightHold m_nightHold;
    qint64 m_revision = 0;
    bool m_preparationLocked = false;
    bool m_rehearsalInAdminMode = false;
    std::optional<QString> m_lastSaveError;

    // --- Program editing and received products ---
    GameNight* requireEditableProgram();
    void deletePrizeImagesOf(const Game* game);
    GameNight* requireEditableProducts();
    // "Saisie vocale : n fournisseur(s) ajouté(s)" and a save, when any was added.
    void journalDictatedSuppliers(qint64 added);
    InventoryProduct* requireEditableProduct(InventoryProduct* product);
    // Partners, intermissions and end-of-loto statistics.
    Sponsors partnerFiles() const;
    // The open loto's partner list, once the loto may still be prepared (throws otherwise).
    std::vector<Sponsor> loadEditableSponsors() const;
    void giveProductsDonor(const QString& oldName, const QString& newName);
    // Drawing, the hall's hold, claims and decisions.
    struct RevealState
    {
        QUuid drawID;
        bool speaking = false; // the voice was on and an announcer spoke the number
        qint64 startMs = 0;
        int voiceWaits = 0;
    };
    Scheduler& scheduler();
    ScheduledTimer& timer(std::unique_ptr<ScheduledTimer>& slot);
    void setHallHiddenDrawID(const std::optional<QUuid>& id);
    void clearHallHold();
    void followVoice();
    void waitOutRevealFloor();
    void endReveal();
    void startDrawPace();
    void setWinAnnouncement(const std::optional<WinAnnouncement>& announcement);
    // The guard's refusals without its rehearsal start, so that a refused operation journals nothing.
    void requirePlayableNight();
    Claim* openClaim() const;
    void settleAfterDecision(Target* goal);

    std::unique_ptr<Scheduler> m_timerScheduler;
    Scheduler* m_scheduler = nullptr;
    std::function<bool()> m_hallRevealPreference;
    std::optional<QUuid> m_hallHiddenDrawID;
    std::unique_ptr<ScheduledTimer> m_revealTask;
    RevealState m_reveal;
    bool m_drawPacing = false;
    std::unique_ptr<ScheduledTimer> m_drawPaceTask;
    std::optional<WinAnnouncement> m_winAnnouncement;
    std::unique_ptr<ScheduledTimer> m_announcementTask;

    // --- Making prizes ---
    Prize* requireEditablePrize(Prize* prize);
    void moveUnits(PrizeItem* item, Prize* destination, qint64 units);
    Prize* makePrize(Target* target, qint64 order);
    qint64 dropAllPrizes(GameNight* night);
    // Closing draws, the course of the program, rehearsal, closing the loto, prizes, resume.
    // The hall stops holding a number back and stops showing a win.
    void clearHallDisplay();
    void removeLotoFolder(const QUuid& nightId) const;
    // Lot assistant.
    bool instructionsEditable() const;
    void clearPrizeItems(Prize* prize);
};
