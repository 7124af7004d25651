/*
 * Checks the card that offers a night's documents for print and export, one row per kind with a
 * button to consult it. A click does not open anything by itself: it puts a preview request into
 * Interface, and the admin window shows the sheet for that request and clears it on closing. Most
 * tests use the card alone and read the request; one adds the window, and the last one lets the
 * end step build the card. The attestations row also follows two settings, the names of the
 * association and of its president.
 */
#include "views/documents/ExportCard.h"

#include "app/Interface.h"
#include "views/documents/ExportPreviewSheet.h"
#include "views/end/EndStand.h"
#include "views/frame/AdminView.h"
#include "views/frame/NavigatorSteps.h"
#include "views/frame/SheetPresenter.h"
#include "views/frame/SheetRegistry.h"
#include "views/look/AdminButton.h"
#include "views/stand/FrameParts.h"

#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "DocumentsViewFixture.h"

namespace
{
// The expected tooltip of the disabled attestations button. It is compared in full, so it has to
// match the card's wording exactly.
const QString attestationsHelp =
    QStringLiteral("Renseignez le nom de l’association et le président(e) dans Réglages › Association.");

class ExportCardTest : public DocumentsViewFixture
{
protected:
    // Each call asks for the Christmas night again and replaces the previous card, so a reference
    // from an earlier call must not be used afterwards.
    ExportCard& card(std::vector<ExportKind> kinds)
    {
        m_card = std::make_unique<ExportCard>(look, ui(), defaults, *christmasNight(), std::move(kinds));
        // The sidebar's width on a wide window.
        setWidth(380);
        m_card->show();
        return *m_card;
    }
    // The card as tall as its wrapped texts need at that width, as the sidebar's layout makes it.
    void setWidth(int width)
    {
        m_card->setFixedWidth(width);
        // The height depends on how the texts wrap, so it is worked out again for each width.
        // Without it a narrower card could cut its last lines.
        m_card->setFixedHeight(m_card->heightForWidth(width));
    }
    // The texts come in the order of the object tree, title first. The comparisons below therefore
    // also check the order of the rows.
    QStringList texts() const
    {
        QStringList shown;
        for (const QLabel* label : m_card->findChildren<QLabel*>()) {
            shown.append(label->text());
        }
        return shown;
    }

    // Being a member of the derived class, the card is destroyed before the look and the settings
    // of the base fixture that it was built with.
    std::unique_ptr<ExportCard> m_card;
};
} // namespace

TEST_F(ExportCardTest, EachKindGivenIsARowWithItsTitleAndSubtitleInOrder)
{
    struct Case
    {
        std::vector<ExportKind> kinds;
        QStringList texts;
    };
    // The first case has no kinds: the card then shows its title and nothing else.
    const Case cases[] = {
        {{}, {QStringLiteral("Imprimer et exporter")}},
        {{ExportKind::log},
         {QStringLiteral("Imprimer et exporter"),
          QStringLiteral("Journal"),
          QStringLiteral("PDF · tous les événements")}},
        {{ExportKind::summary, ExportKind::log, ExportKind::sponsorAttestations},
         {QStringLiteral("Imprimer et exporter"),
          QStringLiteral("Récapitulatif"),
          QStringLiteral("PDF · gagnants, lots, numéros"),
          QStringLiteral("Journal"),
          QStringLiteral("PDF · tous les événements"),
          QStringLiteral("Attestations des sponsors"),
          QStringLiteral("PDF · une page par sponsor, à signer")}},
    };
    for (const Case& c : cases) {
        card(c.kinds);
        EXPECT_EQ(texts(), c.texts);
        for (const ExportKind kind : c.kinds) {
            ASSERT_NE(m_card->consultButton(kind), nullptr);
            EXPECT_TRUE(m_card->consultButton(kind)->accessibleName().startsWith(QStringLiteral("Consulter : ")));
        }
    }
    // The sidebar's width on a narrower window: the texts wrap, the buttons keep their titles.
    setWidth(320);
}

TEST_F(ExportCardTest, OneRowHasNoSeparatorAndSeveralRowsOneBetweenEach)
{
    // Counts separators on the painted image, so it sees what is drawn whichever way the card
    // draws it.
    auto separatorRows = [this] {
        const QImage image = m_card->grab().toImage();
        int lines = 0;
        // Down the middle of the card, below its title: a run of the separator's colour is one line.
        const int x = m_card->width() / 2 - 40;
        // A line is counted at its top edge only, where the pixel above has another colour, so a
        // separator two pixels thick still counts once. At a width of 380 the column read is 380 /
        // 2 - 40 = 150.
        for (int y = 60; y < image.height() - 4; ++y) {
            if (image.pixelColor(x, y) == look.theme().separator &&
                image.pixelColor(x, y - 1) != look.theme().separator) {
                ++lines;
            }
        }
        return lines;
    };
    card({ExportKind::log});
    EXPECT_EQ(separatorRows(), 0);
    card({ExportKind::summary, ExportKind::log, ExportKind::json});
    // Three rows have two gaps between them, and no line follows the last row.
    EXPECT_EQ(separatorRows(), 2);
}

TEST_F(ExportCardTest, ConsulterAsksForANewPreviewOfItsRowEachTime)
{
    ExportCard& shown = card({ExportKind::summary, ExportKind::log});
    QSignalSpy previews(&ui(), &Interface::previewChanged);
    shown.consultButton(ExportKind::log)->click();
    ASSERT_TRUE(ui().preview());
    // A copy, because the second click replaces the request and a reference could then read the
    // new one.
    const ExportPreview first = *ui().preview();
    EXPECT_EQ(first.kind, ExportKind::log);
    EXPECT_EQ(first.night, h.engine().night());
    shown.consultButton(ExportKind::log)->click();
    // Same kind and same night, yet a new id: asking again counts as a new request, and the signal
    // is sent a second time.
    EXPECT_NE(ui().preview()->id, first.id);
    EXPECT_EQ(previews.count(), 2);
}

TEST_F(ExportCardTest, TheAttestationsWaitForBothNamesAndFollowTheSettingsLive)
{
    struct Case
    {
        const char* association;
        const char* president;
        bool enabled;
    };
    // Blanks alone count as no name, a line break included, while blanks around a real name do no
    // harm: "\tComité " with "M" enables the button.
    const Case cases[] = {
        {"", "", false},
        {"  ", "Marie Curie", false},
        {"Comité des fêtes", " \n ", false},
        {"Comité des fêtes", "Marie Curie", true},
        {"\tComité ", "M", true},
    };
    ExportCard& shown = card({ExportKind::summary, ExportKind::sponsorAttestations});
    const AdminButton* attestations = shown.consultButton(ExportKind::sponsorAttestations);
    for (const Case& c : cases) {
        defaults.setValue(QStringLiteral("associationName"), QString::fromUtf8(c.association));
        defaults.setValue(QStringLiteral("presidentName"), QString::fromUtf8(c.president));
        // There is no settle() after the settings change, so the button has to follow within the
        // call that sets the value.
        EXPECT_EQ(attestations->isEnabled(), c.enabled) << c.association << " / " << c.president;
        EXPECT_EQ(attestations->toolTip(), c.enabled ? QString() : attestationsHelp) << c.association;
        // The summary needs neither name, so its row must stay enabled in the cases that disable
        // the attestations.
        EXPECT_TRUE(shown.consultButton(ExportKind::summary)->isEnabled());
        EXPECT_TRUE(shown.consultButton(ExportKind::summary)->toolTip().isEmpty());
    }
    // One change of a setting is enough.
    defaults.setValue(QStringLiteral("presidentName"), QString());
    EXPECT_FALSE(attestations->isEnabled());
    defaults.setValue(QStringLiteral("presidentName"), QStringLiteral("Marie Curie"));
    EXPECT_TRUE(attestations->isEnabled());
}

TEST_F(ExportCardTest, TheWindowShowsThePreviewOfTheRequestAndClosingItClearsTheRequest)
{
    SheetRegistry registry;
    AdminViewParts parts = placeholderParts(look);
    // Puts the real preview content in place of its placeholder; the other parts of the window
    // play no role here.
    parts.preview = ExportPreviewSheet::content(previewServices());
    AdminView window(AdminViewServices{look, ui(), h.engine(), screens, defaults, registry, navigatorSteps(navigator)},
                     std::move(parts),
                     false);
    window.resize(1440, 900);
    window.show();
    // The card stands outside the window. Only the shared ui() links them, so a sheet that appears
    // has come from the request.
    ExportCard& shown = card({ExportKind::summary});
    shown.consultButton(ExportKind::summary)->click();
    settle();
    auto* sheet = window.topmostSurface()->findChild<ExportPreviewSheet*>();
    ASSERT_NE(sheet, nullptr);
    // The wait ends on success and on failure alike, so the state is checked again just after it.
    EXPECT_TRUE(waitUntilMade(*sheet));
    EXPECT_EQ(sheet->state(), ExportPreviewSheet::State::shown);
    sheet->findChild<AdminButton*>(QStringLiteral("closeButton"))->click();
    settle();
    EXPECT_FALSE(ui().preview());
}

TEST_F(ExportCardTest, ALotoDeletedMeanwhileIsPreviewedNoMore)
{
    ExportCard& shown = card({ExportKind::summary});
    // The card is still up and was built for the night deleted here, so its button can still be
    // pressed. The click must then leave no request behind.
    h.engine().deleteNight(h.engine().night(), true);
    settle();
    shown.consultButton(ExportKind::summary)->click();
    EXPECT_FALSE(ui().preview());
}

TEST(ExportCardInEndStepTest, TheEndSidebarHostsTheCardWithTheAttestationsOfItsSponsors)
{
    EndStand stand;
    GameNight* night = stand.closedNight(true);
    stand.addPartner({.name = QStringLiteral("Boulangerie Martin"), .role = Sponsor::Role::sponsor}, true);
    stand.f.defaults.setValue(QStringLiteral("associationName"), QStringLiteral("Comité des fêtes"));
    stand.f.defaults.setValue(QStringLiteral("presidentName"), QStringLiteral("Marie Curie"));
    EndStepServices services = stand.services();
    // The end step chooses the kinds and calls this to make the card, which the page then holds as
    // a child. The stand is captured by reference and declared before the page, so it outlives it.
    services.exportCard = [&stand](GameNight& shown, const std::vector<ExportKind>& kinds) {
        return new ExportCard(stand.f.look, stand.interface, stand.f.defaults, shown, kinds);
    };
    EndStepView page(services, *night, false);
    stand.f.look.applyTo(page);
    page.resize(1140, 900);
    page.show();
    stand.settle();

    auto* card = page.findChild<ExportCard*>();
    ASSERT_NE(card, nullptr);
    // These kinds come from the page itself. The attestations button is enabled because both names
    // were set before the page was built.
    for (const ExportKind kind : {ExportKind::summary, ExportKind::log, ExportKind::sponsorAttestations}) {
        ASSERT_NE(card->consultButton(kind), nullptr);
        EXPECT_TRUE(card->consultButton(kind)->isEnabled());
    }
    card->consultButton(ExportKind::sponsorAttestations)->click();
    ASSERT_TRUE(stand.interface.preview());
    // The request must carry the night given to the page.
    EXPECT_EQ(stand.interface.preview()->night, night);
}
