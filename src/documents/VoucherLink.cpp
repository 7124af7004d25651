/*
 * Builds the two printed forms of a voucher's link, which share one path builder so that the
 * scanned and the hand-typed link lead to the same place.
 */
#include "documents/VoucherLink.h"

namespace
{
QString path(const QString& playerCode, qint64 lotNumber, qint64 voucherCount)
{
    return QStringLiteral("/q/") + playerCode + QLatin1Char('-') + QString::number(lotNumber) + QLatin1Char('-') +
           QString::number(voucherCount);
}
} // namespace

QUrl defaultServiceAddress()
{
    return QUrl(QStringLiteral("https://www.ludora.app"));
}

QString voucherURL(const QUrl& serviceAddress, const QString& playerCode, qint64 lotNumber, qint64 voucherCount)
{
    return QStringLiteral("https://") + serviceAddress.host() + path(playerCode, lotNumber, voucherCount);
}

QString voucherLinkText(const QUrl& serviceAddress, const QString& playerCode, qint64 lotNumber, qint64 voucherCount)
{
    QString host = serviceAddress.host();
    if (host.startsWith(QStringLiteral("www."))) {
        host.remove(0, 4);
    }
    return host + path(playerCode, lotNumber, voucherCount);
}
