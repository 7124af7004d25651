/*
 * Checks that a form field follows the focus of the input it wraps by changing colours only, and
 * that it passes its font size and ink to that input. A stand shows the field above a second
 * input. Moving the focus between the two switches the look, and events are processed after each
 * move before pixels and rectangles are read.
 */
#include "views/look/AdminFormField.h"

#include "views/LookFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace
{
struct FormStand
{
    explicit FormStand(AdminThemed& look)
        : title(new QLineEdit)
        , other(new QLineEdit)
        , field(new AdminFormField(look, QStringLiteral("Titre du loto"), 44, 16, title))
    {
        auto* column = new QVBoxLayout(&window);
        column->addWidget(field);
        column->addWidget(other);
        look.applyTo(window);
        window.resize(400, 200);
        window.show();
        // Qt gives keyboard focus only within an active window, so the window is shown and
        // activated before a test calls setFocus().
        window.activateWindow();
        QApplication::processEvents();
    }

    QColor pixel(const QPoint& at) { return field->grab().toImage().pixelColor(at); }

    QWidget window;
    // Must stay declared before the field, whose initialiser receives this pointer.
    QLineEdit* title;
    QLineEdit* other;
    AdminFormField* field;
};
} // namespace

TEST(AdminFormFieldTest, TheFocusLookChangesColoursButNeverTheLayout)
{
    LookFixture f;
    FormStand stand(f.look);
    const AdminTheme& theme = f.look.theme();
    // An activated window may hand focus to its first input, so the focus is parked on the other
    // one to start from a known state.
    stand.other->setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(stand.field->isFocused());
    const QRect box = stand.field->boxRect();
    const QRect fieldRect = stand.field->geometry();
    const QRect contentRect = stand.title->geometry();
    EXPECT_EQ(box.height(), 44);
    const QPoint inside(box.left() + 6, box.center().y());
    // Two pixels left of the box, where the halo appears on focus; the point above lies six pixels
    // inside, past the border.
    const QPoint inHalo(box.left() - 2, box.center().y());
    EXPECT_TRUE(near(stand.pixel(inside), theme.field));
    EXPECT_TRUE(near(stand.pixel(QPoint(box.left(), box.center().y())), theme.borderStrong, 12));

    stand.title->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(stand.field->isFocused());
    EXPECT_TRUE(near(stand.pixel(inside), theme.surface));
    EXPECT_TRUE(near(stand.pixel(QPoint(box.left(), box.center().y())), theme.primary, 12));
    EXPECT_TRUE(near(stand.pixel(inHalo), theme.primaryPale));
    EXPECT_EQ(stand.field->boxRect(), box);
    EXPECT_EQ(stand.field->geometry(), fieldRect);
    EXPECT_EQ(stand.title->geometry(), contentRect);

    stand.other->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(stand.field->isFocused());
    EXPECT_TRUE(near(stand.pixel(inside), theme.field));
    EXPECT_EQ(stand.title->geometry(), contentRect);
}

TEST(AdminFormFieldTest, TheInputTakesTheFieldsFontAndInk)
{
    LookFixture f;
    FormStand stand(f.look);
    EXPECT_EQ(stand.title->font().pixelSize(), 16);
    EXPECT_EQ(stand.title->palette().color(QPalette::Text), f.look.theme().ink);
    EXPECT_FALSE(stand.title->hasFrame());
}
