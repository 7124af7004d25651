#pragma once

#include "model/Sponsor.h"

#include <QByteArray>
#include <QLatin1String>
#include <QStringList>

#include <optional>
#include <vector>

class DataLocation;
class GameNight;

// The partner list file, format "loto-sponsors" version 1: the partners of one loto with their logos and the
// labels of the products each gave or sold, for another loto or another computer. Written pretty-printed
// with sorted keys; identifiers, logo minutes and logo file names are not part of it.
class SponsorTransfer
{
public:
    static constexpr QLatin1String format{"loto-sponsors"};
    static constexpr qint64 version = 1;

    struct Item
    {
        // Trimmed of spaces and tabs when written.
        QString name{};
        // The logo file's bytes as stored (a PNG image), carried in Base64.
        std::optional<QByteArray> logoPNG{};
        QStringList products{};
        // Any text is read; the importing side decides what an unknown role becomes.
        std::optional<QString> role{};
        std::optional<bool> showsLogo{};
        std::optional<bool> alsoSponsor{};
        // Never written; read for an item whose role is "sponsor".
        std::optional<bool> alsoSupplier{};

        bool operator==(const Item&) const = default;
    };

    // The file of these partners, in this order ("export" is a C++ keyword, hence the names of both ends).
    static QByteArray
    exportFile(const std::vector<Sponsor>& sponsors, const GameNight& night, const DataLocation& location);
    // One partner as the file carries it; a logo file that cannot be read only leaves the logo out.
    static Item makeItem(const Sponsor& sponsor, const GameNight& night, const DataLocation& location);
    // The items in file order. Throws SponsorError::notASponsorFile for anything but such a file of version 1:
    // text that is not JSON, a required key missing, a value of the wrong type, a version that is not the
    // integer 1, a logo that is not strict Base64. Nothing of a refused file is used.
    static std::vector<Item> importFile(const QByteArray& bytes);
};
