/*
 * Counts the passes a loto has used and recognises a request already passed by comparing
 * fingerprints. currentFingerprint() rebuilds the request from the engine and turns a refusal to
 * build it into nullopt, which its callers take as no match or as nothing to add.
 */
#include "services/LotAssistantPasses.h"

#include "engine/GameNightController.h"
#include "model/GameNight.h"
#include "services/LotAssistantError.h"
#include "services/LotAssistantFingerprint.h"
#include "services/PreparedLotRequest.h"

#include <optional>

namespace
{
std::optional<QString> currentFingerprint(GameNightController& engine)
{
    try {
        return lotAssistantFingerprint(buildLotAssistantRequest(engine).request);
    } catch (const LotoError&) {
    } catch (const LotAssistantError&) {
    }
    return std::nullopt;
}
} // namespace

qint64 lotAssistantPassesLeft(const GameNightController& engine)
{
    const qint64 used = engine.night() ? engine.night()->lotAssistantPassCount() : 0;
    // A count of 22 gives max(0, 20 - 22) = 0.
    return std::max<qint64>(0, lotAssistantPassLimit - used);
}

bool isLotAssistantRequestPassed(GameNightController& engine)
{
    // Tested first, so that no request is built and hashed when there is nothing to compare it
    // with.
    if (!engine.night() || engine.night()->lotAssistantPassed().isEmpty()) {
        return false;
    }
    const std::optional<QString> fingerprint = currentFingerprint(engine);
    return fingerprint && engine.night()->lotAssistantPassed().contains(*fingerprint);
}

void recordLotAssistantPass(GameNightController& engine, const QString& sentFingerprint)
{
    if (!engine.night()) {
        return;
    }
    QStringList fingerprints{sentFingerprint};
    const std::optional<QString> after = currentFingerprint(engine);
    // When the lots still give the request that was sent, one fingerprint is enough.
    if (after && *after != sentFingerprint) {
        fingerprints.append(*after);
    }
    engine.countLotAssistantPass(fingerprints);
}
