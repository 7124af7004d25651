#include "services/LotAssistantFingerprint.h"

#include "services/LotAssistantRecords.h"

#include <QCryptographicHash>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

namespace
{
struct NotWritable
{};

QByteArray escaped(unsigned char byte)
{
    switch (byte) {
    case '"':
        return "\\\"";
    case '\\':
        return "\\\\";
    case '\b':
        return "\\b";
    case '\f':
        return "\\f";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    default:
        return "\\u00" + QByteArray::number(byte, 16).rightJustified(2, '0');
    }
}

// UTF-8 as it is, but for the quote, the backslash and the control characters.
QByteArray text(const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() + 2);
    out += '"';
    qsizetype plain = 0;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8.at(i));
        if (byte >= 0x20 && byte != '"' && byte != '\\') {
            continue;
        }
        out.append(utf8.constData() + plain, i - plain);
        out += escaped(byte);
        plain = i + 1;
    }
    out.append(utf8.constData() + plain, utf8.size() - plain);
    out += '"';
    return out;
}

QByteArray integer(qint64 value)
{
    return QByteArray::number(value);
}

QByteArray number(double value)
{
    if (!std::isfinite(value)) {
        throw NotWritable{};
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QByteArray(buffer, int(result.ptr - buffer));
}

QByteArray boolean(bool value)
{
    return value ? "true" : "false";
}

// Members written in ascending order of their keys' bytes, whatever order the caller lists them in.
QByteArray object(std::vector<std::pair<QByteArray, QByteArray>> members)
{
    std::sort(members.begin(), members.end());
    QByteArray out = "{";
    for (std::size_t i = 0; i < members.size(); ++i) {
        out += (i ? "," : "") + text(QString::fromLatin1(members[i].first)) + ':' + members[i].second;
    }
    return out + '}';
}

template <class T, class Write> QByteArray array(const std::vector<T>& elements, Write write)
{
    QByteArray out = "[";
    for (std::size_t i = 0; i < elements.size(); ++i) {
        out += (i ? "," : "") + write(elements[i]);
    }
    return out + ']';
}

QByteArray item(const LotAssistantRequest::Item& item)
{
    return object({{"product", text(item.product)}, {"quantity", integer(item.quantity)}});
}

QByteArray product(const LotAssistantRequest::Product& product)
{
    return object({{"ref", text(product.ref)},
                   {"label", text(product.label)},
                   {"quantity", integer(product.quantity)},
                   {"unitPrice", number(product.unitPrice)},
                   {"donor", text(product.donor)}});
}

QByteArray lot(const LotAssistantRequest::Lot& lot)
{
    return object({{"ref", text(lot.ref)},
                   {"number", integer(lot.number)},
                   {"position", text(lot.position)},
                   {"tirage", text(lot.tirage)},
                   {"fullCardOnly", boolean(lot.fullCardOnly)},
                   {"lastJeu", boolean(lot.lastJeu)},
                   {"items", array(lot.items, item)}});
}
} // namespace

QByteArray canonicalLotAssistantJson(const LotAssistantRequest& request)
{
    try {
        return object({{"title", text(request.title)},
                       {"instructions", text(request.instructions)},
                       {"minProductsPerLot", integer(request.minProductsPerLot)},
                       {"products", array(request.products, product)},
                       {"lots", array(request.lots, lot)}});
    } catch (const NotWritable&) {
        return {};
    }
}

QString lotAssistantFingerprint(const LotAssistantRequest& request)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(canonicalLotAssistantJson(request), QCryptographicHash::Sha256).toHex());
}
