/*
 * Runs the first step's view over a real engine and checks what the user sees against what the
 * store holds. Most tests follow one path: a click opens the form, typing fills a draft held by
 * the interface, submitting either creates the loto or first sets a confirmation, and the view
 * then swaps its cards. Creation ends some time after the submit, so a test has to wait before it
 * looks at the result. Other tests edit the open loto in its card, lock the button with a played
 * loto, or compare the list of previous lotos with the folders on disk.
 */
#include "views/night/NightStepView.h"

#include "app/DocumentsFolder.h"
#include "app/Interface.h"
#include "app/ScriptedPrompts.h"
#include "app/StepLabels.h"
#include "app/StepNavigator.h"
#include "hall/ScreenManager.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/ObjectContext.h"
#include "views/LookFixture.h"
#include "views/look/AdminButton.h"
#include "views/night/CurrentNightCard.h"
#include "views/night/LotoCalendar.h"
#include "views/night/LotoDateFields.h"
#include "views/night/LotoDates.h"
#include "views/night/NewLotoButton.h"
#include "views/night/NewNightCard.h"
#include "views/night/PreviousLotosCard.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "PlayHelpers.h"

namespace
{
// A Saturday. Expected texts such as "samedi 19 décembre 2026" and the dates counted from it rest
// on this value.
const QDate today(2026, 12, 19);

// Step 1 over the real engine on a store file, with the coordinator and the step navigator, on a clock
// standing on the morning of a Saturday.
struct NightStand
{
    // The declaration order matters: the interface and the navigator take the engine, the defaults
    // and the prompts, which must exist before them. The view is declared last, so it is destroyed
    // first, while all that it refers to is still alive.
    NightStand()
        : h(EngineHarness::StoreKind::file)
        , screens(h.scheduler())
        , interface(h.engine(), screens, f.defaults, h.scheduler(), prompts)
        , navigator(h.engine(), f.defaults)
        , clock(QDateTime(today, QTime(11, 0), Qt::UTC))
    {}

    // A test prepares the store first and calls this afterwards, so that the view opens on that
    // state. The reference it returns is valid until `view` is reset.
    NightStepView& show()
    {
        view =
            std::make_unique<NightStepView>(NightStepServices{f.look, h.engine(), interface, navigator, clock, zone});
        f.look.applyTo(*view);
        view->resize(1440, 900);
        view->show();
        settle();
        return *view;
    }

    // Needs show() first. The form is there once the events have run, and the reference ends with
    // creation mode: after a cancel, newNightCard() is null.
    NewNightCard& openForm()
    {
        QTest::mouseClick(&view->newLotoButton()->button(), Qt::LeftButton);
        settle();
        return *view->newNightCard();
    }

    // Past the busy action's wait and hold.
    void waitForCreation()
    {
        // Real time, not the fixed clock. Tests which expect that nothing was created wait just as
        // long, otherwise an empty store would prove nothing.
        QTest::qWait(600);
        settle();
    }

    static void settle()
    {
        // processEvents() alone does not carry out deleteLater() when no event loop is running, so
        // the deferred deletions are sent by name. The last round handles whatever those deletions
        // posted in turn.
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }

    // Fetched anew at each call, so it can be asked again after a creation, a deletion or a
    // restart.
    std::vector<GameNight*> nights() { return h.context().fetch<GameNight>(); }

    LookFixture f;
    EngineHarness h;
    ScreenManager screens;
    ScriptedPrompts prompts;
    Interface interface;
    StepNavigator navigator;
    FixedClock clock;
    QTimeZone zone = QTimeZone::systemTimeZone(); // the one the labels use
    std::unique_ptr<NightStepView> view;
};

// One key press per character, accented letters included.
void type(QLineEdit& field, const QString& text)
{
    // The field inserts the text carried by the event, so the key code does not matter. Going one
    // character at a time makes the field react to each: "salle" counts as five edits, which
    // setText() would make one.
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Click, &field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
} // namespace

TEST(NightStepViewTest, PaddingFollowsTheMeasuredWidthFrom1200)
{
    struct Case
    {
        int width;
        QMargins padding;
    };
    // QMargins takes left, top, right, bottom. Narrowing first cuts the top and bottom from 40 to
    // 24, below 960, then the sides from 48 to 24, below 820. Each limit is tested on both sides.
    const Case cases[] = {{1200, {48, 40, 48, 40}},
                          {960, {48, 40, 48, 40}},
                          {959, {48, 24, 48, 24}},
                          {820, {48, 24, 48, 24}},
                          {819, {24, 24, 24, 24}}};
    for (const Case& c : cases) {
        EXPECT_EQ(NightStepView::paddingFor(c.width), c.padding) << c.width;
    }
}

TEST(NightStepViewTest, ANewUserCreatesALotoWithAnEmptyProgramFromAnEmptyStore)
{
    NightStand s;
    NightStepView& view = s.show();
    EXPECT_FALSE(view.creatingNew());
    EXPECT_FALSE(view.newLotoButton()->isLocked());
    EXPECT_EQ(view.currentNightCard(), nullptr);

    NewNightCard& form = s.openForm();
    EXPECT_TRUE(form.titleField().text().isEmpty());
    EXPECT_TRUE(form.venueField().text().isEmpty());
    EXPECT_TRUE(form.takeoverNote().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), &form.titleField());
    // The day comes from the stand's clock, not from the machine's date, and 20:00 is the time
    // proposed.
    EXPECT_EQ(form.date(), zonedTime(today, QTime(20, 0), s.zone));
    EXPECT_FALSE(view.newLotoButton()->isVisible());
    ASSERT_TRUE(s.interface.nightDraft());

    type(form.titleField(), QStringLiteral("comité des fêtes"));
    type(form.venueField(), QStringLiteral("salle des fêtes"));
    EXPECT_EQ(form.titleField().text(), QStringLiteral("Comité des fêtes"));
    // The draft follows the fields while they are being typed in, corrected capital included,
    // before anything is submitted.
    EXPECT_EQ(s.interface.nightDraft()->venue, QStringLiteral("Salle des fêtes"));
    form.dateFields().timeEdit().setTime(QTime(20, 30));
    EXPECT_EQ(s.interface.nightDraft()->date, zonedTime(today, QTime(20, 30), s.zone));

    QTest::keyClick(&form.venueField(), Qt::Key_Return);
    // With no loto open there is nothing to confirm, so Return starts the creation at once. The
    // flag is up already, though the loto is looked for only after the wait.
    EXPECT_TRUE(s.interface.creatingNight());
    s.waitForCreation();
    ASSERT_EQ(s.nights().size(), 1u);
    GameNight* night = s.h.engine().night();
    ASSERT_NE(night, nullptr);
    EXPECT_EQ(night->title(), QStringLiteral("Comité des fêtes"));
    EXPECT_EQ(night->venue(), QStringLiteral("Salle des fêtes"));
    EXPECT_EQ(night->date(), zonedTime(today, QTime(20, 30), s.zone));
    EXPECT_TRUE(night->games().empty());
    EXPECT_FALSE(view.creatingNew());
    EXPECT_FALSE(s.interface.nightDraft());
    EXPECT_FALSE(s.interface.creatingNight());
    ASSERT_NE(view.currentNightCard(), nullptr);
    EXPECT_EQ(view.currentNightCard()->caption(), QStringLiteral("LOTO EN PRÉPARATION"));

    // The store file holds it after a restart.
    s.view.reset();
    // The view is gone by now, so no widget refers to the engine while the harness restarts. After
    // this the `night` pointer is not used any more, just a fresh count.
    s.h.restart();
    EXPECT_EQ(s.nights().size(), 1u);
}

TEST(NightStepViewTest, AnIncompleteFormCreatesNothingAndAnnulerLeavesCreationMode)
{
    NightStand s;
    NightStepView& view = s.show();
    NewNightCard& form = s.openForm();
    // Three spaces: the title is not empty but blank. The venue is filled in, so the title alone
    // must hold the creation back.
    type(form.titleField(), QStringLiteral("   "));
    type(form.venueField(), QStringLiteral("Salle"));
    QTest::keyClick(&form.venueField(), Qt::Key_Return);
    s.waitForCreation();
    EXPECT_TRUE(s.nights().empty());
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
    NightStand::settle();
    EXPECT_FALSE(view.creatingNew());
    EXPECT_EQ(view.newNightCard(), nullptr);
    EXPECT_FALSE(s.interface.nightDraft());
}

TEST(NightStepViewTest, AnOpenLotoIsConfirmedAndItsLeftoversTakenOver)
{
    NightStand s;
    GameNight* previous = s.h.engine().createNight(QStringLiteral("Loto du club"),
                                                   QStringLiteral("Salle Jean Moulin"),
                                                   zonedTime(QDate(2026, 12, 12), QTime(20, 0), s.zone),
                                                   true);
    previous->appendProduct(
        s.h.context().make<InventoryProduct>(QStringLiteral("Panier garni"), qint64{3}, 2.0, QString()));
    s.h.engine().save();

    NightStepView& view = s.show();
    ASSERT_NE(view.currentNightCard(), nullptr);
    NewNightCard& form = s.openForm();
    // The form takes the place of the open loto's card for as long as creation mode lasts.
    EXPECT_EQ(view.currentNightCard(), nullptr);
    EXPECT_EQ(form.titleField().text(), QStringLiteral("Loto du club"));
    EXPECT_EQ(form.venueField().text(), QStringLiteral("Salle Jean Moulin"));
    // Title and venue are carried over from the previous loto, its date is not: the form proposes
    // today, not 12 December.
    EXPECT_EQ(form.date(), zonedTime(today, QTime(20, 0), s.zone));
    EXPECT_EQ(form.takeoverNote(), QStringLiteral("1 produit non gagné du loto du 12 décembre sera repris."));

    QSignalSpy asked(&s.interface, &Interface::confirmationChanged);
    form.submit();
    // With a loto still open, submitting creates nothing yet; the creation is held in the
    // confirmation's action.
    ASSERT_TRUE(s.interface.confirmation());
    EXPECT_EQ(s.interface.confirmation()->title,
              QStringLiteral("Le loto «\u00A0Loto du club\u00A0» est encore ouvert"));
    EXPECT_TRUE(
        s.interface.confirmation()->message.contains(QStringLiteral("«\u00A0Loto du club\u00A0» ne pourra plus")));
    EXPECT_EQ(s.interface.confirmation()->button, QStringLiteral("Créer le loto"));
    EXPECT_FALSE(s.interface.confirmation()->destructive);

    // Cancelling the box changes nothing.
    const auto action = s.interface.confirmation()->action;
    // `action` is a copy, taken before this call empties the confirmation that held it. Calling it
    // further down stands for a press on the box's button.
    s.interface.setConfirmation(std::nullopt);
    s.waitForCreation();
    EXPECT_EQ(s.nights().size(), 1u);
    EXPECT_EQ(s.h.engine().night(), previous);

    action();
    s.waitForCreation();
    ASSERT_EQ(s.nights().size(), 2u);
    EXPECT_NE(s.h.engine().night(), previous);
    EXPECT_EQ(s.h.engine().night()->title(), QStringLiteral("Loto du club"));
    EXPECT_TRUE(s.h.engine().night()->games().empty());
    EXPECT_FALSE(view.creatingNew());
}

TEST(NightStepViewTest, ReturnThenTheTopBarsRequestMakeOneLoto)
{
    NightStand s;
    s.show();
    NewNightCard& form = s.openForm();
    type(form.titleField(), QStringLiteral("Loto"));
    type(form.venueField(), QStringLiteral("Salle"));
    QTest::keyClick(&form.titleField(), Qt::Key_Return);
    // The top bar asks by raising a counter. The request arrives while the creation started by
    // Return is still waiting, and must not start a second one.
    s.interface.setCreateNightRequest(s.interface.createNightRequest() + 1);
    s.waitForCreation();
    EXPECT_EQ(s.nights().size(), 1u);
}

TEST(NightStepViewTest, APlayedLotoLocksTheButtonUntilItIsClosedAndPresenterModeHidesIt)
{
    NightStand s;
    GameNight* night = startNight(s.h);
    NightStepView& view = s.show();
    EXPECT_FALSE(view.newLotoButton()->isLocked());
    // Numbers drawn in admin mode are a rehearsal and lock nothing; the presenter's are the real loto.
    drawByHand(s.h, {3});
    NightStand::settle();
    EXPECT_FALSE(view.newLotoButton()->isLocked());
    // The rehearsal is ended and rehearsing switched off before 7 is drawn, so that this number
    // belongs to the real loto and gives it a start date.
    s.h.engine().endRehearsal();
    s.h.engine().setRehearsalInAdminMode(false);
    s.h.engine().endWelcome();
    drawByHand(s.h, {7});
    NightStand::settle();
    EXPECT_TRUE(view.newLotoButton()->isLocked());
    EXPECT_FALSE(view.newLotoButton()->button().isEnabled());
    ASSERT_TRUE(lotoStartDate(*night));
    // Read from the loto because the draw above sets it, so the expected caption cannot be a fixed
    // text.
    const QString started = frenchTwoDigitTime(*lotoStartDate(*night));
    EXPECT_EQ(view.newLotoButton()->caption(),
              QStringLiteral("Jeu commencé à ") + started +
                  QStringLiteral(" : nouveau loto possible une fois celui-ci terminé."));
    ASSERT_NE(view.currentNightCard(), nullptr);
    EXPECT_EQ(view.currentNightCard()->caption(), QStringLiteral("LOTO EN COURS"));
    EXPECT_FALSE(view.currentNightCard()->editButton().isEnabled());

    // The status is set directly on the model. Saving and settling must be enough for the view to
    // unlock the button and drop the card.
    night->setStatusRaw(QStringLiteral("closed"));
    s.h.engine().save();
    NightStand::settle();
    EXPECT_FALSE(view.newLotoButton()->isLocked());
    EXPECT_EQ(view.currentNightCard(), nullptr);
    EXPECT_EQ(view.openNight(), nullptr);
}

TEST(NightStepViewTest, EachEditOfTheOpenLotoSavesOnceAndKeepsTheCursor)
{
    NightStand s;
    GameNight* night =
        s.h.engine().createNight(QStringLiteral("Loto"), QString(), zonedTime(today, QTime(20, 0), s.zone), false);
    NightStepView& view = s.show();
    CurrentNightCard* card = view.currentNightCard();
    ASSERT_NE(card, nullptr);
    // The venue is still empty, so the line starts with the day, without a separator in front.
    // Once typed, the venue comes first, followed by "·".
    EXPECT_EQ(card->detail(), QStringLiteral("samedi 19 décembre 2026 · 20:00"));
    QTest::mouseClick(&card->editButton(), Qt::LeftButton);
    ASSERT_TRUE(card->editing());
    EXPECT_EQ(card->editButton().text(), QStringLiteral("Fermer"));

    // Taken before the edits and compared at the end: correcting a loto's details must add nothing
    // to its journal.
    const size_t journal = night->log().size();
    QSignalSpy saves(&s.h.engine(), &GameNightController::revisionChanged);
    QLineEdit& venue = *card->venueField();
    venue.setFocus();
    type(venue, QStringLiteral("salle"));
    // One save per letter. Turning the first "s" into "S" is part of that letter's edit and must
    // not save a second time.
    EXPECT_EQ(saves.count(), 5);
    EXPECT_EQ(night->venue(), QStringLiteral("Salle"));
    venue.setCursorPosition(2);
    QTest::keyClick(&venue, Qt::Key_X);
    EXPECT_EQ(night->venue(), QStringLiteral("Saxlle"));
    // The letter goes in after "Sa", so the cursor moves from 2 to 3. Had the save made the card
    // fill the field again, the cursor would have jumped to the end, at 6.
    EXPECT_EQ(venue.cursorPosition(), 3);
    EXPECT_EQ(QApplication::focusWidget(), &venue);
    EXPECT_EQ(saves.count(), 6);
    EXPECT_EQ(card->detail(), QStringLiteral("Saxlle · samedi 19 décembre 2026 · 20:00"));

    card->dateFields()->timeEdit().setTime(QTime(20, 45));
    EXPECT_EQ(saves.count(), 7);
    card->dateFields()->openCalendar();
    ASSERT_NE(card->dateFields()->calendar(), nullptr);
    card->dateFields()->calendar()->pick(QDate(2026, 12, 26));
    // Five letters, the "x", the time and the day make eight saves. The picked day keeps the 20:45
    // set just before.
    EXPECT_EQ(saves.count(), 8);
    EXPECT_EQ(night->date(), zonedTime(QDate(2026, 12, 26), QTime(20, 45), s.zone));
    EXPECT_EQ(night->log().size(), journal);
    NightStand::settle();
}

TEST(NightStepViewTest, ABlankTitleTurnsLotoWhenTheCardGoesUnlessTheLotoWasDeleted)
{
    // The card goes away in two ways. When the view is destroyed, the blank title has to be
    // replaced and saved; when the loto itself is deleted, the card must write nothing to it.
    for (const bool deleted : {false, true}) {
        NightStand s;
        GameNight* night = s.h.engine().createNight(
            QStringLiteral("Fête"), QStringLiteral("Salle"), zonedTime(today, QTime(20, 0), s.zone), false);
        // Copied now, so that the loto can be recognised later without going through the pointer.
        const QUuid id = night->id();
        NightStepView& view = s.show();
        CurrentNightCard* card = view.currentNightCard();
        card->setEditing(true);
        card->titleField()->clear();
        type(*card->titleField(), QStringLiteral("  "));
        EXPECT_EQ(night->title(), QStringLiteral("  "));
        // Created after the typing, whose own saves would otherwise be counted.
        QSignalSpy saves(&s.h.engine(), &GameNightController::revisionChanged);
        if (deleted) {
            s.h.engine().deleteNight(night, true);
        } else {
            s.view.reset();
        }
        NightStand::settle();
        NightStand::settle();
        const auto left = s.h.context().fetch<GameNight>();
        if (deleted) {
            EXPECT_TRUE(left.empty());
            EXPECT_EQ(saves.count(), 1); // the deletion's own
            // The view is looked at in this branch alone: in the other one it has been destroyed
            // and the reference no longer points to anything.
            EXPECT_EQ(view.currentNightCard(), nullptr);
        } else {
            ASSERT_EQ(left.size(), 1u);
            EXPECT_EQ(left.front()->id(), id);
            EXPECT_EQ(left.front()->title(), QStringLiteral("Loto"));
            EXPECT_EQ(saves.count(), 1);
        }
    }
}

namespace
{
// A loto dated `days` after today with its folder made under the documents root (the older name when asked).
GameNight* lotoWithFolder(NightStand& s, const QString& title, int days, bool olderName = false)
{
    // A negative `days` gives a past loto. It is inserted and saved before its folder is made, and
    // the folder stays empty, since being there is enough for the list.
    GameNight* night = s.h.context().make<GameNight>(
        title, QStringLiteral("Salle"), zonedTime(today.addDays(days), QTime(20, 0), s.zone), false);
    s.h.context().insert(night);
    s.h.engine().save();
    const QString name =
        olderName ? DocumentsFolder::legacyLotoFolderName(*night) : DocumentsFolder::lotoFolderName(*night);
    EXPECT_TRUE(QDir().mkpath(*s.interface.documentsFolder().root() + u'/' + name));
    return night;
}

QStringList titles(const std::vector<GameNight*>& nights)
{
    // The order is kept, so comparing the result checks the sorting as well as the content.
    QStringList shown;
    for (const GameNight* night : nights) {
        shown << night->title();
    }
    return shown;
}
} // namespace

TEST(NightStepViewTest, PreviousLotosListTheFourLatestFoldersAndFollowTheDisk)
{
    NightStand s;
    // Starts from an empty root, so that no folder left there can match one of the lotos below.
    QDir(*s.interface.documentsFolder().root()).removeRecursively();
    // Each loto is a week older than the one before: "Loto 1" is on 12 December and "Loto 5" on 14
    // November. "Loto 2" gets the older folder name and must be found all the same.
    for (int i = 1; i <= 5; ++i) {
        lotoWithFolder(s, QStringLiteral("Loto %1").arg(i), -7 * i, i == 2);
    }
    GameNight* later = lotoWithFolder(s, QStringLiteral("Loto à venir"), 7);
    // Dated today, it would come second in the list if its plain file were taken for a folder.
    GameNight* noFolder = s.h.context().make<GameNight>(
        QStringLiteral("Sans dossier"), QString(), zonedTime(today, QTime(20, 0), s.zone), false);
    s.h.context().insert(noFolder);
    // A plain file of a loto's folder name is not its folder.
    QFile plain(*s.interface.documentsFolder().root() + u'/' + DocumentsFolder::lotoFolderName(*noFolder));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    s.h.engine().save();

    NightStepView& view = s.show();
    PreviousLotosCard* card = view.previousLotosCard();
    ASSERT_NE(card, nullptr);
    // Latest first and four at most: the loto of 26 December leads, and "Loto 4" and "Loto 5" are
    // left out although they have folders.
    EXPECT_EQ(titles(card->listed()), QStringList({"Loto à venir", "Loto 1", "Loto 2", "Loto 3"}));

    // A folder removed in the file manager goes from the list when the window comes back.
    ASSERT_TRUE(QDir(s.interface.existingLotoFolder(*later)->folder).removeRecursively());
    // Removing the folder does not change the list by itself; it is read again when the window is
    // activated, which is why the event is sent by hand.
    EXPECT_EQ(card->listed().size(), 4u);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(view.window(), &activate);
    EXPECT_EQ(titles(card->listed()), QStringList({"Loto 1", "Loto 2", "Loto 3", "Loto 4"}));

    // The trash asks, then moves the folder away and the loto out of the store.
    GameNight* first = card->listed().front();
    // The path is noted while the loto still exists, as it can't be asked from `first` once the
    // action has run.
    const QString folder = s.interface.existingLotoFolder(*first)->folder;
    s.interface.confirmDeleteNight(*first);
    ASSERT_TRUE(s.interface.confirmation());
    EXPECT_EQ(s.interface.confirmation()->title, QStringLiteral("Supprimer «\u00A0Loto 1\u00A0» ?"));
    s.interface.confirmation()->action();
    NightStand::settle();
    EXPECT_FALSE(QFileInfo::exists(folder));
    // With "Loto 1" gone, "Loto 5" moves up into the fourth place.
    EXPECT_EQ(titles(view.previousLotosCard()->listed()), QStringList({"Loto 2", "Loto 3", "Loto 4", "Loto 5"}));
}

TEST(NightStepViewTest, APlayedLotoLeavesItsEndDocumentsBeforeTheNewLotoOrStopsIt)
{
    for (const bool writable : {false, true}) {
        NightStand s;
        const QString root = *s.interface.documentsFolder().root();
        QDir(root).removeRecursively();
        if (!writable) {
            // A plain file where the documents root goes: nothing can be written there, even as root.
            QDir().mkpath(QFileInfo(root).path());
            // Opening it for writing creates the file. The parent folder had to be made first, or
            // the open would fail and nothing would stand in the way.
            QFile blocker(root);
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        }
        // Set before the draw, so that 12 counts as played and the loto has a start date, hence
        // end documents to write.
        s.h.engine().setRehearsalInAdminMode(false);
        GameNight* played = startNight(s.h);
        drawByHand(s.h, {12});
        ASSERT_TRUE(lotoStartDate(*played));
        played->setStatusRaw(QStringLiteral("closed"));
        s.h.engine().save();
        NightStepView& view = s.show();
        NewNightCard& form = s.openForm();
        form.titleField().setText(QStringLiteral("Suite"));
        form.venueField().setText(QStringLiteral("Salle"));
        form.submit();
        EXPECT_FALSE(s.interface.confirmation()); // a closed loto asks nothing
        s.waitForCreation();
        if (!writable) {
            ASSERT_TRUE(s.interface.errorMessage());
            EXPECT_TRUE(s.interface.errorMessage()->startsWith(QStringLiteral("Échec de l’enregistrement : ")));
            // The failed save stops everything before the new loto: the played one stays current,
            // and the form is still open with what was entered.
            EXPECT_EQ(s.h.engine().night(), played);
            ASSERT_NE(view.newNightCard(), nullptr);
            EXPECT_EQ(view.newNightCard()->titleField().text(), QStringLiteral("Suite"));
            // Taken away by hand, or the plain file would stay behind where the documents root
            // belongs.
            QFile::remove(root);
            continue;
        }
        EXPECT_NE(s.h.engine().night(), played);
        const QDir folder(s.interface.existingLotoFolder(*played)->folder);
        const QStringList pdfs = folder.entryList({QStringLiteral("*.pdf")});
        EXPECT_GE(pdfs.size(), 2);
        // Needs pdftotext on the machine; without it the wait returns false and the test fails.
        // The "-" sends the text to standard output, where the loto's title is looked for.
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {folder.filePath(pdfs.front()), QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished());
        EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains(played->title()));
    }
}
