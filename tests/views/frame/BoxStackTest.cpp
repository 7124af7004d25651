#include "views/frame/BoxStack.h"

#include "views/LookFixture.h"
#include "views/frame/KeyPrecedence.h"
#include "views/frame/MessageBox.h"
#include "views/frame/SheetPresenter.h"
#include "views/stand/PlaceholderSheet.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace
{
// The admin window's content, a sheet presenter, the two boxes over the topmost surface, and the key
// precedence over them; the sources stand in for the coordinator's.
struct BoxesStand
{
    BoxesStand()
        : content(new QWidget(&window))
        , field(new QLineEdit(content))
        , sheets(f.look, window)
        , boxes(f.look,
                [this]() -> QWidget* { return sheets.sheet() ? static_cast<QWidget*>(sheets.sheet()) : content; })
        , keys(window,
               {[this] { return boxes.topmostBox(); },
                [this] { return sheets.sheet(); },
                [this](const QKeyEvent& key, bool sheetOpen) {
                    shortcutKeys.emplace_back(key.key(), sheetOpen);
                    return key.key() == Qt::Key_Space && !sheetOpen;
                }})
    {
        f.look.applyTo(window);
        window.setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(content);
        field->setGeometry(40, 40, 300, 30);
        window.resize(1440, 900);
        window.show();
        window.activateWindow();
        QObject::connect(&sheets, &SheetPresenter::sheetsChanged, &boxes, &BoxStack::rehost);
    }

    void confirm(const QString& title, std::function<void()> action = {})
    {
        ConfirmationRequest request;
        request.title = title;
        request.message = QStringLiteral("Les numéros tirés de la répétition sont effacés.");
        request.button = QStringLiteral("Continuer");
        request.action = std::move(action);
        confirmation = request;
        boxes.showConfirmation(confirmation, [this] {
            confirmation.reset();
            boxes.showConfirmation(confirmation, {});
        });
    }

    void fail(const QString& message)
    {
        error = message;
        boxes.showError(error, [this] {
            error.reset();
            boxes.showError(error, {});
        });
    }

    void openSheet()
    {
        sheets.show(
            QStringLiteral("settings"),
            [this](QDialog& sheet) { return new PlaceholderSheet(f.look, QStringLiteral("Réglages"), &sheet); },
            [] {});
        QApplication::processEvents();
    }

    // Presses a key where the user's keyboard would send it: the focused widget of the active window.
    void press(Qt::Key key)
    {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : &window, key);
    }

    LookFixture f;
    QWidget window;
    QWidget* content;
    QLineEdit* field;
    SheetPresenter sheets;
    BoxStack boxes;
    KeyPrecedence keys;
    std::optional<ConfirmationRequest> confirmation;
    std::optional<QString> error;
    std::vector<std::pair<int, bool>> shortcutKeys;
};
} // namespace

TEST(BoxStackTest, AnErrorStandsInFrontOfAConfirmationAndOKClearsOnlyIt)
{
    BoxesStand stand;
    bool confirmed = false;
    stand.confirm(QStringLiteral("Passer en mode présentateur ?"), [&] { confirmed = true; });
    stand.fail(QStringLiteral("Une vérification est en cours : terminez-la d’abord."));
    EXPECT_EQ(stand.boxes.topmostBox(), &stand.boxes.errorBox());
    QApplication::processEvents();

    stand.press(Qt::Key_Escape); // the error box has no cancel answer
    EXPECT_TRUE(stand.error);
    stand.press(Qt::Key_Space); // kept from the window's shortcuts
    EXPECT_TRUE(stand.shortcutKeys.empty());
    stand.press(Qt::Key_Return);
    EXPECT_FALSE(stand.error);
    EXPECT_TRUE(stand.confirmation);
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(stand.boxes.topmostBox(), &stand.boxes.confirmationBox());

    stand.press(Qt::Key_Return);
    EXPECT_FALSE(stand.confirmation);
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(stand.boxes.topmostBox(), nullptr);
}

TEST(BoxStackTest, AnErrorRaisedUnderAnOpenSheetStandsOverTheSheetAndAnswersReturn)
{
    BoxesStand stand;
    stand.openSheet();
    QDialog* sheet = stand.sheets.sheet();
    ASSERT_TRUE(sheet);
    sheet->activateWindow();
    stand.fail(
        QStringLiteral("Seule une partie à venir, jamais commencée, peut être modifiée ou retirée du programme."));
    EXPECT_EQ(stand.boxes.errorBox().host(), sheet);
    EXPECT_TRUE(stand.boxes.errorBox().isVisible());
    EXPECT_GE(sheet->width(), 380);
    QApplication::processEvents();

    stand.press(Qt::Key_Return);
    EXPECT_FALSE(stand.error);
    EXPECT_FALSE(stand.boxes.errorBox().isVisible());
    EXPECT_TRUE(sheet->isVisible()); // the sheet itself stays open

    // With the box gone, the sheet takes its keys and the window's shortcuts are told a sheet is open.
    stand.press(Qt::Key_Z);
    ASSERT_FALSE(stand.shortcutKeys.empty());
    EXPECT_EQ(stand.shortcutKeys.back(), std::make_pair(static_cast<int>(Qt::Key_Z), true));

    // Once the sheet closes, a box set meanwhile comes back over the window's content.
    stand.confirm(QStringLiteral("Ne pas jouer la partie 3 ?"));
    EXPECT_EQ(stand.boxes.confirmationBox().host(), sheet);
    stand.sheets.close();
    EXPECT_EQ(stand.boxes.confirmationBox().host(), stand.content);
    EXPECT_TRUE(stand.boxes.confirmationBox().isVisible());
}

TEST(BoxStackTest, WithoutBoxOrSheetTheWindowShortcutsComeBeforeTheField)
{
    BoxesStand stand;
    stand.field->setFocus();
    QApplication::processEvents();
    stand.press(Qt::Key_Space);
    stand.press(Qt::Key_A);
    EXPECT_EQ(stand.shortcutKeys.size(), 2u);
    // Space was taken by the window; the letter reached the field.
    EXPECT_EQ(stand.field->text(), QStringLiteral("a"));
}
