#pragma once

#include "model/Record.h"
#include "model/Vocabularies.h"

#include <QDateTime>
#include <QStringList>

#include <optional>

class Game;
class GamePart;
class InventoryProduct;
class LogEntry;

// One loto evening: its identity, settings, state of the evening and the root of all its records.
class GameNight final : public Record
{
public:
    static constexpr RecordType recordType = RecordType::GameNight;
    RecordType type() const override { return recordType; }

    const QString& title() const { return m_title; }
    void setTitle(const QString& value) { assign(m_title, value); }
    const QString& venue() const { return m_venue; }
    void setVenue(const QString& value) { assign(m_venue, value); }
    const QDateTime& date() const { return m_date; }
    void setDate(const QDateTime& value) { assign(m_date, value); }
    bool singleWinnerLegacy() const { return m_singleWinnerLegacy; }
    void setSingleWinnerLegacy(bool value) { assign(m_singleWinnerLegacy, value); }
    const QString& publicThemeRaw() const { return m_publicThemeRaw; }
    void setPublicThemeRaw(const QString& value) { assign(m_publicThemeRaw, value); }
    bool voiceEnabled() const { return m_voiceEnabled; }
    void setVoiceEnabled(bool value) { assign(m_voiceEnabled, value); }
    bool soundEnabled() const { return m_soundEnabled; }
    void setSoundEnabled(bool value) { assign(m_soundEnabled, value); }
    double volume() const { return m_volume; }
    void setVolume(double value) { assign(m_volume, value); }
    qint64 numbersPerLine() const { return m_numbersPerLine; }
    void setNumbersPerLine(qint64 value) { assign(m_numbersPerLine, value); }
    qint64 linesPerCard() const { return m_linesPerCard; }
    void setLinesPerCard(qint64 value) { assign(m_linesPerCard, value); }
    const std::optional<QString>& publicScreenName() const { return m_publicScreenName; }
    void setPublicScreenName(const std::optional<QString>& value) { assign(m_publicScreenName, value); }
    const QDateTime& createdAt() const { return m_createdAt; }
    void setCreatedAt(const QDateTime& value) { assign(m_createdAt, value); }
    const QString& statusRaw() const { return m_statusRaw; }
    void setStatusRaw(const QString& value) { assign(m_statusRaw, value); }
    bool inIntermission() const { return m_inIntermission; }
    void setInIntermission(bool value) { assign(m_inIntermission, value); }
    bool imported() const { return m_imported; }
    void setImported(bool value) { assign(m_imported, value); }
    qint64 logCounter() const { return m_logCounter; }
    void setLogCounter(qint64 value) { assign(m_logCounter, value); }
    const std::optional<QUuid>& currentGameID() const { return m_currentGameID; }
    void setCurrentGameID(const std::optional<QUuid>& value) { assign(m_currentGameID, value); }
    qint64 autoDrawInterval() const { return m_autoDrawInterval; }
    void setAutoDrawInterval(qint64 value) { assign(m_autoDrawInterval, value); }
    bool showGridPublicly() const { return m_showGridPublicly; }
    void setShowGridPublicly(bool value) { assign(m_showGridPublicly, value); }
    bool maleVoice() const { return m_maleVoice; }
    void setMaleVoice(bool value) { assign(m_maleVoice, value); }
    bool showRecentNumbersPublicly() const { return m_showRecentNumbersPublicly; }
    void setShowRecentNumbersPublicly(bool value) { assign(m_showRecentNumbersPublicly, value); }
    bool showPrizesPublicly() const { return m_showPrizesPublicly; }
    void setShowPrizesPublicly(bool value) { assign(m_showPrizesPublicly, value); }
    bool showGameLabelPublicly() const { return m_showGameLabelPublicly; }
    void setShowGameLabelPublicly(bool value) { assign(m_showGameLabelPublicly, value); }
    bool showSponsorsPublicly() const { return m_showSponsorsPublicly; }
    void setShowSponsorsPublicly(bool value) { assign(m_showSponsorsPublicly, value); }
    qint64 participantCount() const { return m_participantCount; }
    void setParticipantCount(qint64 value) { assign(m_participantCount, value); }
    bool bowlRefills() const { return m_bowlRefills; }
    void setBowlRefills(bool value) { assign(m_bowlRefills, value); }
    qint64 intermissionMinimumMinutes() const { return m_intermissionMinimumMinutes; }
    void setIntermissionMinimumMinutes(qint64 value) { assign(m_intermissionMinimumMinutes, value); }
    qint64 logoMinimumMinutes() const { return m_logoMinimumMinutes; }
    void setLogoMinimumMinutes(qint64 value) { assign(m_logoMinimumMinutes, value); }
    bool welcomeOver() const { return m_welcomeOver; }
    void setWelcomeOver(bool value) { assign(m_welcomeOver, value); }
    const std::optional<qint64>& rehearsalLogStart() const { return m_rehearsalLogStart; }
    void setRehearsalLogStart(const std::optional<qint64>& value) { assign(m_rehearsalLogStart, value); }
    bool finalized() const { return m_finalized; }
    void setFinalized(bool value) { assign(m_finalized, value); }
    const QString& lotInstructions() const { return m_lotInstructions; }
    void setLotInstructions(const QString& value) { assign(m_lotInstructions, value); }
    const QStringList& lotInstructionsReserve() const { return m_lotInstructionsReserve; }
    void setLotInstructionsReserve(const QStringList& value) { assign(m_lotInstructionsReserve, value); }
    const QStringList& lotAssistantPassed() const { return m_lotAssistantPassed; }
    void setLotAssistantPassed(const QStringList& value) { assign(m_lotAssistantPassed, value); }
    qint64 lotAssistantPassCount() const { return m_lotAssistantPassCount; }
    void setLotAssistantPassCount(qint64 value) { assign(m_lotAssistantPassCount, value); }
    bool voucherQRCode() const { return m_voucherQRCode; }
    void setVoucherQRCode(bool value) { assign(m_voucherQRCode, value); }
    const std::optional<QString>& playerCode() const { return m_playerCode; }
    void setPlayerCode(const std::optional<QString>& value) { assign(m_playerCode, value); }

    // To-many lists, in no order: readers sort. A stored loto reads its records in from the store the first
    // time one of them is asked for.
    const std::vector<Game*>& games() const
    {
        loadRecords();
        return m_games;
    }
    void appendGame(Game* game);
    void removeGame(Game* game);
    const std::vector<GamePart*>& parts() const
    {
        loadRecords();
        return m_parts;
    }
    void appendPart(GamePart* part);
    void removePart(GamePart* part);
    const std::vector<LogEntry*>& log() const
    {
        loadLog();
        return m_log;
    }
    void appendLog(LogEntry* entry);
    void removeLog(LogEntry* entry);
    const std::vector<InventoryProduct*>& products() const
    {
        loadRecords();
        return m_products;
    }
    void appendProduct(InventoryProduct* product);
    void removeProduct(InventoryProduct* product);

    // The program: by order, then earlier created first.
    std::vector<Game*> sortedGames() const;
    std::vector<GamePart*> sortedParts() const;
    // The journal, by sequence.
    std::vector<LogEntry*> sortedLog() const;
    // In the order the products were received.
    std::vector<InventoryProduct*> sortedProducts() const;

    // Whether the loto's records are in memory; a stored loto's are read in when first needed.
    bool recordsLoaded() const { return m_recordsLoaded; }
    // Whether its journal is in memory: read in after the other records, only when the journal is asked for
    // (a recap or a list of the games needs none of it).
    bool logLoaded() const { return m_logLoaded; }
    // The number of its games, and of its parts that hold a game: lists of lotos show them without reading
    // the lotos' records in.
    qint64 gameCount() const;
    qint64 filledPartCount() const;

    // Only "closed" exactly reads as closed.
    GameNightStatus status() const
    {
        return fromRawText<GameNightStatus>(m_statusRaw).value_or(GameNightStatus::running);
    }

    // "light" exactly gives the light theme; anything else the dark one.
    PublicTheme publicTheme() const;
    // Whether the real loto has started: never during a rehearsal; once the welcome is over or a game holds
    // any draw (undone ones included).
    bool hasStarted() const;

protected:
    void forEachLinked(const std::function<void(Record*)>& visit) const override;
    void applyDeleteRules() override;

private:
    friend class ObjectContext;
    explicit GameNight(ObjectContext& context);
    GameNight(ObjectContext& context, const QString& title, const QString& venue, const QDateTime& date, bool imported);

    // The counts of a loto whose records stay in the store.
    struct ProgramShape
    {
        qint64 games = 0;
        qint64 filledParts = 0;
    };
    void loadRecords() const;
    void loadLog() const;
    ProgramShape shapeOfRecords() const;

    QString m_title;
    QString m_venue;
    QDateTime m_date;
    bool m_singleWinnerLegacy = false;
    QString m_publicThemeRaw;
    bool m_voiceEnabled = false;
    bool m_soundEnabled = false;
    double m_volume = 0;
    qint64 m_numbersPerLine = 0;
    qint64 m_linesPerCard = 0;
    std::optional<QString> m_publicScreenName;
    QDateTime m_createdAt;
    QString m_statusRaw;
    bool m_inIntermission = false;
    bool m_imported = false;
    qint64 m_logCounter = 0;
    std::optional<QUuid> m_currentGameID;
    qint64 m_autoDrawInterval = 10;
    bool m_showGridPublicly = false;
    bool m_maleVoice = false;
    bool m_showRecentNumbersPublicly = false;
    bool m_showPrizesPublicly = true;
    bool m_showGameLabelPublicly = true;
    bool m_showSponsorsPublicly = true;
    qint64 m_participantCount = 0;
    bool m_bowlRefills = false;
    qint64 m_intermissionMinimumMinutes = 20;
    qint64 m_logoMinimumMinutes = 5;
    bool m_welcomeOver = false;
    std::optional<qint64> m_rehearsalLogStart;
    bool m_finalized = false;
    QString m_lotInstructions;
    QStringList m_lotInstructionsReserve;
    QStringList m_lotAssistantPassed;
    qint64 m_lotAssistantPassCount = 0;
    bool m_voucherQRCode = true;
    std::optional<QString> m_playerCode;

    std::vector<Game*> m_games;
    std::vector<GamePart*> m_parts;
    std::vector<LogEntry*> m_log;
    std::vector<InventoryProduct*> m_products;
    bool m_recordsLoaded = true;
    bool m_logLoaded = true;
    ProgramShape m_storedShape;
};
