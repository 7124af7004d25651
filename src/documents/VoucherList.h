#pragma once

#include "model/Vocabularies.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class Claim;
class GameNight;
class Prize;
struct Sponsor;

// One printed prize: a voucher, a label, a line of the print records.
struct PrizeVoucher
{
    // The prize's number in the program; 0 when it has none.
    qint64 number = 0;
    // The displayed number of the game's part.
    qint64 game = 0;
    // The game's place in its part, only when the part holds two games or more.
    std::optional<qint64> subPart;
    TargetKind target = TargetKind::fullCard;
    Prize* prize = nullptr;
    // The validated claims of the draw goal, earlier first.
    std::vector<Claim*> winners;
};

// The partners credited together on a strip: "Offert par" (given) or "Acheté chez" (bought). Never empty.
struct StripGroup
{
    QString prefix;
    QStringList names;

    bool operator==(const StripGroup&) const = default;
};

// Which prizes get a voucher and whom each prize credits. Partner names are trimmed of horizontal blanks and
// compared exactly otherwise (case and accents matter), canonically equivalent forms being the same name.
class VoucherList
{
public:
    VoucherList() = delete;

    // The form partner names are compared in: trimmed of horizontal blanks, "é" typed as one character or as
    // "e" and an accent being one name.
    static QString partnerNameKey(const QString& name);

    // "Aucun lot saisi dans le programme.": the vouchers and labels of a program without prizes.
    static QString noPrizeText();
    // The prizes in program order, games set aside ("notPlayed") left out. Numbers count the whole program,
    // so a game left out leaves a gap in the printed numbers.
    static std::vector<PrizeVoucher> prizeVouchers(const GameNight& night);

    // The donor texts of the prize's products in item order, trimmed, each once; none for a deleted product.
    static QStringList productDonors(const Prize& prize);
    // "Offert par": product donors that name no supplier or sponsor partner.
    static QStringList giftDonors(const Prize& prize, const std::vector<Sponsor>& partners);
    // "Acheté chez": product donors that name a supplier partner. A sponsor partner is credited in neither list.
    static QStringList purchaseSuppliers(const Prize& prize, const std::vector<Sponsor>& partners);
    // The gift group first, then the purchase group, each only when it names someone.
    static std::vector<StripGroup> stripGroups(const Prize& prize, const std::vector<Sponsor>& partners);
};
