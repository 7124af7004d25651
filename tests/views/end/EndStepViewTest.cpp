/*
 * Drives the end step page over a real engine and checks what it shows, which documents it leaves
 * on disk and what its buttons do to the loto. Tests build fresh stands because the Documents
 * folder is shared by the run, and a stand empties it both when built and when destroyed. The
 * documents are saved by the time the page has been shown, so partners, flags and modes that
 * matter to the save are set before showPage() or showWindow(). Later changes reach the page
 * through the event loop, hence settle() between a change or a click and the checks on its
 * outcome.
 */
#include "views/end/EndStepView.h"

#include "app/StepLabels.h"
#include "model/Claim.h"
#include "model/Game.h"
#include "model/Target.h"
#include "views/documents/ExportCard.h"
#include "views/end/EndSidebar.h"
#include "views/end/PalmaresTable.h"
#include "views/frame/BoxStack.h"
#include "views/frame/MessageBox.h"
#include "views/look/AdminButton.h"
#include "views/settings/ThemedLabel.h"
#include "views/settings/ThemedSymbol.h"

#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include "EndStand.h"

namespace
{
// Expected when no attestation was written, even if the card offers that kind of export.
const QString bothSaved = QStringLiteral("Récapitulatif et journal enregistrés dans le dossier du loto.");
// Expected only when at least one sponsor was attested along with the other two documents.
const QString allSaved =
    QStringLiteral("Récapitulatif, journal et attestations des sponsors enregistrés dans le dossier du loto.");

// Finds a button of the box by its displayed text. The result is null when no shown button has
// that text, which lets a test check that an answer is offered before clicking it.
AdminButton* answer(MessageBox& box, const QString& title)
{
    for (AdminButton* button : box.shownButtons()) {
        if (button->text() == title) {
            return button;
        }
    }
    return nullptr;
}

// isVisible() also depends on the ancestors, so this is meaningful only once the page or its
// window has been shown. A widget that was never created counts as hidden.
bool shown(const QWidget* widget)
{
    return widget && widget->isVisible();
}
} // namespace

// The pure width rules and the laid-out page are checked against the same table, so that the two
// cannot drift apart.
TEST(EndStepViewTest, TheArrangementFollowsTheOfferedWidth)
{
    using Arrangement = EndStepView::Arrangement;
    struct Case
    {
        // Width left for the content once the page's padding is taken off.
        int offered;
        Arrangement arrangement;
        // Not compared in the scrolling case, where 0 just fills the field.
        int sidebar;
    };
    // The limits are tested one pixel apart: 1060 gives a sidebar of 380 and 1059 one of 320,
    // while 760 still stands side by side and 759 scrolls.
    const Case cases[] = {{1400, Arrangement::sideBySide, 380},
                          {1060, Arrangement::sideBySide, 380},
                          {1059, Arrangement::sideBySide, 320},
                          {760, Arrangement::sideBySide, 320},
                          {759, Arrangement::scrolling, 0}};
    EndStand stand;
    GameNight* night = stand.closedNight();
    // showPage() replaces the stand's previous page, so a page reference is good for one turn of
    // the loop only.
    for (const Case& c : cases) {
        EXPECT_EQ(EndStepView::arrangementFor(c.offered), c.arrangement) << c.offered;
        // The page's own width holds 40 px of padding on each side.
        EndStepView& page = stand.showPage(*night, false, c.offered + 80);
        // An offered width of 1060 makes a page of 1140, which is also the default of showPage():
        // the other tests get the narrowest page that still has the wide sidebar.
        EXPECT_EQ(page.arrangement(), c.arrangement) << c.offered;
        if (c.arrangement == Arrangement::sideBySide) {
            EXPECT_EQ(page.sidebar()->width(), c.sidebar) << c.offered;
            EXPECT_EQ(EndStepView::sidebarWidthFor(c.offered), c.sidebar);
        } else {
            EXPECT_EQ(page.table()->height(), 420);
        }
    }
}

// The first page is not rebuilt when the loto closes: it must change its own title after the
// engine's change.
TEST(EndStepViewTest, TheHeaderSaysWhetherTheLotoIsOver)
{
    EndStand stand;
    GameNight* night = stand.startedNight();
    EXPECT_EQ(stand.showPage(*night, false).title(), QStringLiteral("Le loto n’est pas terminé"));
    stand.h.engine().closeNight();
    stand.settle();
    EXPECT_EQ(stand.page->title(), QStringLiteral("Le loto est terminé"));
    EXPECT_EQ(stand.page->findChild<QLabel*>(QStringLiteral("endSummaryLabel"))->text(), endSummary(*night));
    // Outside consultation the label does not exist at all, rather than being hidden.
    EXPECT_EQ(stand.page->findChild<QLabel*>(QStringLiteral("consultationLabel")), nullptr);

    // Consulted, a loto is named by its title, closed or not; the title is shown as typed.
    night->setTitle(QStringLiteral("<b>Loto</b> de Noël"));
    // This destroys the page checked above and builds another one, as consultation is given to a
    // page at construction.
    EndStepView& consulted = stand.showPage(*night, true);
    EXPECT_EQ(consulted.title(), QStringLiteral("<b>Loto</b> de Noël"));
    // With plain text the typed tags appear as characters instead of being rendered as bold.
    EXPECT_EQ(consulted.findChild<QLabel*>(QStringLiteral("endTitleLabel"))->textFormat(), Qt::PlainText);
    EXPECT_EQ(consulted.findChild<QLabel*>(QStringLiteral("consultationLabel"))->text(),
              QStringLiteral("CONSULTATION"));
}

// Covers a whole visit inside the admin window: files written, one journal line, the sidebar's
// state, then a hide and show that must not save again.
TEST(EndStepViewTest, StepFourOfAStartedLotoSavesTheEndDocumentsOnce)
{
    EndStand stand;
    GameNight* night = stand.closedNight(true);
    // A sponsor with a logo gets an attestation. The donor below also has a logo, so its role
    // alone is what excludes it.
    stand.addPartner({.name = QStringLiteral("Boulangerie Martin"), .role = Sponsor::Role::sponsor}, true);
    stand.addPartner({.name = QStringLiteral("Garage Petit"), .role = Sponsor::Role::donor}, true);
    // Counted after the closing and before the window exists, so the difference measured later
    // comes from the visit alone.
    const std::size_t lines = stand.journal().size();
    // The card factory reads this flag when it is called, so it has to be set before the window
    // builds the page.
    stand.realCard = true;

    stand.showWindow();
    EndStepView* page = stand.windowPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->arrangement(), EndStepView::Arrangement::sideBySide);
    // The 80 are the two paddings of 40, which the width rule does not include.
    EXPECT_EQ(page->sidebar()->width(), EndStepView::sidebarWidthFor(page->width() - 80));

    const QString folder = stand.lotoFolder(*night);
    for (const ExportKind kind : {ExportKind::summary, ExportKind::log}) {
        EXPECT_TRUE(QFileInfo(folder + u'/' + DocumentsFolder::documentFileName(*night, kind)).isFile());
    }
    const QString attestation =
        folder + u'/' + DocumentsFolder::attestationFileName(QStringLiteral("Boulangerie Martin"), *night);
    // The text is extracted by an external tool. If it cannot run, the string is empty and the
    // checks below fail while printing it.
    const QString text = EndStand::pdfText(attestation);
    EXPECT_TRUE(text.contains(QStringLiteral("Boulangerie Martin"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("ATTESTATION D’AFFICHAGE"))) << text.toStdString();
    // Checks the file rather than the note, since the note would read the same with one
    // attestation or two.
    EXPECT_FALSE(QFileInfo(folder + u'/' + DocumentsFolder::attestationFileName(QStringLiteral("Garage Petit"), *night))
                     .exists());
    // The summary, the journal and the attestation together add a single line, not one per file.
    EXPECT_EQ(stand.journal().size(), lines + 1);

    EndSidebar* sidebar = page->sidebar();
    EXPECT_TRUE(sidebar->saved());
    EXPECT_TRUE(shown(sidebar->checkMark()));
    EXPECT_EQ(sidebar->savedNote()->text(), allSaved);
    // The last call of the factory counts, and the order of the kinds is part of the comparison.
    EXPECT_EQ(stand.cardKinds.back(),
              (std::vector<ExportKind>{ExportKind::summary, ExportKind::log, ExportKind::sponsorAttestations}));
    // The factory gives the card no parent. The sidebar has to adopt it, which also makes Qt
    // destroy the card with the sidebar.
    EXPECT_EQ(sidebar->exportCard()->parentWidget(), sidebar);
    // The association is not named yet, but the attestations written can be looked at.
    auto* card = qobject_cast<ExportCard*>(sidebar->exportCard());
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->consultButton(ExportKind::sponsorAttestations)->isEnabled());

    // The window hidden and shown again is no new visit of the step.
    stand.view->hide();
    stand.view->show();
    stand.settle();
    EXPECT_EQ(stand.journal().size(), lines + 1);

    QTest::mouseClick(sidebar->openFolderButton(), Qt::LeftButton);
    // The scripted panels record the folder they were asked to show. Comparing the whole list also
    // proves that one click asks once.
    EXPECT_EQ(stand.prompts.shownFolders, std::vector<QString>{folder});
}

// Two separate reasons not to save: the page is a consultation, or no number was drawn for real.
TEST(EndStepViewTest, NothingIsSavedInConsultationOrBeforeTheRealStart)
{
    EndStand stand;
    GameNight* started = stand.startedNight();
    const std::size_t lines = stand.journal().size();
    // This loto has really started, so consultation is the one thing that holds the save back.
    EndStepView& consulted = stand.showPage(*started, true);
    EXPECT_FALSE(consulted.sidebar()->saved());
    EXPECT_FALSE(shown(consulted.sidebar()->checkMark()));
    EXPECT_FALSE(shown(consulted.sidebar()->savedNote()));
    // The button stays available even though the loto's folder has not been created.
    EXPECT_TRUE(shown(consulted.sidebar()->openFolderButton()));
    EXPECT_EQ(stand.journal().size(), lines);
    // Not even an empty folder may be left behind.
    EXPECT_FALSE(QFileInfo::exists(stand.lotoFolder(*started)));

    // Only rehearsal numbers drawn: the loto has not really started.
    EndStand rehearsal;
    // Rehearsal is allowed and presenter mode left before startedNight(), so that its numbers 17
    // and 42 are drawn as rehearsal ones. In the other order they would start the loto for real.
    rehearsal.h.engine().setRehearsalInAdminMode(true);
    rehearsal.interface.setPresenterMode(false);
    GameNight* rehearsed = rehearsal.startedNight();
    // Without this precondition the checks below could fail for a reason unrelated to the page.
    ASSERT_FALSE(lotoStartDate(*rehearsed));
    const std::size_t rehearsalLines = rehearsal.journal().size();
    EXPECT_FALSE(rehearsal.showPage(*rehearsed, false).sidebar()->saved());
    EXPECT_EQ(rehearsal.journal().size(), rehearsalLines);
    EXPECT_FALSE(QFileInfo::exists(rehearsal.lotoFolder(*rehearsed)));
}

TEST(EndStepViewTest, AFailedSaveShowsItsErrorAndNoCheckMark)
{
    EndStand stand;
    GameNight* night = stand.closedNight();
    // The stand has just removed the Documents folder, so the parent must be made again before a
    // file can be created in it.
    QDir().mkpath(QFileInfo(EndStand::documentsRoot()).path());
    // A plain file now has the name of the root folder. No loto folder can be created below it,
    // which makes the save fail without touching permissions.
    QFile blocker(EndStand::documentsRoot());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    EndSidebar* sidebar = stand.showPage(*night, false).sidebar();
    ASSERT_TRUE(stand.interface.errorMessage());
    // Only the start is compared, because the rest of the message depends on the cause of the
    // failure.
    EXPECT_TRUE(stand.interface.errorMessage()->startsWith(QStringLiteral("Échec de l’enregistrement : ")))
        << stand.interface.errorMessage()->toStdString();
    EXPECT_FALSE(sidebar->saved());
    EXPECT_FALSE(shown(sidebar->checkMark()));
    EXPECT_FALSE(shown(sidebar->savedNote()));
    // The folder button does not depend on the outcome of the save.
    EXPECT_TRUE(shown(sidebar->openFolderButton()));
}

// Being offered the attestations takes a sponsor, by role or as a second role. Having one written
// also takes a logo and a hall that shows the sponsors.
TEST(EndStepViewTest, TheExportCardOffersAttestationsForAnySponsorButTheNoteOnlyForThoseAttested)
{
    struct Case
    {
        const char* name;
        Sponsor partner;
        bool logo;
        bool showSponsors;
        // Whether the card proposes the attestations.
        bool listed;
        // Whether the save wrote one, read from the wording of the note.
        bool attested;
    };
    // The second supplier-free distinction lies in the logo and the hall: a supplier who is also a
    // sponsor but has no logo is listed, yet the note stays at two documents.
    const Case cases[] = {
        {"no partner", {}, false, true, false, false},
        {"sponsor with logo", {.name = QStringLiteral("Cave"), .role = Sponsor::Role::sponsor}, true, true, true, true},
        {"supplier also sponsor, no logo",
         {.name = QStringLiteral("Cave"), .role = Sponsor::Role::supplier, .alsoSponsor = true},
         false,
         true,
         true,
         false},
        {"sponsor, hall shows no partner",
         {.name = QStringLiteral("Cave"), .role = Sponsor::Role::sponsor},
         true,
         false,
         true,
         false},
        {"plain supplier", {.name = QStringLiteral("Cave"), .role = Sponsor::Role::supplier}, true, true, false, false},
        {"donor with logo", {.name = QStringLiteral("Cave"), .role = Sponsor::Role::donor}, true, true, false, false},
    };
    for (const Case& c : cases) {
        // A new stand per case, otherwise the partners of the earlier cases would still be on the
        // list.
        EndStand stand;
        GameNight* night = stand.closedNight();
        night->setShowSponsorsPublicly(c.showSponsors);
        stand.h.engine().save();
        // An empty name means that the case has no partner.
        if (!c.partner.name.isEmpty()) {
            stand.addPartner(c.partner, c.logo);
        }
        EndSidebar* sidebar = stand.showPage(*night, false).sidebar();
        // The attestations come last, as vectors are compared in order.
        std::vector<ExportKind> kinds{ExportKind::summary, ExportKind::log};
        if (c.listed) {
            kinds.push_back(ExportKind::sponsorAttestations);
        }
        EXPECT_EQ(sidebar->exportKinds(), kinds) << c.name;
        EXPECT_EQ(stand.cardKinds.back(), kinds) << c.name;
        // The save counts as done even when there is no attestation to write.
        EXPECT_TRUE(sidebar->saved()) << c.name;
        EXPECT_EQ(sidebar->savedNote()->text(), c.attested ? allSaved : bothSaved) << c.name;
    }

    // Without a card factory the sidebar has no card.
    EndStand bare;
    GameNight* night = bare.closedNight();
    EndStepServices services = bare.services();
    // An empty function instead of one that returns null: the sidebar must test it before calling
    // it.
    services.exportCard = {};
    // The sidebar is built directly, without a page, and finds its loto by id.
    EndSidebar sidebar(services, night->id(), false);
    EXPECT_EQ(sidebar.exportCard(), nullptr);
}

// Checks which part wins when several conditions hold at once, then a change of mode on a page
// already shown.
TEST(EndStepViewTest, TheBottomPartFollowsConsultationClosingAndPresenterMode)
{
    // The values exclude one another. noteAlone means the carry-over note with neither lock line
    // nor button.
    enum class Bottom
    {
        endConsultation,
        noteAlone,
        lockLine,
        closeEnabled,
        closeDisabled
    };
    struct Case
    {
        const char* name;
        bool consultation;
        bool closed;
        bool finalized;
        bool imported;
        bool presenter;
        Bottom bottom;
    };
    // Consultation beats everything, then comes finalized, then presenter mode. The finalized loto
    // in presenter mode therefore shows the note alone and no lock line. A closed loto that was
    // imported keeps the button, but disabled.
    const Case cases[] = {
        {"consulted", true, true, false, false, false, Bottom::endConsultation},
        {"consulted in presenter mode", true, false, true, false, true, Bottom::endConsultation},
        {"finalized", false, true, true, false, false, Bottom::noteAlone},
        {"finalized, presenter", false, true, true, false, true, Bottom::noteAlone},
        {"presenter", false, true, false, false, true, Bottom::lockLine},
        {"closed", false, true, false, false, false, Bottom::closeEnabled},
        {"still running", false, false, false, false, false, Bottom::closeDisabled},
        {"imported", false, true, false, true, false, Bottom::closeDisabled},
    };
    for (const Case& c : cases) {
        EndStand stand;
        GameNight* night = c.closed ? stand.closedNight() : stand.startedNight();
        night->setFinalized(c.finalized);
        night->setImported(c.imported);
        stand.h.engine().save();
        // Set after the night is made, because closedNight() returns to admin mode while
        // startedNight() stays in presenter mode.
        stand.interface.setPresenterMode(c.presenter);
        EndSidebar* sidebar = stand.showPage(*night, c.consultation).sidebar();
        // Neither closing, finalizing nor presenter mode affects the save: the running loto is
        // saved too, since its numbers were drawn for real.
        EXPECT_EQ(sidebar->saved(), !c.consultation && !c.imported) << c.name;
        EXPECT_EQ(shown(sidebar->endConsultationButton()), c.bottom == Bottom::endConsultation) << c.name;
        // The note goes with all the variants except consultation.
        EXPECT_EQ(shown(sidebar->carryOverLabel()), c.bottom != Bottom::endConsultation) << c.name;
        EXPECT_EQ(shown(sidebar->lockLine()), c.bottom == Bottom::lockLine) << c.name;
        const bool closing = c.bottom == Bottom::closeEnabled || c.bottom == Bottom::closeDisabled;
        EXPECT_EQ(shown(sidebar->closeLotoButton()), closing) << c.name;
        // The enabled state is compared only where the button is expected to show.
        if (closing) {
            EXPECT_EQ(sidebar->closeLotoButton()->isEnabled(), c.bottom == Bottom::closeEnabled) << c.name;
        }
    }

    // Back in admin mode the lock line gives way to the button.
    EndStand stand;
    GameNight* night = stand.closedNight();
    stand.interface.setPresenterMode(true);
    EndSidebar* sidebar = stand.showPage(*night, false).sidebar();
    // The page stays the same here, so the sidebar itself has to react to the change of mode.
    stand.interface.setPresenterMode(false);
    stand.settle();
    EXPECT_FALSE(shown(sidebar->lockLine()));
    EXPECT_TRUE(shown(sidebar->closeLotoButton()));
    EXPECT_EQ(sidebar->carryOverLabel()->text(), carryOverNote(*night));
}

// Follows the closing from the click to step one, and checks that the page survives the handler
// that its own sidebar started.
TEST(EndStepViewTest, ClosingTheLotoSavesFinalizesAndShowsStepOneOnceItsHandlerIsOver)
{
    EndStand stand;
    GameNight* night = stand.closedNight();
    stand.showWindow();
    // Becomes null when the page is destroyed, which tells the moment of the click apart from what
    // follows settle().
    QPointer<EndStepView> page = stand.windowPage();
    ASSERT_TRUE(page);
    const QString recap =
        stand.lotoFolder(*night) + u'/' + DocumentsFolder::documentFileName(*night, ExportKind::summary);
    // Showing the step has already written this file. Once it is removed, finding it again proves
    // that the closing saves anew.
    ASSERT_TRUE(QFile::remove(recap));

    QTest::mouseClick(page->sidebar()->closeLotoButton(), Qt::LeftButton);
    ASSERT_TRUE(stand.interface.confirmation());
    const ConfirmationRequest& asked = *stand.interface.confirmation();
    EXPECT_EQ(asked.title, QStringLiteral("Clôturer ce loto ?"));
    EXPECT_EQ(
        asked.message,
        QStringLiteral("Le récapitulatif, le journal et les attestations sont enregistrés dans le dossier du loto."));
    EXPECT_FALSE(asked.destructive);
    EXPECT_FALSE(asked.secondaryButton);
    // The request is already pending, but the window needs the event loop before its box is up.
    stand.settle();
    MessageBox& box = stand.view->boxes().confirmationBox();
    ASSERT_TRUE(box.isPresented());
    ASSERT_NE(answer(box, QStringLiteral("Annuler")), nullptr);

    QTest::mouseClick(answer(box, QStringLiteral("Clôturer ce loto")), Qt::LeftButton);
    // The page whose sidebar asked is still there while the click is handled.
    EXPECT_TRUE(page);
    EXPECT_TRUE(night->finalized());
    EXPECT_TRUE(QFileInfo(recap).isFile());
    EXPECT_EQ(stand.journal().back(), QStringLiteral("Loto clôturé définitivement"));
    // The move to step one takes effect here, and the page's deferred deletion is carried out.
    stand.settle();
    EXPECT_FALSE(page);
    EXPECT_EQ(stand.navigator.step(), GameNightStep::night);
    EXPECT_EQ(stand.view->stepContentCase().view, StepContentCase::View::night);
    EXPECT_FALSE(stand.interface.errorMessage());
}

TEST(EndStepViewTest, CancellingTheClosingChangesAndSavesNothing)
{
    EndStand stand;
    GameNight* night = stand.closedNight();
    stand.showWindow();
    // Taken after the window is shown, so the line of the visit's own save is already included.
    const std::size_t lines = stand.journal().size();
    const QString recap =
        stand.lotoFolder(*night) + u'/' + DocumentsFolder::documentFileName(*night, ExportKind::summary);
    // Any save made despite the cancellation would bring the file back.
    ASSERT_TRUE(QFile::remove(recap));

    QTest::mouseClick(stand.windowPage()->sidebar()->closeLotoButton(), Qt::LeftButton);
    stand.settle();
    QTest::mouseClick(answer(stand.view->boxes().confirmationBox(), QStringLiteral("Annuler")), Qt::LeftButton);
    stand.settle();
    EXPECT_FALSE(night->finalized());
    EXPECT_FALSE(QFileInfo::exists(recap));
    EXPECT_EQ(stand.journal().size(), lines);
    EXPECT_EQ(stand.navigator.step(), GameNightStep::end);
}

// The error does not stop the navigation: the user ends on step one with the message showing.
TEST(EndStepViewTest, ARefusedClosingShowsTheErrorAndStillGoesToStepOne)
{
    EndStand stand;
    // No loto open any more when the confirmation comes.
    closeLoto(stand.interface, stand.navigator, QUuid::createUuid());
    EXPECT_EQ(stand.interface.errorMessage(), QStringLiteral("Aucune soirée n’est ouverte."));
    ASSERT_FALSE(stand.h.reports.empty());
    EXPECT_EQ(stand.h.reports.back().event, QStringLiteral("erreur"));
    // The report carries the type of the error and no other value.
    EXPECT_EQ(stand.h.reports.back().values,
              (TelemetryValues{{QStringLiteral("type"), QStringLiteral("LotoError.noGameNight")}}));
    EXPECT_EQ(stand.navigator.step(), GameNightStep::night);
}

TEST(EndStepViewTest, EndingTheConsultationShowsTheOpenLotoAgain)
{
    EndStand stand;
    GameNight* open = stand.closedNight();
    // The open loto itself is consulted, so the loto stays the same and only the mode changes when
    // the consultation ends.
    stand.navigator.setConsulted(open);
    stand.showWindow();
    ASSERT_TRUE(stand.windowPage());
    EXPECT_TRUE(stand.windowPage()->consultation());

    QTest::mouseClick(stand.windowPage()->sidebar()->endConsultationButton(), Qt::LeftButton);
    stand.settle();
    EXPECT_EQ(stand.navigator.consulted(), nullptr);
    // The page is fetched again after settle(), because a page keeps the mode it was built with
    // and has to be replaced to leave consultation.
    ASSERT_TRUE(stand.windowPage());
    EXPECT_FALSE(stand.windowPage()->consultation());
}

// The page outlives its record, so it must not reach the freed loto when it refreshes.
TEST(EndStepViewTest, APageWhoseLotoIsDeletedKeepsWhatItLastShowed)
{
    EndStand stand;
    GameNight* night = stand.closedNight(true);
    EndStepView& page = stand.showPage(*night, true);
    // Copied before the deletion, as there is no record left to compare with afterwards.
    const QString title = page.title();
    const std::size_t rows = page.table()->rows().size();

    stand.h.engine().deleteNight(night, false);
    // The store frees the record once the event is over; the page's refreshes come after.
    stand.settle();
    EXPECT_EQ(page.night(), nullptr);
    EXPECT_EQ(page.title(), title);
    EXPECT_EQ(page.table()->rows().size(), rows);
    // With no loto there is no folder to name, so the click has to do nothing.
    QTest::mouseClick(page.sidebar()->openFolderButton(), Qt::LeftButton);
    EXPECT_TRUE(stand.prompts.shownFolders.empty());
}

TEST(EndStepViewTest, ThePrizeListShowsTheRowsAndNamesAsTyped)
{
    EndStand stand;
    GameNight* night = stand.startedNight();
    GameNightController& ctl = stand.h.engine();
    for (Game* game : night->sortedGames()) {
        for (Target* target : game->sortedTargets()) {
            // The line break separates two items of one prize, which the row joins with a comma.
            ctl.addPrize(target, QStringLiteral("Jambon <i>fumé</i>\nBouteille de cidre"), false);
        }
    }
    drawRun(stand.h, 1, 5);
    validateWinner(stand.h, QStringLiteral("<b>Marie</b>"))->setTable(QStringLiteral("12"));
    ctl.save();
    EndStepView& page = stand.showPage(*night, false);
    const std::vector<QWidget*> rows = page.table()->rowViews();
    // One view per row, so an index in one list is valid in the other.
    ASSERT_EQ(rows.size(), palmaresRows(*night).size());
    auto* winner = rows.front()->findChild<QLabel*>(QStringLiteral("winnerLabel"));
    EXPECT_EQ(winner->text(), QStringLiteral("<b>Marie</b> · table 12"));
    EXPECT_EQ(winner->textFormat(), Qt::PlainText);
    EXPECT_EQ(rows.front()->findChild<QLabel*>(QStringLiteral("contentLabel"))->text(),
              QStringLiteral("Jambon <i>fumé</i>, Bouteille de cidre"));
    EXPECT_FALSE(shown(page.table()->emptyLabel()));

    // A win cancelled elsewhere shows at once.
    ctl.cancelWin(night->sortedGames().front()->sortedTargets().front()->validatedClaims().front());
    stand.settle();
    // Row 0 remains the prize and the cancelled win follows it as a row of its own, hence index 1.
    EXPECT_EQ(page.table()->rows().at(1).content, QStringLiteral("Gain annulé"));

    // A started loto without prizes has no rows, so the label takes their place.
    EndStand empty;
    EXPECT_TRUE(shown(empty.showPage(*empty.startedNight(), false).table()->emptyLabel()));
}

TEST(EndStepViewTest, ANarrowPageScrollsAndAWideOneStandsSideBySide)
{
    EndStand stand;
    GameNight* night = stand.closedNight(true);
    // 740 less the padding offers 660, which is below the limit of 760.
    EXPECT_EQ(stand.showPage(*night, false, 740).arrangement(), EndStepView::Arrangement::scrolling);
    night->setFinalized(true);
    stand.h.engine().save();
    EXPECT_EQ(stand.showPage(*night, false, 1140).arrangement(), EndStepView::Arrangement::sideBySide);
}
