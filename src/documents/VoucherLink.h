#pragma once

#include <QString>
#include <QUrl>

// The link printed on a prize voucher: the maker's web service, the path "/q/", then the loto's player code,
// the voucher's lot number and the number of vouchers in the document, each after a hyphen.

// The maker's web service as the settings give it by default. Only its host is used: links are always https.
QUrl defaultServiceAddress();

// "https://www.ludora.app/q/K7M2QX-7-31": the text of the QR code.
QString voucherURL(const QUrl& serviceAddress, const QString& playerCode, qint64 lotNumber, qint64 voucherCount);
// "ludora.app/q/K7M2QX-7-31": the same without the scheme and the leading "www." of the host, to type by hand.
QString voucherLinkText(const QUrl& serviceAddress, const QString& playerCode, qint64 lotNumber, qint64 voucherCount);
