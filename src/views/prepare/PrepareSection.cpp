/*
 * Holds the fixed French texts of the preparation tabs: their names, their guide titles and their
 * guide steps. The functions keep no changing state and depend only on the section passed in.
 * Names and titles are chosen by enumerator, while the steps are looked up by the enum's numeric
 * value, so the table of guides must stay in the order of PrepareSection.
 */
#include "views/prepare/PrepareSection.h"

#include <cstddef>

namespace
{
// One guide per tab, in the tabs' order. The lots guide keeps its straight quotes and apostrophes.
const std::array<QStringList, 3>& guides()
{
    static const std::array<QStringList, 3> table{
        QStringList{
            QStringLiteral(
                "1- Tous vos partenaires sont des fournisseurs, avec un rôle : simple fournisseur (les "
                "produits sont achetés chez lui), donateur ou sponsor. «\u00A0Ajouter un partenaire\u00A0» crée un "
                "fournisseur ; cliquez sur son rôle pour le changer. «\u00A0Dicter les fournisseurs\u00A0» ajoute "
                "les noms que vous dites, après relecture."),
            QStringLiteral(
                "2- Donateur : il offre un produit ou un service («\u00A0Offert par\u00A0» sur les étiquettes et les "
                "bons). Activez «\u00A0Logo à l’entracte\u00A0» s’il souhaite que son logo soit visible."),
            QStringLiteral("3- Sponsor : il paie pour que son logo passe à l’entracte. Réglez sur sa carte la durée "
                           "minimum d’affichage de son logo (5 min par défaut, de 1 à 20 min), comme prévu à son "
                           "contrat, cumulée sur les entractes. Elle n’est pas imposée : pendant l’entracte, un "
                           "rappel indique le temps restant ; elle figure sur l’attestation."),
            QStringLiteral(
                "4- Cliquez sur le carré du logo pour l’ajouter (fichier PNG, JPG ou Images). «\u00A0Chercher "
                "sur internet…\u00A0» trouve le logo du partenaire à partir de son nom. Sans logo, un "
                "partenaire ne passe pas à l’entracte : le cadre «\u00A0À l’entracte\u00A0» montre ceux que la "
                "salle verra."),
            QStringLiteral(
                "5- Les filtres au-dessus de la liste n’affichent qu’un rôle. «\u00A0Importer\u00A0» reprend une "
                "liste de partenaires exportée au préalable."),
        },
        QStringList{
            QStringLiteral(
                "1- Saisissez les produits reçus avec «\u00A0Ajouter un produit\u00A0» : libellé, quantité et prix "
                "unitaire. «\u00A0Dicter les produits\u00A0» remplit le libellé et la quantité à partir de ce que "
                "vous dites ; vous relisez la liste avant l’ajout."),
            QStringLiteral(
                "2- Dans la colonne «\u00A0PROVENANCE\u00A0», choisissez le donateur (don) ou le fournisseur "
                "(achat) de chaque produit. Créez-les d’abord dans «\u00A0Partenaires\u00A0»."),
            QStringLiteral(
                "3- «\u00A0Importer\u00A0» reprend une liste de produits exportée auparavant ; «\u00A0Exporter\u00A0» "
                "l’enregistre dans un fichier."),
            QStringLiteral("4- Les produits non gagnés sont repris par le loto suivant."),
            QStringLiteral(
                "5- Ensuite, dans «\u00A0Lots et parties\u00A0», créez les parties et placez les produits dans les "
                "lots."),
            QStringLiteral("6- Ensuite, dans «\u00A0Produits\u00A0», indiquez la provenance de chaque produit."),
        },
        QStringList{
            QStringLiteral("1- Une partie est un ensemble de jeux. Un jeu est un ensemble de tirages et chaque tirage "
                           "terminé apporte au gagnant un lot."),
            QStringLiteral("2- Un jeu peut être de type classique (3 tirages :1 ligne, 2 lignes, carton plein), "
                           "carton plein seul (1 tirage) ou malchanceux (1 tirage)."),
            QStringLiteral("3- Les produits restant à placer dans les lots et saisis l'étape précédente apparaissent "
                           "sur la droite"),
            QStringLiteral(
                "4- Pour aller plus vite, cliquez sur «\u00A0Placer automatiquement\u00A0» pour répartir les produits "
                "dans les lots avec des règles spécifiques (lot '1 ligne' moins cher que lot '2 "
                "lignes'...)"),
            QStringLiteral("5- Vous pouvez répartir différemment les produits dans les lots en les déplaçant dans "
                           "d'autres lots."),
            QStringLiteral("6- Avant le début du loto, pensez bien à imprimer les étiquettes à coller sur les lots + "
                           "les bons de lot qui seront donnés aux gagnants."),
        },
    };
    // Returned by reference to a static table, so the reference stays valid after the call.
    return table;
}
} // namespace

// This name is both the tab button's text and, except for the lots, the guide's title; changing it
// here changes both. The guide texts quote the names as plain words and must be edited separately.
QString sectionName(PrepareSection section)
{
    // With no default case, a compiler that warns about unhandled enumerators can point here when
    // a section is added.
    switch (section) {
    case PrepareSection::partners:
        return QStringLiteral("Partenaires");
    case PrepareSection::products:
        return QStringLiteral("Produits");
    case PrepareSection::lots:
        return QStringLiteral("Lots et parties");
    }
    // Reached only with a value that is none of the enumerators; the result is then an empty
    // string.
    return {};
}

QString guideTitle(PrepareSection section)
{
    // Partners and products reuse the tab name, so guideTitle(PrepareSection::products) gives
    // "Produits".
    return section == PrepareSection::lots ? QStringLiteral("Préparer le loto") : sectionName(section);
}

QStringList guideSteps(PrepareSection section)
{
    // The enum value is the row of the table: partners is 0, products 1, lots 2. A section added
    // to the enum needs its own list at the same position and a larger array, or at() throws. The
    // caller gets its own QStringList, which shares its data with the table until one of them is
    // modified, so changing the result never alters the table.
    return guides().at(static_cast<std::size_t>(section));
}
