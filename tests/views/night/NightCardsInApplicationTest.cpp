#include "app/Interface.h"
#include "app/StepNavigator.h"
#include "engine/GameNightController.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminFormField.h"
#include "views/look/AdminThemed.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "LudoraStand.h"
#include "WindowRenders.h"
#include "support/ScreenRender.h"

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
