#pragma once

#include "documents/ExportKind.h"

#include <QByteArray>
#include <QString>

#include <vector>

class GameNight;
class QSettings;
struct Sponsor;

// Whether the printed documents of a loto still match it. Two SHA-256 fingerprints (64 lower-case hex
// digits) sum a loto up: the program one covers what the printables show, the preparation one the partners
// who supply, the products and the prizes. The user defaults keep, per loto, the program fingerprint each
// printable was last printed or saved with ("printed." + loto id + "." + record word) and the preparation
// fingerprint last acknowledged ("prepared." + loto id). Nothing is cached: every call recomputes.
class PrintRecords
{
public:
    PrintRecords() = delete;

    // The texts that are hashed. Numbers are plain decimals, doubles in their shortest exact form with a
    // fractional part ("3.0"), ids in upper case: a fingerprint must not change with the machine or a restart.
    static QString programFingerprintText(const GameNight& night);
    // `partners` is the loto's partner list; only the suppliers count.
    static QString preparationFingerprintText(const GameNight& night, const std::vector<Sponsor>& partners);

    static QString programFingerprint(const GameNight& night);
    static QString preparationFingerprint(const GameNight& night, const std::vector<Sponsor>& partners);
    static QString hexDigest(const QByteArray& digest);

    static QString printedKey(ExportKind kind, const GameNight& night);
    static QString preparedKey(const GameNight& night);

    // The printables without a record of the current program, in their order.
    static std::vector<ExportKind> outdatedPrintables(const GameNight& night, QSettings& defaults);
    static bool isPrinted(ExportKind kind, const GameNight& night, QSettings& defaults);
    // Records the preparation as it stands, only the first time: a record already there is kept.
    static void markPrepared(const GameNight& night, const std::vector<Sponsor>& partners, QSettings& defaults);
    // Whether to show the printables before play: the preparation changed since it was recorded, or, with no
    // record of it, a printable is outdated.
    static bool
    shouldOfferPrintables(const GameNight& night, const std::vector<Sponsor>& partners, QSettings& defaults);
};
