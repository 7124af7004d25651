/*
 * Checks the functions that turn dictated French text into tidy lines, by comparing each output
 * exactly with the expected text. Cutting at the stop word and joining recognised pieces are
 * tested directly. Layout is tested through the splitting and assembling functions and through
 * layOutDictatedText, which chooses the treatment from a DictationLayout. The last two tests walk
 * the word tables themselves, so that the tables and the functions that use them stay in step.
 */
#include "services/DictationText.h"

#include "services/SpokenNumbers.h"

#include <gtest/gtest.h>

TEST(DictationText, TheStopWordCutsTheText)
{
    EXPECT_EQ(textBeforeStopWord(QStringLiteral("Ajoute des bonbons stop merci")),
              QStringLiteral("Ajoute des bonbons"));
    EXPECT_EQ(textBeforeStopWord(QStringLiteral("Trois bouteilles de vin, Stop.")),
              QStringLiteral("Trois bouteilles de vin"));
    // Empty text, not nullopt: the stop word was found with nothing before it.
    EXPECT_EQ(textBeforeStopWord(QStringLiteral("stop")), QString());
    // A full stop before the stop word stays, while the comma and the semicolon in the cases
    // around it are removed.
    EXPECT_EQ(textBeforeStopWord(QStringLiteral("Merci. stop")), QStringLiteral("Merci."));
    EXPECT_EQ(textBeforeStopWord(QStringLiteral("vin ;  stop")), QStringLiteral("vin"));
    // The stop word has to stand alone: "stopper" merely begins with it, so the answer is nullopt,
    // as for a text without it.
    EXPECT_EQ(textBeforeStopWord(QStringLiteral("il faut stopper")), std::nullopt);
    EXPECT_EQ(textBeforeStopWord(QStringLiteral("des bonbons")), std::nullopt);
}

TEST(DictationText, ResultsJoinWithOneSpace)
{
    EXPECT_EQ(joinResult(QStringLiteral("Merci "), QStringLiteral(" à tous")), QStringLiteral("Merci à tous"));
    EXPECT_EQ(joinResult(QString(), QStringLiteral("bonjour")), QStringLiteral("bonjour"));
    EXPECT_EQ(joinResult(QStringLiteral("Merci"), QString()), QStringLiteral("Merci"));
    // The tab and the no-break space at the ends go, but a line break does not count as a blank
    // here and survives after the joining space.
    EXPECT_EQ(joinResult(QStringLiteral("\tMerci\u00A0"), QStringLiteral("\nà tous")),
              QStringLiteral("Merci \nà tous"));
}

TEST(DictationText, ProductLinesStartAtEachQuantity)
{
    // A quantity opens a new line unless the word before it ties it to the current one, as "de"
    // does in "lot de 3 savons". A joining "et" disappears at the break.
    const struct
    {
        const char* line;
        const char* expected;
    } cases[] = {
        {"2 bouteilles de vin et 3 paquets de café", "2 bouteilles de vin\n3 paquets de café"},
        {"lot de 3 savons", "lot de 3 savons"},
        {"carton 6 bouteilles", "carton 6 bouteilles"},
        {"bouteille 75 cl", "bouteille\n75 cl"},
        {"pommes 3 4", "pommes\n3\n4"},
        {"3 4", "3 4"},
        {"une douzaine d’œufs deux jambons", "une douzaine d’œufs\ndeux jambons"},
        {"Bon d'achat valeur 20 euros", "Bon d'achat valeur 20 euros"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(splitProductLine(QString::fromUtf8(c.line)).toStdString(), c.expected) << c.line;
    }
}

TEST(DictationText, ProductsAreOnePerLine)
{
    EXPECT_EQ(assembleProducts(QStringLiteral("jambon, fromage. pain; vin")),
              QStringLiteral("jambon\nfromage\npain\nvin"));
    // Empty pieces vanish: the full stop, two line breaks and comma between the items give a
    // single break, and the last comma gives none.
    EXPECT_EQ(assembleProducts(QStringLiteral("2 tartes.\n\n,3 cafés,")), QStringLiteral("2 tartes\n3 cafés"));
    // This layout also writes number words as digits.
    EXPECT_EQ(layOutDictatedText(DictationLayout::products, QStringLiteral("deux bouteilles de vin et trois paquets")),
              QStringLiteral("2 bouteilles de vin\n3 paquets"));
}

TEST(DictationText, NamesAreOnePerLineAndKeepTheirNumberWords)
{
    EXPECT_EQ(layOutDictatedText(DictationLayout::names, QStringLiteral("Dupont et Martin, Leroy; Bernard.")),
              QStringLiteral("Dupont\nMartin\nLeroy\nBernard"));
    // "deux" stays a word, where the products layout would write 2.
    EXPECT_EQ(layOutDictatedText(DictationLayout::names, QStringLiteral("Les deux frères")),
              QStringLiteral("Les deux frères"));
}

TEST(DictationText, SentencesAreOnePerLineWithoutTheirEndings)
{
    EXPECT_EQ(assembleSentences(QStringLiteral("Mettre les gros lots à la fin. Pas de doublons ! Merci")),
              QStringLiteral("Mettre les gros lots à la fin\nPas de doublons\nMerci"));
    // The comma inside the sentence stays; the run " ;?" at its end goes whole.
    EXPECT_EQ(layOutDictatedText(DictationLayout::sentences, QStringLiteral("Garder vingt lots, pas plus ;?")),
              QStringLiteral("Garder 20 lots, pas plus"));
}

TEST(DictationText, QuantityWords)
{
    for (const char* word : {"12", "+3", "-2", "Deux,", "une", "cinquante"}) {
        EXPECT_TRUE(isQuantityWord(QString::fromUtf8(word))) << word;
    }
    // A lone sign, a decimal, an ordinal and twenty nines, too large for a 64-bit integer, are all
    // refused.
    for (const char* word : {"cent", "douzaine", "mille", "+", "3,5", "2e", "soixante", "99999999999999999999"}) {
        EXPECT_FALSE(isQuantityWord(QString::fromUtf8(word))) << word;
    }
    qsizetype quantityWords = 0;
    for (auto it = spokenQuantityWords().cbegin(); it != spokenQuantityWords().cend(); ++it) {
        quantityWords += isQuantityWord(it.key()) ? 1 : 0;
    }
    // Pins how many table keys are quantity words, so changing the table means revisiting this
    // number.
    EXPECT_EQ(quantityWords, 21);
}

TEST(DictationText, LinkWordsKeepAQuantityOnItsLine)
{
    const QStringList& words = quantityLinkWords();
    ASSERT_EQ(words.size(), 28);
    EXPECT_EQ(words.first(), QStringLiteral("de"));
    EXPECT_EQ(words.last(), QStringLiteral("fois"));
    for (const QString& word : words) {
        // "d’" and "d'" lose their apostrophe to the punctuation trim, so they never match a word alone.
        if (word.endsWith(u'’') || word.endsWith(u'\'')) {
            continue;
        }
        // A plain word would let the line break before the 3, as "bouteille 75 cl" does above, so
        // an unchanged line shows that the link word held it.
        EXPECT_EQ(splitProductLine(QStringLiteral("savons ") + word + QStringLiteral(" 3")),
                  QStringLiteral("savons ") + word + QStringLiteral(" 3"))
            << word.toStdString();
    }
}
