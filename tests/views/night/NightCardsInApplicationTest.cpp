#include "app/DocumentsFolder.h"
#include "app/Interface.h"
#include "app/StepNavigator.h"
#include "engine/GameNightController.h"
#include "engine/LotoError.h"
#include "model/GameNight.h"
#include "model/ObjectContext.h"
#include "support/ScreenRender.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminFormField.h"
#include "views/look/AdminThemed.h"
#include "views/night/NewLotoButton.h"

#include <QAbstractButton>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include "LudoraStand.h"
#include "WindowRenders.h"

namespace
{
// No field of the card is ever drawn as the focused one, even with the keyboard in it.
void expectPlainBoxes(const QWidget& card, const QString& focusedField)
{
    auto* field = card.findChild<QLineEdit*>(focusedField);
    ASSERT_NE(field, nullptr);
    QTest::mouseClick(field, Qt::LeftButton);
    field->setFocus();
    LudoraStand::settle();
    ASSERT_TRUE(field->hasFocus());
    for (const AdminFormField* box : card.findChildren<AdminFormField*>()) {
        EXPECT_FALSE(box->isFocused());
    }
}

// Every file under a folder with its bytes.
std::map<QString, QByteArray> filesUnder(const QString& folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator found(folder, QDir::Files, QDirIterator::Subdirectories);
    while (found.hasNext()) {
        QFile file(found.next());
        if (file.open(QIODevice::ReadOnly)) {
            files[file.fileName()] = file.readAll();
        }
    }
    return files;
}

// The refusal shown under the fields of the shown form or card, empty when none shows.
QString shownRefusal(const LudoraStand& stand)
{
    const QLabel* refusal = stand.findShown<QLabel>(QStringLiteral("folderRefusalLabel"));
    return refusal ? refusal->text() : QString();
}
} // namespace

// Step 1 of the application: the open loto's card shows its title as typed, "Supprimer" in the danger colour,
// and neither its edit form nor the new-loto form marks a field as focused.
TEST(NightCardsInApplicationTest, TheLotoCardsShowTitlesAsTypedAndKeepTheirBoxesPlain)
{
    LudoraStand stand;
    ApplicationRun& run = stand.start();
    const QString title = QStringLiteral("<i>Gala</i> & loto");
    playableLoto(run.environment().ctl(), title);
    run.environment().navigator().show(GameNightStep::night);
    LudoraStand::settle();

    auto& card = stand.find<QWidget>(QStringLiteral("currentNightCard"));
    const QList<QLabel*> labels = card.findChildren<QLabel*>();
    const auto shown =
        std::find_if(labels.begin(), labels.end(), [&](QLabel* label) { return label->text() == title; });
    ASSERT_NE(shown, labels.end());
    EXPECT_EQ((*shown)->textFormat(), Qt::PlainText);
    const AdminTheme& theme = run.look().theme();
    EXPECT_TRUE(showsColour(stand.find<AdminButton>(QStringLiteral("deleteButton")).grab().toImage(), theme.danger));
    EXPECT_FALSE(showsColour(stand.find<AdminButton>(QStringLiteral("editButton")).grab().toImage(), theme.danger));
    saveScreenRender(run.adminWindow(), QStringLiteral("night"), QStringLiteral("app-current-loto"));

    stand.click(QStringLiteral("editButton"));
    expectPlainBoxes(card, QStringLiteral("titleField"));
    saveScreenRender(run.adminWindow(), QStringLiteral("night"), QStringLiteral("app-current-loto-editing"));

    auto* newLoto = stand.find<QWidget>(QStringLiteral("newLotoButton")).findChild<QAbstractButton*>();
    ASSERT_NE(newLoto, nullptr);
    QTest::mouseClick(newLoto, Qt::LeftButton);
    LudoraStand::settle();
    expectPlainBoxes(stand.find<QWidget>(QStringLiteral("newNightCard")), QStringLiteral("venueField"));
    saveScreenRender(run.adminWindow(), QStringLiteral("night"), QStringLiteral("app-new-loto"));
}

// A second loto of the same title, day and time would write over the first one's documents: the new-loto form,
// prefilled with the first one, refuses it and says what to change, and so does the card's edit of the time; the
// first loto's files stay as they were.
TEST(NightCardsInApplicationTest, ALotoThatWouldShareAnotherOnesDocumentsFolderIsRefused)
{
    LudoraStand stand;
    ApplicationRun& run = stand.start();
    GameNightController& ctl = run.environment().ctl();
    Interface& ui = run.environment().interface();
    // At 20:00 today, as the form proposes.
    GameNight* first = playableLoto(ctl, QStringLiteral("Loto de printemps"));
    ctl.setNightDate(*first, QDateTime(QDate::currentDate(), QTime(20, 0)));
    ASSERT_FALSE(ui.savePrintables(*first).files.isEmpty());
    const std::map<QString, QByteArray> firstFiles = filesUnder(stand.documentsFolder());
    ASSERT_FALSE(firstFiles.empty());
    run.environment().navigator().show(GameNightStep::night);
    LudoraStand::settle();
    const QString refusal = LotoError(LotoError::documentsFolderShared).message();

    QTest::mouseClick(&stand.find<NewLotoButton>(QStringLiteral("newLotoButton")).button(), Qt::LeftButton);
    LudoraStand::settle();
    auto& venue = stand.find<QLineEdit>(QStringLiteral("venueField"));
    ASSERT_EQ(stand.find<QLineEdit>(QStringLiteral("titleField")).text(), first->title());
    QTest::keyClick(&venue, Qt::Key_Return);
    LudoraStand::settle();
    EXPECT_EQ(shownRefusal(stand), refusal);
    EXPECT_EQ(ctl.night(), first);
    EXPECT_EQ(ctl.context().fetch<GameNight>().size(), 1u);
    EXPECT_FALSE(ui.activeSheet());
    saveScreenRender(run.adminWindow(), QStringLiteral("night"), QStringLiteral("app-new-loto-same-folder"));

    // Another time: the refusal goes, and the loto is made once the open one may be replaced.
    auto& time = stand.find<QTimeEdit>(QStringLiteral("timeEdit"));
    time.setFocus();
    time.setTime(QTime(21, 0));
    LudoraStand::settle();
    EXPECT_EQ(shownRefusal(stand), QString());
    QTest::keyClick(&venue, Qt::Key_Return);
    stand.clickText(QStringLiteral("messageBoxButton"), QStringLiteral("Créer le loto"));
    LudoraStand::waitFor([&] { return ctl.night() != first; }, QStringLiteral("the second loto"));
    GameNight* second = ctl.night();
    const QDateTime secondDate = second->date();
    EXPECT_NE(DocumentsFolder::lotoFolderName(*second), DocumentsFolder::lotoFolderName(*first));

    // Moved onto the first one's time in its card: refused, the stored time kept.
    run.environment().navigator().show(GameNightStep::night);
    LudoraStand::settle();
    stand.click(QStringLiteral("editButton"));
    auto& editedTime = stand.find<QTimeEdit>(QStringLiteral("timeEdit"));
    editedTime.setFocus();
    editedTime.setTime(QTime(20, 0));
    LudoraStand::settle();
    EXPECT_EQ(shownRefusal(stand), refusal);
    EXPECT_EQ(second->date(), secondDate);
    saveScreenRender(run.adminWindow(), QStringLiteral("night"), QStringLiteral("app-current-loto-same-folder"));
    editedTime.setTime(QTime(21, 30));
    LudoraStand::settle();
    EXPECT_EQ(shownRefusal(stand), QString());
    EXPECT_EQ(second->date().toLocalTime().time(), QTime(21, 30));

    // The first loto's documents as they were: replacing it wrote its end documents beside them, nothing over them.
    const std::map<QString, QByteArray> after = filesUnder(stand.documentsFolder());
    for (const auto& [file, bytes] : firstFiles) {
        ASSERT_TRUE(after.contains(file)) << file.toStdString();
        EXPECT_EQ(after.at(file), bytes) << file.toStdString();
    }
}
