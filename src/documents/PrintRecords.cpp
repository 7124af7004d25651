/*
 * Turns a loto into plain text, hashes the text and compares the digest with strings kept in the
 * settings. The program text decides whether a printable is still current; the preparation text
 * decides whether to offer the printables again. The digests outlive a run of the application, so
 * changing a field, a separator or the order of lines here makes the records already stored stop
 * matching.
 */
#include "documents/PrintRecords.h"

#include "documents/VoucherList.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/Prize.h"
#include "model/Sponsor.h"
#include "model/Text.h"

#include <QCryptographicHash>
#include <QSettings>

#include <charconv>
#include <cmath>
#include <optional>

namespace
{
QString number(qint64 value)
{
    return QString::number(value);
}

// Fixed notation, never an exponent, with as few digits as read back to the same double.
QString number(double value)
{
    // Room for the longest fixed form of a double: 309 integer digits, or a fraction down to 5e-324.
    char digits[512];
    // Without a precision, to_chars picks the shortest digits that read back exactly, and it
    // ignores the locale, so the decimal sign is a point on any machine.
    const std::to_chars_result result =
        std::to_chars(std::begin(digits), std::end(digits), value, std::chars_format::fixed);
    QString text = QString::fromLatin1(digits, result.ptr - digits);
    // A whole value comes out bare, so 3 becomes "3.0"; infinities and NaN are left as they are.
    if (std::isfinite(value) && !text.contains(u'.')) {
        text += QStringLiteral(".0");
    }
    return text;
}

QString secondsSince1970(const QDateTime& date)
{
    // Milliseconds survive as the fraction: 1500 ms gives "1.5" and 2000 ms gives "2.0".
    return number(double(date.toMSecsSinceEpoch()) / 1000.0);
}

// The fields of a voucher that the printables show, winners aside: a validated win changes nothing.
QString voucherFields(const PrizeVoucher& voucher)
{
    // A voucher without a sub-part writes 0 in that place, so the number of fields stays the same.
    // Number 12 of game 3 without sub-part starts "12|3|0|".
    return QStringList{number(voucher.number),
                       number(voucher.game),
                       number(voucher.subPart.value_or(0)),
                       rawText(voucher.target),
                       voucher.prize->contentLines().join(u';'),
                       voucher.prize->effectiveDonor()}
        .join(u'|');
}

QString sha256(const QString& text)
{
    return PrintRecords::hexDigest(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256));
}

std::optional<QString> storedString(QSettings& defaults, const QString& key)
{
    const QVariant value = defaults.value(key);
    // An absent key stays apart from a stored empty string, so callers can tell "never recorded"
    // from a recorded value.
    return value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
}
} // namespace

QString PrintRecords::programFingerprintText(const GameNight& night)
{
    QString text = night.title() + u'|' + night.venue() + u'|' + secondsSince1970(night.date());
    for (const PrizeVoucher& voucher : VoucherList::prizeVouchers(night)) {
        text += u'\n' + voucherFields(voucher);
    }
    return text;
}

QString PrintRecords::preparationFingerprintText(const GameNight& night, const std::vector<Sponsor>& partners)
{
    // Suppliers keep the order of the list they come in, so reordering them changes the
    // fingerprint, while edits to other partners do not.
    QStringList supplierLines;
    for (const Sponsor& partner : partners) {
        if (partner.role == Sponsor::Role::supplier) {
            supplierLines.append(uuidText(partner.id) + u'|' + trimBlanks(partner.name) + u'|' +
                                 partner.logo.value_or(QString()));
        }
    }
    QString text = supplierLines.join(u'\n');
    for (const InventoryProduct* product : night.sortedProducts()) {
        // The "P" and "L" tags keep product lines and voucher lines apart in the hashed text.
        text += QStringLiteral("\nP|") + uuidText(product->id()) + u'|' + product->label() + u'|' +
                number(product->quantity()) + u'|' + number(product->unitPrice()) + u'|' + product->donor();
    }
    for (const PrizeVoucher& voucher : VoucherList::prizeVouchers(night)) {
        text += QStringLiteral("\nL|") + voucherFields(voucher);
    }
    return text;
}

QString PrintRecords::programFingerprint(const GameNight& night)
{
    return sha256(programFingerprintText(night));
}

QString PrintRecords::preparationFingerprint(const GameNight& night, const std::vector<Sponsor>& partners)
{
    return sha256(preparationFingerprintText(night, partners));
}

QString PrintRecords::hexDigest(const QByteArray& digest)
{
    return QString::fromLatin1(digest.toHex());
}

QString PrintRecords::printedKey(ExportKind kind, const GameNight& night)
{
    return QStringLiteral("printed.") + uuidText(night.id()) + u'.' + rawText(kind);
}

QString PrintRecords::preparedKey(const GameNight& night)
{
    return QStringLiteral("prepared.") + uuidText(night.id());
}

std::vector<ExportKind> PrintRecords::outdatedPrintables(const GameNight& night, QSettings& defaults)
{
    std::vector<ExportKind> outdated;
    for (ExportKind kind : printables) {
        if (!isPrinted(kind, night, defaults)) {
            outdated.push_back(kind);
        }
    }
    return outdated;
}

bool PrintRecords::isPrinted(ExportKind kind, const GameNight& night, QSettings& defaults)
{
    // A missing record is an empty optional, which equals no string, so a printable never recorded
    // counts as not printed.
    return storedString(defaults, printedKey(kind, night)) == programFingerprint(night);
}

void PrintRecords::markPrepared(const GameNight& night, const std::vector<Sponsor>& partners, QSettings& defaults)
{
    // Overwriting here would accept later changes silently, and shouldOfferPrintables() would no
    // longer notice them.
    if (!defaults.contains(preparedKey(night))) {
        defaults.setValue(preparedKey(night), preparationFingerprint(night, partners));
    }
}

bool PrintRecords::shouldOfferPrintables(const GameNight& night,
                                         const std::vector<Sponsor>& partners,
                                         QSettings& defaults)
{
    // Once a preparation record exists it decides alone: if it matches, outdated printables are
    // not even looked at.
    if (const std::optional<QString> prepared = storedString(defaults, preparedKey(night))) {
        return *prepared != preparationFingerprint(night, partners);
    }
    return !outdatedPrintables(night, defaults).empty();
}
