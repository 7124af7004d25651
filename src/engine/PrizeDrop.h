#pragma once

#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

class GameNightController;
class InventoryProduct;
class Prize;
class PrizeItem;

// What a drag on the prize board carries: one plain-text string naming one record, "kind:ID" with the
// identifier in upper case. "unit" is one unit of a prize item, "product" one unit of a received product;
// "item" (all the units of a prize item) is emitted by no view but read like the others.
struct Payload
{
    enum class Kind
    {
        item,
        unit,
        product
    };

    Kind kind = Kind::unit;
    QUuid id;

    bool operator==(const Payload& other) const = default;
};

QString unitPayload(const PrizeItem& item);
QString productPayload(const InventoryProduct& product);
// Colons before the kind word are skipped; the kind is case-sensitive and the identifier strict (36
// characters of hex digits and hyphens, either case). Anything else is no payload.
std::optional<Payload> parsePayload(const QString& text);

// Applies the dropped strings in order onto `destination`, or back to the products to place without one.
// Returns false without an open loto or at the first string that is no payload (what earlier strings did
// stays done and saved); a string naming a record that no longer exists does nothing. The controller's
// LotoError passes through and stops the drop. Each identifier is looked up among the live records just
// before its string, so an item that an earlier string of the same drop deleted is never moved again.
bool applyDrop(const QStringList& strings, Prize* destination, GameNightController& ctl);
