/*
 * Follows dictated text from the keyboard, through an analysis with a scripted answer, to the
 * products and suppliers that end up in the loto. A test opens a sheet, sends its text, edits or
 * unticks the proposed lines, and then reads the result from the notice, the journal and the
 * engine. The service and the engine are shared by successive sheets, whereas text, failure and
 * proposal belong to one sheet, and several tests check that border. References to lines and
 * fields are valid only while their sheet and proposal screen exist, so they are taken anew after
 * each analysis.
 */
#include "views/assistant/ProductDictationSheet.h"

#include "model/Sponsor.h"
#include "services/AiServiceErrors.h"
#include "views/assistant/DictatedProposalParts.h"
#include "views/assistant/DictationFailedLine.h"
#include "views/assistant/ProductDictationTexts.h"
#include "views/assistant/ThemedSymbolLine.h"
#include "views/look/BusyIcon.h"
#include "views/stand/PlaceholderSheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "ProductDictationSheetFixture.h"

namespace
{
// Each test gets its own instance, and with it a new window, server and store; nothing carries
// over from one test to the next.
class ProductDictationSheetTest : public ::testing::Test, public ProductDictationSheetFixture
{
protected:
    std::vector<QString> partnerNames() const
    {
        std::vector<QString> names;
        // The cast is needed because ctl() is not const while this helper is. The sponsors are
        // only read, and their names are copied in the engine's order.
        for (const Sponsor& partner : const_cast<ProductDictationSheetTest*>(this)->ctl().sponsors()) {
            names.push_back(partner.name);
        }
        return names;
    }
    // The global left and right edges of a widget.
    static std::pair<int, int> edges(const QWidget& widget)
    {
        // Global coordinates make widgets with different parents comparable. The right edge is
        // exclusive: a widget at 100 with a width of 50 gives {100, 150}.
        const QPoint left = widget.mapToGlobal(QPoint(0, 0));
        return {left.x(), left.x() + widget.width()};
    }
};

const QString analyseHelp = QStringLiteral("Envoyer le texte à l’IA, qui propose les produits et leur quantité");
} // namespace

TEST_F(ProductDictationSheetTest, EachKindOpensAFreshSheetWithItsTextsAndVocabulary)
{
    // Product names help only when products are dictated, so Cidre is missing from the suppliers'
    // vocabulary. The partners come first in both cases.
    const struct
    {
        Kind kind;
        SpeechDictation::Layout layout;
        QStringList vocabulary;
    } cases[] = {
        {Kind::products,
         SpeechDictation::Layout::products,
         {"Ferme Martin", "Boulangerie Dupont", "Cidre"}},
        {Kind::suppliers,
         SpeechDictation::Layout::names,
         {"Ferme Martin", "Boulangerie Dupont"}},
    };
    for (const auto& [kind, layout, vocabulary] : cases) {
        // Taken before the sheet opens, so that a change made by opening or by typing would show
        // in the later comparison.
        const qint64 revision = ctl().revision();
        open(kind);
        ASSERT_NE(sheet(), nullptr) << "the sheet, not its placeholder";
        EXPECT_EQ(shownSheet()->findChild<PlaceholderSheet*>(), nullptr);
        EXPECT_EQ(sheet()->kind(), kind);
        EXPECT_EQ(sheet()->size(), QSize(820, 600));
        EXPECT_EQ(screen().title()->text(), dictationTitle(kind));
        EXPECT_EQ(screen().instruction()->text(), dictationInstruction(kind));
        EXPECT_EQ(screen().editor()->placeholder()->text(), dictationPlaceholder(kind));
        EXPECT_FALSE(screen().editor()->placeholder()->isHidden());
        EXPECT_EQ(editor().toPlainText(), QString());
        EXPECT_EQ(sheet()->dictation().layout(), layout);
        EXPECT_EQ(sheet()->dictation().vocabulary(), vocabulary);
        // The recogniser is warmed up once by opening the sheet, before the microphone button has
        // been pressed.
        EXPECT_EQ(recognisers.last->warmUps, 1);
        EXPECT_FALSE(screen().analyseButton()->isEnabled());
        EXPECT_EQ(screen().analyseButton()->toolTip(), analyseHelp);
        EXPECT_TRUE(screen().panel()->clearButton()->isHidden());
        EXPECT_TRUE(screen().failureLine()->isHidden());
        // The proposal screens are created by a successful analysis, so both pointers are null
        // until then.
        EXPECT_EQ(sheet()->productsScreen(), nullptr);
        EXPECT_EQ(sheet()->suppliersScreen(), nullptr);

        type(QStringLiteral("trois bouteilles de vin"));
        EXPECT_EQ(ctl().revision(), revision) << "the text is never stored";
        click(*screen().closeButton());
        EXPECT_EQ(shownSheet(), nullptr);
        open(kind);
        EXPECT_EQ(editor().toPlainText(), QString()) << "a new sheet starts afresh";
        // Escape goes to the editor, which has the text cursor in ordinary use. It must not
        // swallow the key, or the sheet would stay open.
        QTest::keyClick(&editor(), Qt::Key_Escape);
        settle();
        EXPECT_EQ(shownSheet(), nullptr) << "Escape closes";
    }
}

TEST_F(ProductDictationSheetTest, AnalyserWantsATextAndNoActiveDictation)
{
    open(Kind::products);
    // Blank text separates two rules. The placeholder, the clear button and the microphone's label
    // go by whether there is any character at all, while the analyse button needs something other
    // than white space.
    type(QStringLiteral("  "));
    QTest::keyClick(&editor(), Qt::Key_Return);
    settle();
    EXPECT_EQ(editor().toPlainText(), QStringLiteral("  \n")) << "Return is a new line";
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(screen().editor()->placeholder()->isHidden());
    EXPECT_FALSE(screen().analyseButton()->isEnabled());
    EXPECT_EQ(screen().panel()->microphoneButton()->text(), QStringLiteral("Continuer à dicter"));
    EXPECT_FALSE(screen().panel()->clearButton()->isHidden());

    // Typed after the blanks and the new line, so the text is now long enough to analyse without
    // having been cleared first.
    type(QStringLiteral("du vin"));
    EXPECT_TRUE(screen().analyseButton()->isEnabled());
    // The first press leaves the recogniser starting, listen() moves it on to listening, and the
    // next press stops it. Analysing has to be refused in both active states, since the text may
    // still change.
    click(*screen().panel()->microphoneButton());
    EXPECT_FALSE(screen().analyseButton()->isEnabled()) << "not while starting";
    recognisers.last->listen();
    settle();
    EXPECT_FALSE(screen().analyseButton()->isEnabled()) << "nor while listening";
    EXPECT_FALSE(editor().isEnabled());
    click(*screen().panel()->microphoneButton());
    EXPECT_TRUE(screen().analyseButton()->isEnabled());
    EXPECT_TRUE(editor().isEnabled());

    click(*screen().panel()->clearButton());
    // The dictation and the editor each hold the text, so clearing has to reach both.
    EXPECT_EQ(sheet()->dictation().text(), QString());
    EXPECT_EQ(editor().toPlainText(), QString());
    EXPECT_TRUE(screen().panel()->clearButton()->toolTip().isEmpty());
    EXPECT_FALSE(screen().analyseButton()->isEnabled());
}

// The service's running flag is the busy state of every sheet, and an analysis outlives the sheet that asked.
TEST_F(ProductDictationSheetTest, AnAnalysisKeepsEverySheetBusyAndOutlivesAClosedOne)
{
    open(Kind::products);
    // The answer stays held through the checks below, which keeps the service running while the
    // sheet is closed and another is opened.
    analyseHeld(QStringLiteral("trois bouteilles de vin"), productsReply());
    EXPECT_FALSE(screen().analyseButton()->isEnabled());
    EXPECT_DOUBLE_EQ(screen().analyseOpacity(), 0.6);
    EXPECT_TRUE(screen().analyseIcon()->isBusy());
    EXPECT_FALSE(screen().panel()->microphoneButton()->isEnabled());
    EXPECT_FALSE(editor().isEnabled());
    EXPECT_TRUE(screen().closeButton()->isEnabled());
    EXPECT_FALSE(screen().panel()->clearButton()->isHidden()) << "clearing stays possible";

    click(*screen().closeButton());
    ASSERT_EQ(shownSheet(), nullptr) << "Fermer closes at once";
    open(Kind::products);
    EXPECT_EQ(editor().toPlainText(), QString());
    EXPECT_FALSE(editor().isEnabled());
    // The editor is disabled and would ignore key presses, so the text is set on the dictation
    // itself. With a text present, only the running analysis can still keep the button disabled.
    sheet()->dictation().setText(QStringLiteral("du miel"));
    settle();
    EXPECT_FALSE(screen().analyseButton()->isEnabled()) << "the earlier analysis still runs";
    EXPECT_FALSE(screen().panel()->microphoneButton()->isEnabled());

    server.release();
    ASSERT_TRUE(waitForAnalysisEnd());
    // The journal line is written although the sheet that asked is gone. The m in brackets is the
    // model named in the reply, and 3 is the number of products in it.
    EXPECT_EQ(lastJournalLine(), QStringLiteral("Saisie vocale analysée par l’IA (m) : 3 produits proposés"));
    // The open sheet must not take over a proposal made from another sheet's text; it only becomes
    // usable again.
    EXPECT_EQ(sheet()->productsScreen(), nullptr) << "the reply belonged to the closed sheet";
    EXPECT_TRUE(screen().analyseButton()->isEnabled());
    EXPECT_TRUE(screen().panel()->microphoneButton()->isEnabled());
    EXPECT_DOUBLE_EQ(screen().analyseOpacity(), 1.0);
}

TEST_F(ProductDictationSheetTest, AFailedAnalysisShowsItsMessageAsPlainTextAndKeepsTheText)
{
    for (const Kind kind : {Kind::products, Kind::suppliers}) {
        open(kind);
        // The HTTP status is 200 and the refusal is in the body, so the failure has to come from
        // reading "ok" and "error".
        server.respond(200, R"({"ok":false,"error":"limit"})");
        type(QStringLiteral("boucherie Martin"));
        click(*screen().analyseButton());
        ASSERT_TRUE(QTest::qWaitFor([this] { return sheet()->failure().has_value(); }, 10000));
        settle();
        EXPECT_EQ(screen().failureLine()->text(), (ProductDictationError{QStringLiteral("limit"), 0}).message());
        EXPECT_FALSE(screen().failureLine()->isHidden());
        EXPECT_EQ(editor().toPlainText(), QStringLiteral("boucherie Martin"));
        EXPECT_EQ(sheet()->productsScreen(), nullptr);
        EXPECT_EQ(sheet()->suppliersScreen(), nullptr);
        EXPECT_TRUE(screen().analyseButton()->isEnabled()) << "it can be pressed again at once";

        // A server's own code reaches the line as it stands, never as markup.
        server.respond(200, R"({"ok":false,"error":"<b>panne</b>"})");
        click(*screen().analyseButton());
        // Waits for the new text rather than for a failure to exist, because the previous one may
        // still be set when the button is pressed.
        ASSERT_TRUE(QTest::qWaitFor([this] { return screen().failureLine()->text().contains(u"panne"); }, 10000));
        EXPECT_TRUE(screen().failureLine()->text().contains(QStringLiteral("<b>panne</b>")));
        EXPECT_EQ(screen().failureLine()->label()->textFormat(), Qt::PlainText);

        // Counted before the attempt, so that an equal count afterwards proves the text was
        // refused without a request.
        const qsizetype sent = qsizetype(server.requests().size());
        // Set directly, which spares 8001 key presses. This length is enough for the text to be
        // refused as too long.
        sheet()->dictation().setText(QString(8001, u'a'));
        settle();
        click(*screen().analyseButton());
        ASSERT_TRUE(QTest::qWaitFor(
            [this] {
                return sheet()->failure() != (ProductDictationError{QStringLiteral("limit"), 0}).message();
            },
            10000));
        settle();
        EXPECT_EQ(screen().failureLine()->text(),
                  QStringLiteral("Ce texte est trop long : dictez les produits en plusieurs fois."));
        EXPECT_EQ(qsizetype(server.requests().size()), sent) << "nothing is sent";

        // One press starts a dictation and clears the message; the press after the check stops it
        // again, so the sheet is closed with no dictation under way.
        click(*screen().panel()->microphoneButton());
        EXPECT_TRUE(screen().failureLine()->isHidden()) << "a dictation's start clears it";
        click(*screen().panel()->microphoneButton());
        click(*screen().closeButton());
    }
}

TEST_F(ProductDictationSheetTest, ChosenProductsAreAddedInOrderWithTheirCorrections)
{
    open(Kind::products);
    analyse(QStringLiteral("  trois bouteilles de vin rouge de la ferme Martin, du pâté, deux jambons\n"),
            productsReply());
    ASSERT_NE(sheet()->productsScreen(), nullptr);
    EXPECT_EQ(sheet()->failure(), std::nullopt);
    EXPECT_EQ(sheet()->comment(), QStringLiteral("Vérifiez le prix du jambon."));
    ASSERT_NE(products().commentBox(), nullptr);
    ASSERT_EQ(products().lines().size(), 3U);
    const DictatedProductLine& vin = *products().lines()[0];
    // The reply says "vin rouge": the first letter is raised for display and the rest is left
    // alone.
    EXPECT_EQ(vin.labelField()->text(), QStringLiteral("Vin rouge"));
    EXPECT_EQ(vin.quantityField()->text(), QStringLiteral("3"));
    // 12.5 is shown with a decimal comma and two digits, and a no-break space keeps the euro sign
    // on the same line as the amount.
    EXPECT_EQ(vin.priceField()->text(), QStringLiteral("12,50\u00A0€"));
    // The reply's "ferme martin" is matched to the known donor whatever its case, and the donor's
    // own spelling is shown. The next line shows a dash because its reply has no origin.
    EXPECT_EQ(vin.originLabel()->text(), QStringLiteral("Ferme Martin"));
    EXPECT_EQ(products().lines()[1]->originLabel()->text(), QStringLiteral("—"));
    // Separators stand between lines only, so three lines have two.
    EXPECT_EQ(products().list()->separatorCount(), 2);
    EXPECT_EQ(products().addButton()->text(), QStringLiteral("Ajouter 3 produits"));
    EXPECT_EQ(products().backButton()->toolTip(),
              QStringLiteral("Corriger ou compléter le texte dicté, puis analyser de nouveau"));
    // Same order as the headings: label, quantity, price, origin. Index i in the loop pairs each
    // heading with the field below it.
    const QWidget* fields[] = {vin.labelField(), vin.quantityField(), vin.priceField(), vin.originLabel()};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(edges(*products().headings()[i]), edges(*fields[i])) << "heading " << i << " over its field";
    }

    DictatedProductLine& pate = *products().lines()[1];
    // Unticking leaves the line in the list but dims it and takes it out of the count on the add
    // button, from 3 to 2.
    click(*pate.checkBox());
    EXPECT_DOUBLE_EQ(pate.opacity(), 0.45);
    EXPECT_EQ(pate.checkBox()->accessibleName(), QStringLiteral("Ajouter Pâté"));
    EXPECT_EQ(pate.checkBox()->accessibleValue(), QStringLiteral("non"));
    EXPECT_EQ(products().addButton()->text(), QStringLiteral("Ajouter 2 produits"));
    QLineEdit& jambonQuantity = *products().lines()[2]->quantityField();
    // A quantity of 0 is raised to 1 instead of dropping the line. The journal's 4 units are
    // therefore 3 of wine plus 1 of jambon.
    retype(jambonQuantity, QStringLiteral("0"));
    // Return in a field adds the chosen lines, just as the button would. The sheet is deleted in
    // the settle() that follows, so the references to its lines must not be used after it.
    QTest::keyClick(&jambonQuantity, Qt::Key_Return);
    settle();

    EXPECT_EQ(shownSheet(), nullptr) << "added and closed";
    EXPECT_EQ(notice(), QStringLiteral("2 produits ajoutés par la saisie vocale."));
    EXPECT_EQ(lastJournalLine(), QStringLiteral("Saisie vocale : 2 produits ajoutés (4 unités)"));
    // The coordinator is dropped before the restart, and the night is then fetched again through
    // ctl() instead of the pointer kept from before. The comparison is thus made on what was
    // stored.
    dropCoordinator();
    h.restart();
    std::vector<std::tuple<QString, qint64, double, QString>> stored;
    for (const InventoryProduct* product : ctl().night()->sortedProducts()) {
        stored.emplace_back(product->label(), product->quantity(), product->unitPrice(), product->donor());
    }
    // Cidre was there already; the two additions follow in the order of the proposal, without the
    // unticked pâté. A missing price is stored as 0 and a missing origin as an empty donor.
    EXPECT_EQ(stored,
              (std::vector<std::tuple<QString, qint64, double, QString>>{
                  {QStringLiteral("Cidre"), 2, 3.0, QString()},
                  {QStringLiteral("Vin rouge"), 3, 12.5, QStringLiteral("Ferme Martin")},
                  {QStringLiteral("Jambon"), 1, 0.0, QString()},
              }));
}

TEST_F(ProductDictationSheetTest, TheHeadingsStayOverTheFieldsWhenTheListScrolls)
{
    // Builds the JSON list piece by piece. The first item gets no comma, and one argument fills
    // every %2, so i = 3 gives ,{"label":"produit 3","quantity":3,"unitPrice":3}.
    QString many;
    for (int i = 1; i <= 14; ++i) {
        many +=
            QStringLiteral(R"(%1{"label":"produit %2","quantity":%2,"unitPrice":%2})").arg(i == 1 ? "" : ",").arg(i);
    }
    open(Kind::products);
    analyse(QStringLiteral("quatorze produits"),
            QStringLiteral(R"({"ok":true,"proposal":{"products":[%1]}})").arg(many).toUtf8());
    ASSERT_EQ(products().lines().size(), 14U);
    settle();
    // Without a visible scroll bar this test would prove nothing: the bar can take width from the
    // lines, and the headings have to stay aligned all the same.
    ASSERT_TRUE(products().list()->scrollArea()->verticalScrollBar()->isVisible());
    const DictatedProductLine& first = *products().lines().front();
    const QWidget* fields[] = {first.labelField(), first.quantityField(), first.priceField(), first.originLabel()};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(edges(*products().headings()[i]), edges(*fields[i])) << "heading " << i << " over its field";
    }
    EXPECT_EQ(products().addButton()->text(), QStringLiteral("Ajouter 14 produits"));
}

TEST_F(ProductDictationSheetTest, ARefusedAdditionKeepsTheRowsAndTheTextComesBack)
{
    open(Kind::products);
    analyse(QStringLiteral("du vin, du pâté et du jambon"), productsReply());
    // Edited before the refusal, so the later check can tell kept rows from rows rebuilt out of
    // the reply.
    retype(*products().lines()[0]->labelField(), QStringLiteral("Vin de pays"));
    // Locks the preparation behind the open sheet. The add button stays enabled, and the refusal
    // comes only when the addition is attempted.
    ctl().setPreparationLocked(true);
    click(*products().addButton());
    ASSERT_NE(shownSheet(), nullptr) << "the sheet stays open";
    EXPECT_EQ(products().failureLine()->text(),
              QStringLiteral("Le loto a commencé : la préparation des lots (produits, répartition) est verrouillée."));
    EXPECT_FALSE(products().failureLine()->isHidden());
    EXPECT_EQ(products().rows()[0].product.label, QStringLiteral("Vin de pays")) << "the rows as edited";
    EXPECT_TRUE(products().addButton()->isEnabled()) << "it can be tried again";
    // The one product is Cidre: a refusal adds none of the three lines, not just some of them.
    EXPECT_EQ(night->products().size(), 1U);

    // Going back discards the proposal together with its failure, but keeps the dictated text so
    // that it can be corrected and sent again.
    click(*products().backButton());
    EXPECT_EQ(sheet()->productsScreen(), nullptr);
    EXPECT_EQ(sheet()->failure(), std::nullopt);
    EXPECT_TRUE(screen().failureLine()->isHidden());
    EXPECT_FALSE(screen().isHidden());
    EXPECT_EQ(editor().toPlainText(), QStringLiteral("du vin, du pâté et du jambon"));

    // No retyping is needed before this second analysis. The product has only a label, which is
    // enough for a line, and the tags in the comment test that it is not read as markup.
    server.respond(200, R"({"ok":true,"proposal":{"comment":"Un <b>seul</b> produit","products":[{"label":"miel"}]}})");
    click(*screen().analyseButton());
    ASSERT_TRUE(QTest::qWaitFor([this] { return sheet()->productsScreen() != nullptr; }, 10000));
    EXPECT_EQ(products().lines().size(), 1U) << "a new analysis brings a new list";
    EXPECT_EQ(sheet()->comment(), QStringLiteral("Un <b>seul</b> produit"));
    ASSERT_NE(products().commentBox(), nullptr);
    const ThemedSymbolLine& comment = *products().commentBox()->findChild<ThemedSymbolLine*>();
    EXPECT_EQ(comment.text(), sheet()->comment()) << "shown as it stands";
    EXPECT_EQ(comment.label()->textFormat(), Qt::PlainText);
}

TEST_F(ProductDictationSheetTest, ChosenSuppliersAreAddedAsTypedAndKnownOnesAreSkipped)
{
    open(Kind::suppliers);
    analyse(QStringLiteral("boulangerie martin"), suppliersReply(QStringLiteral(R"("boulangerie martin")")));
    ASSERT_NE(sheet()->suppliersScreen(), nullptr);
    ASSERT_EQ(suppliers().lines().size(), 1U);
    // Only the first letter of the whole name is raised, so "martin" keeps its small m.
    EXPECT_EQ(suppliers().lines()[0]->nameField()->text(), QStringLiteral("Boulangerie martin"));
    EXPECT_EQ(suppliers().addButton()->text(), QStringLiteral("Ajouter 1 fournisseur"));
    EXPECT_TRUE(suppliers().backButton()->toolTip().isEmpty());
    // The reply's comment is an empty string, and no box is made for it.
    EXPECT_EQ(suppliers().commentBox(), nullptr);
    QLineEdit& name = *suppliers().lines()[0]->nameField();
    // Differs from the stored "Boulangerie Dupont" only by case, so it counts as known and is
    // skipped. The sheet still closes, with a notice that says why nothing was added.
    retype(name, QStringLiteral("boulangerie dupont"));
    QTest::keyClick(&name, Qt::Key_Return);
    settle();
    EXPECT_EQ(shownSheet(), nullptr) << "closed, though nothing was added";
    EXPECT_EQ(notice(), QStringLiteral("Ces fournisseurs sont déjà dans le loto."));
    EXPECT_EQ(partnerNames().size(), 2U);

    open(Kind::suppliers);
    // Four names arrive and three lines appear, because the blank one is left out.
    analyse(QStringLiteral("cave dupont, ferme des prés, épicerie rose"),
            suppliersReply(QStringLiteral(R"("Cave Dupont","ferme des prés","  ","épicerie rose")"),
                           QStringLiteral("Trois noms reconnus.")));
    ASSERT_EQ(suppliers().lines().size(), 3U);
    ASSERT_NE(suppliers().commentBox(), nullptr);
    // Now the same name as the first line, apart from case and outer spaces. The button still
    // counts both ticked lines, but only one supplier is added, with the first line's spelling.
    retype(*suppliers().lines()[1]->nameField(), QStringLiteral(" CAVE dupont "));
    click(*suppliers().lines()[2]->checkBox());
    EXPECT_DOUBLE_EQ(suppliers().lines()[2]->opacity(), 0.45);
    EXPECT_EQ(suppliers().addButton()->text(), QStringLiteral("Ajouter 2 fournisseurs"));
    click(*suppliers().addButton());
    EXPECT_EQ(shownSheet(), nullptr);
    EXPECT_EQ(notice(), QStringLiteral("1 fournisseur ajouté par la saisie vocale."));
    EXPECT_EQ(partnerNames(),
              (std::vector<QString>{QStringLiteral("Ferme Martin"),
                                    QStringLiteral("Boulangerie Dupont"),
                                    QStringLiteral("Cave Dupont")}));
    EXPECT_EQ(lastJournalLine(), QStringLiteral("Saisie vocale : 1 fournisseur ajouté"));

    // Locking comes after the successful addition, so the remaining checks can tell a refusal by
    // the sheet from a refusal by the engine.
    ctl().setPreparationLocked(true);
    open(Kind::suppliers);
    analyse(QStringLiteral("épicerie"), suppliersReply(QStringLiteral(R"("Épicerie")")));
    // With its only line unticked, the button loses its number and is disabled. Return in the name
    // field has to obey the same rule, or it would get round the disabled button.
    click(*suppliers().lines()[0]->checkBox());
    EXPECT_EQ(suppliers().addButton()->text(), QStringLiteral("Ajouter"));
    EXPECT_FALSE(suppliers().addButton()->isEnabled());
    QTest::keyClick(suppliers().lines()[0]->nameField(), Qt::Key_Return);
    settle();
    ASSERT_NE(shownSheet(), nullptr) << "Return adds nothing while nothing is chosen";
    // Ticked again so that the addition really reaches the engine, whose refusal keeps the sheet
    // open and shows its message.
    click(*suppliers().lines()[0]->checkBox());
    click(*suppliers().addButton());
    ASSERT_NE(shownSheet(), nullptr);
    EXPECT_EQ(suppliers().failureLine()->text(),
              QStringLiteral("Les sponsors sont verrouillés depuis le premier numéro tiré."));
    // The two partners from the fixture and Cave Dupont; the refused name is not among them.
    EXPECT_EQ(partnerNames().size(), 3U);
    click(*suppliers().backButton());
    EXPECT_EQ(sheet()->failure(), std::nullopt);
    EXPECT_EQ(editor().toPlainText(), QStringLiteral("épicerie"));
}
