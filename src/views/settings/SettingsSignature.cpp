/*
 * Flattens the watched settings of a loto into one text, so that two states can be compared as
 * strings. A value added to the list is from then on also saved and journaled by the settings
 * sheet.
 */
#include "views/settings/SettingsSignature.h"

#include "model/GameNight.h"

#include <QStringList>

namespace
{
QString flag(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}
} // namespace

QString settingsSignature(const GameNight* night)
{
    if (!night) {
        return {};
    }
    // A hall screen that isn't set and one with an empty name give the same text, so going from
    // one to the other counts as no change.
    const QStringList values{
        night->title(),
        night->venue(),
        night->date().toUTC().toString(Qt::ISODate),
        QString::number(night->numbersPerLine()),
        flag(night->soundEnabled()),
        flag(night->voiceEnabled()),
        night->publicThemeRaw(),
        night->publicScreenName().value_or(QString()),
        QString::number(night->autoDrawInterval()),
        flag(night->showGridPublicly()),
        flag(night->maleVoice()),
        flag(night->showRecentNumbersPublicly()),
        flag(night->showSponsorsPublicly()),
        flag(night->showPrizesPublicly()),
        flag(night->showGameLabelPublicly()),
        flag(night->voucherQRCode()),
    };
    return values.join(QLatin1Char('|'));
}
