// Creating a loto: what it takes over from the previous one, and filing games into the program.

#include "engine/GameNightController.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/GamePart.h"
#include "model/InventoryProduct.h"
#include "model/LotoFolderName.h"
#include "model/ObjectContext.h"
#include "model/Saturating.h"
#include "model/Sponsors.h"
#include "model/Target.h"
#include "model/Text.h"

namespace
{
// The settings that describe how the association works; play state and counters start afresh.
void copySettings(const GameNight& from, GameNight& to)
{
    // A setting missing from this list keeps the value the new loto was built with, so a new
    // setting needs its own line here. Title, venue and date are absent because createNight hands
    // them to the constructor.
    to.setVoiceEnabled(from.voiceEnabled());
    to.setSoundEnabled(from.soundEnabled());
    to.setMaleVoice(from.maleVoice());
    to.setVolume(from.volume());
    to.setBowlRefills(from.bowlRefills());
    to.setLogoMinimumMinutes(from.logoMinimumMinutes());
    to.setPublicThemeRaw(from.publicThemeRaw());
    to.setPublicScreenName(from.publicScreenName());
    to.setLinesPerCard(from.linesPerCard());
    to.setAutoDrawInterval(from.autoDrawInterval());
    to.setShowGridPublicly(from.showGridPublicly());
    to.setShowRecentNumbersPublicly(from.showRecentNumbersPublicly());
    to.setShowPrizesPublicly(from.showPrizesPublicly());
    to.setShowGameLabelPublicly(from.showGameLabelPublicly());
    to.setVoucherQRCode(from.voucherQRCode());
    to.setLotInstructions(from.lotInstructions());
    to.setLotInstructionsReserve(from.lotInstructionsReserve());
}

// The singular holds below two, as French wants: 0 gives "0 unité", 1 gives "1 unité", 2 gives "2
// unités". Only words that take a plain s fit.
QString plural(qint64 count, const QString& singular)
{
    return QString::number(count) + u' ' + singular + (count >= 2 ? QStringLiteral("s") : QString());
}
} // namespace

GameNight*
GameNightController::createNight(const QString& title, const QString& venue, const QDateTime& date, bool withFirstGame)
{
    QString cleanTitle = trimSpacesAndTabs(title);
    if (cleanTitle.isEmpty()) {
        cleanTitle = QStringLiteral("Soirée loto");
    }
    // Checked before anything is made, so a refusal leaves no half-created loto behind. There is
    // no loto to exclude yet, hence the null.
    requireOwnDocumentsFolder(cleanTitle, date, nullptr);
    // Read before setNight below, after which m_night is the new loto and the previous one could
    // no longer be found this way.
    GameNight* previous = m_night ? m_night : takeoverSource();
    GameNight* night = m_context.make<GameNight>(cleanTitle, trimSpacesAndTabs(venue), date, false);
    if (previous) {
        copySettings(*previous, *night);
        // An imported loto passes on its settings but not its partners; carryOverProducts refuses
        // its products as well.
        if (!previous->imported()) {
            Sponsors(m_dataLocation, m_context.clock()).copyFolder(previous->id(), night->id());
        }
    }
    m_context.insert(night);
    // From here on the new loto is the open one, which the journal lines and insertGame both work
    // on.
    setNight(night);
    appendLog(LogEventKind::gameNightCreated, QStringLiteral("Soirée « %1 » créée").arg(night->title()));
    if (withFirstGame) {
        const Game* first = insertGame(1, GameFormat::classic, nullptr);
        night->setCurrentGameID(first->id());
    }
    carryOverProducts(previous, night);
    save();
    return night;
}

// Throws when another loto that is not deleted gives the same folder name. Names are compared
// after lotoFolderName has built them, so two different titles clash if they lead to one folder. A
// loto being edited passes itself as self, or it would clash with its own record.
void GameNightController::requireOwnDocumentsFolder(const QString& title,
                                                    const QDateTime& date,
                                                    const GameNight* self) const
{
    const QString folder = lotoFolderName(title, date);
    const std::vector<GameNight*> sharing = m_context.fetch<GameNight>([&](const GameNight& other) {
        return &other != self && !other.isDeleted() && lotoFolderName(other.title(), other.date()) == folder;
    });
    if (!sharing.empty()) {
        throw LotoError(LotoError::documentsFolderShared);
    }
}

void GameNightController::setNightTitle(GameNight& night, const QString& title)
{
    if (title == night.title()) {
        return;
    }
    requireOwnDocumentsFolder(title, night.date(), &night);
    night.setTitle(title);
    save();
}

// The date is part of the folder name, so moving a loto needs the same check as renaming it, made
// before the record changes.
void GameNightController::setNightDate(GameNight& night, const QDateTime& date)
{
    if (date == night.date()) {
        return;
    }
    requireOwnDocumentsFolder(night.title(), date, &night);
    night.setDate(date);
    save();
}

GameNight* GameNightController::takeoverSource() const
{
    const std::vector<GameNight*> nights = nonImportedNightsNewestFirst();
    return nights.empty() ? nullptr : nights.front();
}

// The game goes to the end of the program: with orders 1, 2 and 5 already taken it gets 6. The
// number is only what the caller wants shown and plays no part in that. Without a part, a new one
// is made for it.
Game* GameNightController::insertGame(qint64 number, GameFormat format, GamePart* part)
{
    qint64 order = 1;
    if (m_night) {
        for (const Game* game : m_night->games()) {
            order = std::max(order, saturatingAdd(game->order(), 1));
        }
    }
    Game* game = m_context.make<Game>(number, format, order);
    if (m_night) {
        m_night->appendGame(game);
    }
    (part ? part : newPart())->appendGame(game);
    // Goals are numbered from 1 in the order the format lists them; PlayState.cpp relies on that
    // order to tell which goals came earlier.
    qint64 targetOrder = 1;
    for (TargetKind kind : targetKindsOf(format)) {
        game->appendTarget(m_context.make<Target>(kind, targetOrder++));
    }
    appendLog(LogEventKind::program,
              QStringLiteral("Partie %1 ajoutée au programme (%2)").arg(number).arg(label(format)));
    return game;
}

void GameNightController::carryOverProducts(GameNight* previous, GameNight* night)
{
    if (!previous || !night || previous->id() == night->id() || previous->imported()) {
        return;
    }
    qint64 products = 0;
    qint64 units = 0;
    for (const InventoryProduct* old : previous->sortedProducts()) {
        // Only what was not won moves on: 10 units with 4 won carry over 6, and a product won
        // entirely is skipped.
        const qint64 left = saturatingSubtract(old->quantity(), old->wonQuantity());
        if (left <= 0) {
            continue;
        }
        // A new record is made, so the previous loto keeps its own figures. The creation date is
        // copied to it from the old product.
        InventoryProduct* carried =
            m_context.make<InventoryProduct>(old->label(), left, old->unitPrice(), old->donor());
        carried->setCreatedAt(old->createdAt());
        night->appendProduct(carried);
        ++products;
        units = saturatingAdd(units, left);
    }
    if (products > 0) {
        appendLog(LogEventKind::program,
                  QStringLiteral("%1 (%2) repris de la soirée « %3 »")
                      .arg(plural(products, QStringLiteral("produit")),
                           plural(units, QStringLiteral("unité")),
                           previous->title()));
    }
}
