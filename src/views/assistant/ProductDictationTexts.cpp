/*
 * Builds the French wording of the dictation sheet. Nothing is kept between calls: each function
 * works from its arguments alone, so the sheet can ask again whenever its kind or count changes.
 * The title, instruction and placeholder branch on the kind, while the two texts with a count take
 * their word from one shared helper and add the plural themselves.
 */
#include "views/assistant/ProductDictationTexts.h"

namespace
{
// Linux has no Mac: the sheet names the computer.
const QString speakClose = QStringLiteral("Parlez près de l’ordinateur");

// The singular, in lower case. Callers append a plain "s", which works because both words form
// their plural that way.
QString noun(ProductDictationSheet::Kind kind)
{
    return kind == ProductDictationSheet::Kind::products ? QStringLiteral("produit") : QStringLiteral("fournisseur");
}
} // namespace

QString dictationTitle(ProductDictationSheet::Kind kind)
{
    return kind == ProductDictationSheet::Kind::products ? QStringLiteral("Dicter les produits")
                                                         : QStringLiteral("Dicter les fournisseurs");
}

QString dictationInstruction(ProductDictationSheet::Kind kind)
{
    const bool products = kind == ProductDictationSheet::Kind::products;
    const QString opening =
        products
            ? QStringLiteral("Dites les produits reçus, avec leur quantité. Parlez distinctement, en français. ")
            : QStringLiteral("Dites seulement les noms des fournisseurs, l’un après l’autre. Parlez distinctement, "
                             "en français. ");
    const QString example = products
                                ? QStringLiteral("Par exemple : «\u00A0trois bouteilles de vin rouge, un jambon offert "
                                                 "par la boucherie Martin, deux paniers garnis à 30 euros\u00A0».")
                                : QStringLiteral("Par exemple : «\u00A0boucherie Martin, boulangerie Dupont, Carrefour "
                                                 "Market\u00A0».");
    const QString closing =
        products ? QStringLiteral(" Relisez le texte, puis «\u00A0Analyser\u00A0» : l’IA propose la liste, "
                                  "vous choisissez ce qui est ajouté.")
                 : QStringLiteral(" Relisez le texte, puis «\u00A0Analyser\u00A0» : l’IA propose les noms, "
                                  "vous choisissez ceux qui sont ajoutés.");
    // The pieces are joined without separators, so their spaces matter: the opening ends with one,
    // the closing begins with one, and the shared phrase has no full stop of its own.
    return opening + speakClose + QStringLiteral(". ") +
           QStringLiteral("Dites «\u00A0stop\u00A0» pour arrêter l’écoute") + QStringLiteral(". ") + example + closing;
}

QString dictationPlaceholder(ProductDictationSheet::Kind kind)
{
    const QString unit =
        kind == ProductDictationSheet::Kind::products ? QStringLiteral("un produit") : QStringLiteral("un nom");
    return QStringLiteral("Le texte dicté s’affiche ici, ") + unit +
           QStringLiteral(" par ligne. Parlez distinctement, en français. ") + speakClose +
           QStringLiteral(". Vous pouvez aussi corriger ou taper le texte.");
}

QString dictatedAddTitle(ProductDictationSheet::Kind kind, qsizetype count)
{
    if (count == 0) {
        return QStringLiteral("Ajouter");
    }
    // Zero has already returned, so 1 is the only singular left here.
    return QStringLiteral("Ajouter %1 %2%3").arg(count).arg(noun(kind), count == 1 ? QString() : QStringLiteral("s"));
}

QString dictatedAddedNotice(ProductDictationSheet::Kind kind, qsizetype count)
{
    if (count == 0 && kind == ProductDictationSheet::Kind::suppliers) {
        return QStringLiteral("Ces fournisseurs sont déjà dans le loto.");
    }
    // French keeps the singular for zero, so no product added gives "0 produit ajouté par la
    // saisie vocale." The ending is used twice to make noun and participle agree: 3 gives "3
    // fournisseurs ajoutés".
    const QString plural = count >= 2 ? QStringLiteral("s") : QString();
    return QStringLiteral("%1 %2%3 ajouté%3 par la saisie vocale.").arg(count).arg(noun(kind), plural);
}

QString dictatedOriginText(const QString& origin)
{
    return origin.isEmpty() ? QStringLiteral("—") : origin;
}
