/*
 * Writes a lot assistant request as canonical JSON bytes and hashes them. CanonicalWriter appends
 * to one buffer while the record functions dictate the members, nested through array(). A price
 * that is not finite breaks off the writing, and the whole text then becomes empty. Changing the
 * keys, their order or the escaping alters the fingerprints, so stored ones would stop matching.
 */
#include "services/LotAssistantFingerprint.h"

#include "services/LotAssistantRecords.h"

#include <QCryptographicHash>

#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// Thrown by number() to leave the nested record functions at once, without each of them passing an
// error on.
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
        // text() sends only quotes, backslashes and bytes below 0x20, so what arrives here is a
        // control character without a short form. Two digits are enough: byte 0x1f gives "1f", and
        // byte 1 gives "1", padded to "01".
        return "\\u00" + QByteArray::number(byte, 16).rightJustified(2, '0');
    }
}

// Appends one canonical JSON text into a single buffer. Objects take their members in ascending byte order of
// their keys, which the record functions below list in that order (checked in debug builds).
class CanonicalWriter final
{
public:
    // UTF-8 as it is, but for the quote, the backslash and the control characters.
    void text(const QString& value)
    {
        const QByteArray utf8 = value.toUtf8();
        m_out += '"';
        // Start of the bytes not yet copied; plain bytes are appended a run at a time. For a"b,
        // the quote at index 1 flushes the a, its escape follows, plain becomes 2, and the append
        // after the loop adds the b.
        qsizetype plain = 0;
        for (qsizetype i = 0; i < utf8.size(); ++i) {
            const auto byte = static_cast<unsigned char>(utf8.at(i));
            // Bytes from 0x80 up pass as plain, which keeps multi-byte UTF-8 sequences whole. This
            // needs the unsigned type: as signed char they would be negative and get escaped.
            if (byte >= 0x20 && byte != '"' && byte != '\\') {
                continue;
            }
            m_out.append(utf8.constData() + plain, i - plain);
            m_out += escaped(byte);
            plain = i + 1;
        }
        m_out.append(utf8.constData() + plain, utf8.size() - plain);
        m_out += '"';
    }
    void integer(qint64 value) { m_out += QByteArray::number(value); }
    // The shortest text that reads back as the same double.
    void number(double value)
    {
        // JSON has no form for infinity or NaN.
        if (!std::isfinite(value)) {
            throw NotWritable{};
        }
        char buffer[32];
        // Without a format or precision, to_chars gives the shortest round-trip text and ignores
        // the locale: 3.0 becomes 3, and 12.5 stays 12.5. The longest such text has 24 characters,
        // so the buffer suffices and the error code need not be read.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        m_out.append(buffer, result.ptr - buffer);
    }
    void boolean(bool value) { m_out += value ? "true" : "false"; }

    void beginObject()
    {
        m_out += '{';
        // One entry per open object, null until its first key. A nested object thus leaves its
        // parent's last key, and so its parent's commas, undisturbed.
        m_lastKeys.push_back(nullptr);
    }
    void key(const char* name)
    {
        // A reference, so that the assignment below updates the top entry. Only the pointer is
        // kept and the name is written unescaped, so callers must pass plain literals.
        const char*& last = m_lastKeys.back();
        Q_ASSERT(!last || std::strcmp(last, name) < 0);
        if (last) {
            m_out += ',';
        }
        last = name;
        m_out += '"';
        m_out += name;
        m_out += "\":";
    }
    void endObject()
    {
        m_lastKeys.pop_back();
        m_out += '}';
    }
    template <class T, class Write> void array(const std::vector<T>& elements, Write write)
    {
        m_out += '[';
        for (std::size_t i = 0; i < elements.size(); ++i) {
            if (i > 0) {
                m_out += ',';
            }
            // The callback must append exactly one value, since the commas are placed around it
            // here.
            write(*this, elements[i]);
        }
        m_out += ']';
    }

    QByteArray take() { return std::move(m_out); }

private:
    QByteArray m_out;
    std::vector<const char*> m_lastKeys;
};

void item(CanonicalWriter& out, const LotAssistantRequest::Item& item)
{
    out.beginObject();
    out.key("product");
    out.text(item.product);
    out.key("quantity");
    out.integer(item.quantity);
    out.endObject();
}

void product(CanonicalWriter& out, const LotAssistantRequest::Product& product)
{
    // A new key must go in at its place in byte order, where capitals sort before small letters,
    // not at the end.
    out.beginObject();
    out.key("donor");
    out.text(product.donor);
    out.key("label");
    out.text(product.label);
    out.key("quantity");
    out.integer(product.quantity);
    out.key("ref");
    out.text(product.ref);
    out.key("unitPrice");
    out.number(product.unitPrice);
    out.endObject();
}

void lot(CanonicalWriter& out, const LotAssistantRequest::Lot& lot)
{
    out.beginObject();
    out.key("fullCardOnly");
    out.boolean(lot.fullCardOnly);
    out.key("items");
    out.array(lot.items, item);
    out.key("lastJeu");
    out.boolean(lot.lastJeu);
    out.key("number");
    out.integer(lot.number);
    out.key("position");
    out.text(lot.position);
    out.key("ref");
    out.text(lot.ref);
    out.key("tirage");
    out.text(lot.tirage);
    out.endObject();
}
} // namespace

QByteArray canonicalLotAssistantJson(const LotAssistantRequest& request)
{
    CanonicalWriter out;
    try {
        out.beginObject();
        out.key("instructions");
        out.text(request.instructions);
        out.key("lots");
        out.array(request.lots, lot);
        out.key("minProductsPerLot");
        out.integer(request.minProductsPerLot);
        out.key("products");
        out.array(request.products, product);
        out.key("title");
        out.text(request.title);
        out.endObject();
    } catch (const NotWritable&) {
        // What was written before the bad price is dropped. The empty text cannot be mistaken for
        // a written request, which has at least its braces.
        return {};
    }
    return out.take();
}

QString lotAssistantFingerprint(const LotAssistantRequest& request)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(canonicalLotAssistantJson(request), QCryptographicHash::Sha256).toHex());
}
