/*
 * Runs the settings sheet on a real engine with a temporary store and checks when a change is
 * saved, when it is journalled, and what the frame and panes show. Tests change the night through
 * bindings taken from the sheet, and the association's details and the chosen pane through the
 * defaults. The engine's revision serves as the count of saves, the settings entries in the
 * night's log as the count of journal lines. A binding needs a sheet on screen, so showing comes
 * first, and leaving the sheet is followed by a turn of the event loop before the results are
 * read.
 */
#include "views/settings/SettingsSheet.h"

#include "engine/GameNightController.h"
#include "model/GameNight.h"
#include "model/LogEntry.h"
#include "model/ObjectContext.h"
#include "views/frame/AdminView.h"
#include "views/frame/ShownAdminWindow.h"
#include "views/look/AdminButton.h"
#include "views/settings/SettingsPaneRow.h"
#include "views/stand/FrameParts.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include "SettingsSheetFixture.h"

namespace
{
// Compared after the entry has been read back from the store, so it is the saved text that must
// match.
const QString journalLabel = QStringLiteral("Réglages de la soirée modifiés");

// Keeps the entries of one kind, in log order, so whatever else the night logs cannot disturb the
// counts. The pointers come from the night's own log: ask again after a restart instead of keeping
// them.
std::vector<LogEntry*> settingsEntries(const GameNight& night)
{
    std::vector<LogEntry*> found;
    for (LogEntry* entry : night.log()) {
        if (entry->kind() == LogEventKind::settings) {
            found.push_back(entry);
        }
    }
    return found;
}

// Searches the whole subtree under root. A missing label and an empty one both give an empty
// string, so a comparison with QString() accepts either.
QString labelText(QWidget& root, const QString& name)
{
    auto* label = root.findChild<QLabel*>(name);
    return label ? label->text() : QString();
}

// Each test gets its own harness, store and settings, because the fixture is a base class and
// GoogleTest builds a new object per test.
class SettingsSheetTest : public ::testing::Test, protected SettingsSheetFixture
{
protected:
    // Goes through sheet() without a null check, so call it only while the settings sheet is
    // shown. Every call makes a new binding over the same field, which is why the tests don't keep
    // one.
    SettingsBinding<QString> title() const
    {
        return sheet()->bindNight<QString>([](const GameNight& n) { return n.title(); },
                                           [](GameNight& n, const QString& value) { n.setTitle(value); });
    }
    SettingsBinding<qint64> interval() const
    {
        return sheet()->bindNight<qint64>([](const GameNight& n) { return n.autoDrawInterval(); },
                                          [](GameNight& n, const qint64& value) { n.setAutoDrawInterval(value); });
    }
};
} // namespace

// With a revision of 5 at opening, the two changes give 6 and 7, and closing gives 8 for the
// single entry that covers both.
TEST_F(SettingsSheetTest, TwoSignedChangesSaveEachAndJournalOnceWhenTheSheetCloses)
{
    h.makeNight();
    // Taken after the night is made, so that its own saves stay out of the count.
    const qint64 opened = h.engine().revision();
    show(AdminSheet::settings);
    ASSERT_TRUE(sheet());
    // Merely opening the sheet must not save.
    EXPECT_EQ(h.engine().revision(), opened);

    title().set(QStringLiteral("Loto de printemps"));
    EXPECT_EQ(h.engine().revision(), opened + 1);
    interval().set(20);
    EXPECT_EQ(h.engine().revision(), opened + 2);
    // While the sheet is open the changes are saved but not yet journalled.
    EXPECT_TRUE(settingsEntries(*h.engine().night()).empty());

    presenter.sheet()->reject();
    QCoreApplication::processEvents();
    EXPECT_EQ(h.engine().revision(), opened + 3);
    // The coordinator was built on the harness's engine and the sheet's content on the
    // coordinator, so the sheet goes first, then the coordinator, and only then is the harness
    // restarted.
    presenter.close();
    ui.reset();
    h.restart();
    ASSERT_TRUE(h.engine().night());
    // The night is fetched again from the restarted engine, so the entry and both values must have
    // reached the store file.
    const std::vector<LogEntry*> entries = settingsEntries(*h.engine().night());
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries.front()->label(), journalLabel);
    EXPECT_EQ(h.engine().night()->title(), QStringLiteral("Loto de printemps"));
    EXPECT_EQ(h.engine().night()->autoDrawInterval(), 20);
}

// An interval of 10 would go to 11 and back to 10: two saves, but the sheet closes on the values
// it opened with, so there is nothing to journal.
TEST_F(SettingsSheetTest, AChangePutBackSavesTwiceAndJournalsNothing)
{
    h.makeNight();
    const qint64 opened = h.engine().revision();
    show(AdminSheet::settings);
    const qint64 before = interval().get();
    interval().set(before + 1);
    interval().set(before);
    EXPECT_EQ(h.engine().revision(), opened + 2);
    sheet()->doneButton()->click();
    QCoreApplication::processEvents();
    // The extra revision that a journal entry costs on closing must not appear here.
    EXPECT_EQ(h.engine().revision(), opened + 2);
    EXPECT_TRUE(settingsEntries(*h.engine().night()).empty());
    EXPECT_FALSE(presenter.sheet());
}

// The first three changes live in the defaults and the look, the volume on the night itself, yet
// none of them may count as a settings change.
TEST_F(SettingsSheetTest, ChangesOutsideTheSignatureNeitherSaveNorJournal)
{
    h.makeNight();
    const qint64 opened = h.engine().revision();
    show(AdminSheet::settings);
    f.defaults.setValue(QStringLiteral("hallShowsAutoDrawCountdown"), true);
    f.defaults.setValue(QStringLiteral("associationName"), QStringLiteral("Comité"));
    f.chooseTheme(QStringLiteral("sky"));
    h.engine().night()->setVolume(0.3);
    // Makes the sheet look at the signature now, after all the changes, so the unchanged revision
    // below does not depend on when it would have looked by itself.
    sheet()->watchSignature();
    presenter.sheet()->reject();
    QCoreApplication::processEvents();
    EXPECT_EQ(h.engine().revision(), opened);
    EXPECT_TRUE(settingsEntries(*h.engine().night()).empty());
}

// Changes one value, leaves the sheet by each path in turn, and expects exactly one entry
// whichever path was taken.
TEST_F(SettingsSheetTest, EveryWayOfGoingJournalsOnce)
{
    const struct
    {
        const char* path;
        // Takes the fixture as a parameter because every path runs on a stand of its own.
        std::function<void(SettingsSheetFixture&)> leave;
    } paths[] = {
        {"Terminé",
         [](SettingsSheetFixture& s) {
             s.sheet()->doneButton()->click();
         }},
        {"Return",
         [](SettingsSheetFixture& s) {
             QTest::keyClick(s.sheet(), Qt::Key_Return);
         }},
        {"Escape",
         [](SettingsSheetFixture& s) {
             QTest::keyClick(s.presenter.sheet(), Qt::Key_Escape);
         }},
        {"window close",
         [](SettingsSheetFixture& s) {
             s.presenter.sheet()->close();
         }},
        {"password sheet",
         [](SettingsSheetFixture& s) {
             // No closing call here: the presenter is asked for another sheet while this one is
             // up, and the replaced sheet must still journal.
             s.show(AdminSheet::createPassword);
         }},
        {"quitting",
         [](SettingsSheetFixture& s) {
             // Destroys the dialog outright, without reject() or close(), so the entry has to be
             // written during destruction at the latest.
             delete s.presenter.sheet();
         }},
    };
    for (const auto& path : paths) {
        // A new stand for each path keeps entries from adding up: a count of 1 can only come from
        // the path being tried.
        SettingsSheetFixture stand;
        stand.h.makeNight();
        stand.show(AdminSheet::settings);
        stand.sheet()
            ->bindNight<bool>([](const GameNight& n) { return n.maleVoice(); },
                              [](GameNight& n, const bool& on) { n.setMaleVoice(on); })
            .set(true);
        path.leave(stand);
        QCoreApplication::processEvents();
        EXPECT_EQ(settingsEntries(*stand.h.engine().night()).size(), 1U) << path.path;
        // The entry itself must be saved as well, not just added to the night in memory.
        EXPECT_FALSE(stand.h.context().hasPendingChanges()) << path.path;
        // Whatever comes after the sheet, nothing more is journalled.
        stand.presenter.close();
        QCoreApplication::processEvents();
        EXPECT_EQ(settingsEntries(*stand.h.engine().night()).size(), 1U) << path.path;
    }
}

// No night is made, so there is neither a signature to compare nor a log to write to, and closing
// must cope with that.
TEST_F(SettingsSheetTest, WithoutALotoNothingIsSavedOrJournalled)
{
    const qint64 opened = h.engine().revision();
    show(AdminSheet::settings);
    presenter.sheet()->reject();
    QCoreApplication::processEvents();
    EXPECT_EQ(h.engine().revision(), opened);
    EXPECT_FALSE(h.engine().night());
}

TEST_F(SettingsSheetTest, TheFrameNamesTheKeyTheVersionAndHasOneDefaultAction)
{
    show(AdminSheet::settings);
    SettingsSheet* shown = sheet();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->size(), QSize(1040, 700));
    EXPECT_EQ(labelText(*shown, QStringLiteral("headerNote")), QStringLiteral("Enregistrés aussitôt · Ctrl+,"));
    EXPECT_TRUE(labelText(*shown, QStringLiteral("versionLabel")).startsWith(QStringLiteral("Version de l’app : ")));
    // The done button is not a QPushButton. In a QDialog those are auto-default and could take the
    // Return key, so the sheet must hold none.
    EXPECT_TRUE(shown->findChildren<QPushButton*>().isEmpty());
    EXPECT_EQ(shown->doneButton()->text(), QStringLiteral("Terminé"));
}

// Follows the pane through three states: nothing stored gives the hall, a click stores the
// association, and an unknown stored name gives the hall again.
TEST_F(SettingsSheetTest, ThePaneIsKeptInTheSettingsAndAnUnknownOneReadsAsTheHall)
{
    show(AdminSheet::settings);
    EXPECT_EQ(sheet()->pane(), SettingsPane::hall);
    EXPECT_TRUE(sheet()->paneRows().front()->isChecked());
    // Index 3 is the association's row, as the next check confirms.
    sheet()->paneRows().at(3)->click();
    EXPECT_EQ(sheet()->pane(), SettingsPane::association);
    EXPECT_EQ(sheet()->paneContent()->objectName(), QStringLiteral("paneContent-association"));
    // Flushes the settings to the INI file before a second QSettings object opens it by name.
    f.settings.settings().sync();
    {
        QSettings reread(f.settings.settings().fileName(), QSettings::IniFormat);
        UserDefaults other(reread);
        EXPECT_EQ(other.textValue(QStringLiteral("settingsPane")), QStringLiteral("association"));
    }
    presenter.close();
    // Written while no sheet is shown, so the name is read when the sheet is next opened.
    f.defaults.setValue(QStringLiteral("settingsPane"), QStringLiteral("bogus"));
    show(AdminSheet::settings);
    EXPECT_EQ(sheet()->pane(), SettingsPane::hall);
    EXPECT_TRUE(sheet()->paneRows().front()->isChecked());
}

// Visits each row in turn. Hall and draw share one note, the documents have their own, and the
// association and app panes can be set without a night, so they show none.
TEST_F(SettingsSheetTest, EachPaneWithoutALotoShowsWhatCanBeSetThere)
{
    show(AdminSheet::settings);
    const QString noLoto =
        QStringLiteral("Créez ou reprenez un loto pour régler l’écran de la salle, le tirage et l’annonce.");
    for (SettingsPaneRow* row : sheet()->paneRows()) {
        row->click();
        QCoreApplication::processEvents();
        // The content is asked for again after every click, since it belongs to the pane just
        // chosen.
        const QString note = labelText(*sheet()->paneContent(), QStringLiteral("paneNote"));
        switch (row->pane()) {
        case SettingsPane::hall:
        case SettingsPane::draw:
            EXPECT_EQ(note, noLoto);
            break;
        case SettingsPane::documents:
            EXPECT_EQ(note, QStringLiteral("Créez ou reprenez un loto pour régler les bons de lot."));
            break;
        case SettingsPane::association:
        case SettingsPane::app:
            EXPECT_EQ(note, QString());
            break;
        }
    }
}

TEST_F(SettingsSheetTest, TheAssociationBadgeFollowsEveryKeystroke)
{
    const struct
    {
        QString name;
        QString president;
        QString email;
        bool badged;
    } cases[] = {
        {QString(), QString(), QString(), true},
        {QStringLiteral("Comité"), QStringLiteral(" "), QStringLiteral("a@b.co"), true},
        {QStringLiteral("Comité"), QStringLiteral("Éric Martin"), QString(), true},
        {QStringLiteral("Comité"), QStringLiteral("Éric Martin"), QStringLiteral("a@b"), true},
        {QStringLiteral("Comité"), QStringLiteral("Éric Martin"), QStringLiteral("a@b.c"), true},
        {QStringLiteral("Comité"), QStringLiteral("Éric Martin"), QStringLiteral("a@b.co"), false},
        {QStringLiteral("Comité"), QStringLiteral("Éric Martin"), QStringLiteral(" a@b.co "), false},
    };
    show(AdminSheet::settings);
    SettingsPaneRow* association = sheet()->paneRows().at(3);
    for (const auto& c : cases) {
        f.defaults.setValue(QStringLiteral("associationName"), c.name);
        f.defaults.setValue(QStringLiteral("presidentName"), c.president);
        f.defaults.setValue(QStringLiteral("associationEmail"), c.email);
        // Read straight after the writes with no turn of the event loop, so the row has to follow
        // the defaults at once.
        EXPECT_EQ(association->isBadged(), c.badged) << c.email.toStdString();
    }
    // The last case left the row without a badge; an incomplete address brings it back so that its
    // colour can be sampled.
    f.defaults.setValue(QStringLiteral("associationEmail"), QStringLiteral("a@b"));
    association->click();
    const QImage row = association->grab().toImage();
    // On the selected row the badge is drawn in the colour meant for the accent background; once
    // another row is chosen it must take the alert colour. The rectangle is in widget coordinates
    // and is used directly on the grabbed image, which holds at a device pixel ratio of 1.
    EXPECT_TRUE(near(row.pixelColor(association->badgeRect().center() - QPoint(4, 0)), f.look.theme().onAccent, 30));
    sheet()->paneRows().at(0)->click();
    const QImage unselected = association->grab().toImage();
    EXPECT_TRUE(
        near(unselected.pixelColor(association->badgeRect().center() - QPoint(4, 0)), f.look.theme().alert, 30));
}

// Here the real admin window reacts to the coordinator's active sheet, instead of the fixture
// calling the presenter itself.
TEST_F(SettingsSheetTest, TheAdminWindowShowsItForTheCoordinatorsSheetAndThePasswordSheetReplacesIt)
{
    h.makeNight();
    // Must come before the view is used: the first call also registers the settings content that
    // the window looks up.
    Interface& coordinatorOfTheWindow = coordinator();
    AdminView view(AdminViewServices{f.look,
                                     coordinatorOfTheWindow,
                                     h.engine(),
                                     screens,
                                     f.defaults,
                                     registry,
                                     fixedStep(StepSource::Step::night)},
                   placeholderParts(f.look),
                   false);
    view.resize(1440, 900);
    view.show();
    coordinatorOfTheWindow.setActiveSheet(AdminSheet::settings);
    QCoreApplication::processEvents();
    auto* shown = view.findChild<SettingsSheet*>();
    ASSERT_TRUE(shown);
    shown
        ->bindNight<QString>([](const GameNight& n) { return n.venue(); },
                             [](GameNight& n, const QString& venue) { n.setVenue(venue); })
        .set(QStringLiteral("Salle Jean-Moulin"));

    coordinatorOfTheWindow.setActiveSheet(AdminSheet::createPassword);
    QCoreApplication::processEvents();
    // processEvents() can leave deleteLater() requests waiting, so they are delivered explicitly;
    // otherwise the replaced sheet could still be found below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(view.findChild<SettingsSheet*>());
    // The venue change is journalled once, although the sheet was replaced and not closed by the
    // user.
    EXPECT_EQ(settingsEntries(*h.engine().night()).size(), 1U);
}
