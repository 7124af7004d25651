/*
 * Turns partner data into the French wording that the partners tab shows: initials, role names and
 * symbols, captions, removal prompts, empty-list lines and the intermission summary. The functions
 * hold no state and touch no widget, so a result depends on the arguments alone. Two private
 * helpers carry shared work: one splits a name into words for the initials, the other joins a
 * number to its noun for the messages that count.
 */
#include "views/partners/PartnerTexts.h"

#include "model/Quoted.h"
#include "model/Text.h"

namespace
{
// Both the straight and the typographic apostrophe split words, so a name gives the same initials
// whichever one was typed.
bool separatesWords(QChar character)
{
    return character.isSpace() || character == u'-' || character == u'\'' || character == QChar(0x2019);
}

QStringList wordsOf(const QString& name)
{
    QStringList words;
    QString word;
    for (const QChar character : name) {
        if (separatesWords(character)) {
            // Separators in a row, or one at the start, add no empty word: "L'Épi - d'Or" gives L,
            // Épi, d and Or, so its initials are LÉ.
            if (!word.isEmpty()) {
                words.append(word);
            }
            word.clear();
        } else {
            word.append(character);
        }
    }
    if (!word.isEmpty()) {
        words.append(word);
    }
    return words;
}

QString counted(qsizetype count, const QString& word)
{
    // French keeps the singular for zero and one, so the s starts at two: "1 donateur", "2
    // donateurs".
    return QString::number(count) + u' ' + word + (count >= 2 ? QStringLiteral("s") : QString());
}
} // namespace

QString partnerInitials(const QString& name)
{
    const QStringList words = wordsOf(name);
    if (words.isEmpty()) {
        return {};
    }
    if (words.size() == 1) {
        return firstCharacters(words.front(), 2).toUpper();
    }
    return (firstCharacters(words[0], 1) + firstCharacters(words[1], 1)).toUpper();
}

QString kindLabel(Sponsor::Kind kind)
{
    switch (kind) {
    case Sponsor::Kind::supplier:
        return QStringLiteral("Fournisseur");
    case Sponsor::Kind::donor:
        return QStringLiteral("Donateur");
    case Sponsor::Kind::sponsor:
        return QStringLiteral("Sponsor");
    }
    // The switch has no default, which lets a compiler warn when a new kind is not handled; this
    // line serves a value that no case names.
    return {};
}

QString kindSymbol(Sponsor::Kind kind)
{
    switch (kind) {
    case Sponsor::Kind::supplier:
        return QStringLiteral("cart");
    case Sponsor::Kind::donor:
        return QStringLiteral("gift");
    case Sponsor::Kind::sponsor:
        return QStringLiteral("star.fill");
    }
    return {};
}

QString roleCaption(Sponsor::Kind kind, const QStringList& givenProducts)
{
    switch (kind) {
    case Sponsor::Kind::supplier:
        return QStringLiteral("Produits achetés chez lui pour les lots");
    case Sponsor::Kind::sponsor:
        return QStringLiteral("Paie pour que son logo passe à l’entracte");
    case Sponsor::Kind::donor:
        break;
    }
    // Supplier and sponsor have returned by now. With no product given yet, the caption tells the
    // user where to name one.
    const QString offer = givenProducts.isEmpty()
                              ? QStringLiteral("Offre : à indiquer dans «\u00A0Produits\u00A0»")
                              : QStringLiteral("Offre : ") + givenProducts.join(QStringLiteral(" + "));
    return offer + QStringLiteral(" · «\u00A0Offert par\u00A0» sur étiquettes et bons");
}

QString removalTitle(const QString& name)
{
    return name.isEmpty() ? QStringLiteral("Retirer ce partenaire ?")
                          : QStringLiteral("Retirer %1 ?").arg(quoted(name));
}

QString removalMessage(qsizetype products)
{
    if (products == 0) {
        return QStringLiteral("Son logo est retiré avec lui.");
    }
    const QString linked = products == 1 ? QStringLiteral("ne sera plus lié") : QStringLiteral("ne seront plus liés");
    return counted(products, QStringLiteral("produit")) + u' ' + linked + QStringLiteral(" à ce partenaire.");
}

QString emptyListText(const std::optional<Sponsor::Kind>& filter, bool editable)
{
    if (!filter) {
        return editable ? QStringLiteral("Aucun partenaire. «\u00A0Ajouter un partenaire\u00A0» en crée un.")
                        : QStringLiteral("Aucun partenaire.");
    }
    switch (*filter) {
    case Sponsor::Kind::supplier:
        return QStringLiteral("Aucun fournisseur.");
    case Sponsor::Kind::donor:
        return QStringLiteral("Aucun donateur.");
    case Sponsor::Kind::sponsor:
        return QStringLiteral("Aucun sponsor.");
    }
    return {};
}

QString intermissionLogosSummary(const std::vector<Sponsor>& shown)
{
    // The hall pages the logos by six, twenty seconds a page; the line only names those numbers.
    constexpr qsizetype logosPerPage = 6;
    constexpr int secondsPerPage = 20;
    const auto sponsors = std::count_if(
        shown.begin(), shown.end(), [](const Sponsor& partner) { return partner.kind() == Sponsor::Kind::sponsor; });
    // Whatever is not a sponsor is taken for a donor, so the list passed in must hold no plain
    // supplier.
    const qsizetype donors = qsizetype(shown.size()) - sponsors;
    QStringList parts;
    if (sponsors > 0) {
        parts.append(counted(sponsors, QStringLiteral("sponsor")));
    }
    if (donors > 0) {
        parts.append(counted(donors, QStringLiteral("donateur")));
    }
    QString summary = parts.join(QStringLiteral(" · "));
    // Six logos fit one page and add nothing. Five sponsors and three donors make eight, hence "5
    // sponsors · 3 donateurs — logos par groupes de 6, 20 s chacun".
    if (qsizetype(shown.size()) > logosPerPage) {
        summary += QStringLiteral(" — logos par groupes de %1, %2 s chacun").arg(logosPerPage).arg(secondsPerPage);
    }
    return summary;
}
