/*
 * Copies a loto from the model into plain export records, and optionally reads the prize pictures
 * from disk into them. exportNight goes down from the night to games, then to draws and targets,
 * then to prizes and claims, handing the picture folder along as an optional whose absence means
 * "no pictures". The model is only read, and the records hold values, not pointers to model
 * objects. json adds the last step by passing the finished records to the encoder, which is where
 * dates are checked.
 */
#include "documents/LotoJsonExport.h"

#include "documents/LotoJsonCodec.h"
#include "model/Claim.h"
#include "model/DataLocation.h"
#include "model/Draw.h"
#include "model/FileName.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/LogEntry.h"
#include "model/Prize.h"
#include "model/Target.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{
// Only a bare file name is looked up, so that a stored name can never reach outside the picture folder.
std::optional<QString> pictureBase64(const QString& folder, const QString& name)
{
    if (!isBareFileName(name)) {
        return std::nullopt;
    }
    QFile file(QDir(folder).filePath(name));
    // isFile turns away a directory or a name with nothing behind it before the open is tried.
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    // readAll has no way to report a failure in its result, so the error state is checked
    // afterwards; otherwise a partly read picture could be exported as if complete. An empty file
    // is no error and gives a present but empty text.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return QString::fromLatin1(bytes.toBase64());
}

// title is left untouched and so stays empty; the content lines are joined by line feeds into
// details.
ExportPrize exportPrize(const Prize& prize, const std::optional<QString>& pictureFolder)
{
    ExportPrize result;
    result.details = prize.contentLines().join(QLatin1Char('\n'));
    result.donor = prize.effectiveDonor();
    result.order = prize.order();
    result.imageName = prize.imageName();
    // The name is exported in any case. The picture is added only when pictures were asked for and
    // the prize names one, and it stays absent when the file cannot be read.
    if (pictureFolder && prize.imageName()) {
        result.imageBase64 = pictureBase64(*pictureFolder, *prize.imageName());
    }
    return result;
}

// Filled by position, in the field order of ExportClaim. The vector is built from a pair of
// iterators so that each declared number is converted to qint64 with the order kept.
ExportClaim exportClaim(const Claim& claim)
{
    return {claim.statusRaw(),
            claim.name(),
            claim.table(),
            claim.cardNumber(),
            std::vector<qint64>(claim.declaredNumbers().begin(), claim.declaredNumbers().end()),
            claim.rejectionReason(),
            claim.timestamp(),
            claim.decidedAt(),
            claim.triggerDrawValue(),
            claim.validatedAnyway()};
}

ExportTarget exportTarget(const Target& target, const std::optional<QString>& pictureFolder)
{
    // The two empty braces are prizes and claims, which the loops below fill in the model's sorted
    // order.
    ExportTarget result{target.kindRaw(), target.order(), target.statusRaw(), target.closedAt(), {}, {}};
    for (const Prize* prize : target.sortedPrizes()) {
        result.prizes.push_back(exportPrize(*prize, pictureFolder));
    }
    // Every claim, whatever became of it.
    for (const Claim* claim : target.sortedClaims()) {
        result.claims.push_back(exportClaim(*claim));
    }
    return result;
}

// Kind, format and status are taken in their raw form throughout, so the archive holds the stored
// values.
ExportGame exportGame(const Game& game, const std::optional<QString>& pictureFolder)
{
    ExportGame result{game.number(),
                      game.formatRaw(),
                      game.statusRaw(),
                      game.createdAt(),
                      game.startedAt(),
                      game.finishedAt(),
                      {},
                      {}};
    // Cancelled draws are exported too, with their flag and time, so the full sequence of draws
    // can be read back.
    for (const Draw* draw : game.sortedDraws()) {
        result.draws.push_back({draw->value(), draw->timestamp(), draw->cancelled(), draw->cancelledAt()});
    }
    for (const Target* target : game.sortedTargets()) {
        result.targets.push_back(exportTarget(*target, pictureFolder));
    }
    return result;
}
} // namespace

ExportGameNight LotoJsonExport::exportNight(const GameNight& night,
                                            const DataLocation& location,
                                            bool includeImages,
                                            const QDateTime& exportedAt)
{
    // Folds the flag and the path into one optional, worked out once for the night.
    const std::optional<QString> pictureFolder =
        includeImages ? std::optional<QString>(location.prizeImagesFolder(night.id())) : std::nullopt;
    // formatVersion keeps its default of 1, the one version that decodeLotoJson accepts.
    ExportGameNight result;
    result.exportedAt = exportedAt;
    result.title = night.title();
    result.venue = night.venue();
    result.date = night.date();
    result.createdAt = night.createdAt();
    result.status = night.statusRaw();
    result.singleWinnerLegacy = night.singleWinnerLegacy();
    result.numbersPerLine = night.numbersPerLine();
    result.linesPerCard = night.linesPerCard();
    result.publicTheme = night.publicThemeRaw();
    for (const Game* game : night.sortedGames()) {
        result.games.push_back(exportGame(*game, pictureFolder));
    }
    for (const LogEntry* entry : night.sortedLog()) {
        result.log.push_back({entry->timestamp(), entry->kindRaw(), entry->label(), entry->gameNumber()});
    }
    return result;
}

QByteArray LotoJsonExport::json(const GameNight& night, const DataLocation& location, const QDateTime& exportedAt)
{
    return encodeLotoJson(exportNight(night, location, true, exportedAt));
}
