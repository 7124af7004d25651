#pragma once

#include <QString>
#include <QStringList>

class QSettings;

// The association that organises the loto, as the settings describe it once for every loto. Documents that
// speak for it print its identity lines.
struct Association
{
    QString name{};
    // Possibly on several lines.
    QString address{};
    QString email{};
    QString phone{};
    // Its number in the national register of associations.
    QString rna{};
    QString siret{};

    bool operator==(const Association&) const = default;

    // The six user defaults "associationName", "associationAddress", "associationEmail", "associationPhone",
    // "associationRNA" and "associationSIRET", each trimmed of white space; an absent key reads as empty.
    static Association fromDefaults(QSettings& defaults);
    // The user default "presidentName" as stored; empty when absent.
    static QString storedPresidentName(QSettings& defaults);

    // The name, the address lines, "Tél. phone · email", "RNA rna · SIRET siret", leaving out what is empty.
    QStringList lines() const;

    // Whether attestations can be signed: both texts hold more than white space.
    static bool hasNameAndPresident(const QString& name, const QString& president);
};

// The whole text, trimmed of white space, is one address of the form local@domain.tld, with no "@" or white
// space in any part, no dot in the last part and at least two characters there.
bool isValidEmail(const QString& text);
