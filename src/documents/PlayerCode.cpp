/*
 * Gives a loto a random code once and returns that same code on later calls, as long as its
 * vouchers carry a QR code.
 */
#include "documents/PlayerCode.h"

#include "model/GameNight.h"
#include "model/RandomSource.h"

namespace
{
constexpr int codeLength = 6;
const QString alphabet = QStringLiteral("23456789ABCDEFGHJKMNPQRSTUVWXYZ");
} // namespace

bool voucherQRCodeEnabled(const GameNight& night)
{
    return night.voucherQRCode();
}

QString makePlayerCode(RandomSource& random)
{
    QString code;
    for (int i = 0; i < codeLength; ++i) {
        code.append(alphabet.at(qsizetype(random.bounded(quint32(alphabet.size())))));
    }
    return code;
}

std::optional<QString> ensurePlayerCode(GameNight& night, RandomSource& random, const std::function<void()>& save)
{
    if (!voucherQRCodeEnabled(night)) {
        return std::nullopt;
    }
    if (night.playerCode()) {
        return night.playerCode();
    }
    night.setPlayerCode(makePlayerCode(random));
    // The callback gets no argument, so the code must already be on the loto when it runs.
    save();
    return night.playerCode();
}
