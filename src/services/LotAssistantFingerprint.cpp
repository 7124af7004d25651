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
{
};

QByteArray text(const QString& value)
{
    QByteArray out = "\"";
    for (const char c : value.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20) {
                out += "\\u00" + QByteArray::number(byte, 16).rightJustified(2, '0');
            } else {
                out += c;
            }
        }
    }
    return out + '"';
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
