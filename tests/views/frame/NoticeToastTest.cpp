/*
 * Checks the toast's geometry, colours and close button on toasts that are never shown on screen:
 * each is given a text, then sized by hand to 640 px and the height it asks for at that width. The
 * close button reports to a callback.
 */
#include "views/frame/NoticeToast.h"

#include "support/ScreenRender.h"
#include "views/LookFixture.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

TEST(NoticeToastTest, AShortNoticeIsGroupedInTheMiddleOfA640PixelToast)
{
    LookFixture f;
    int dismissed = 0;
    NoticeToast toast(f.look, [&] { ++dismissed; });
    toast.setText(QStringLiteral("Enregistré."));
    EXPECT_EQ(toast.sizeHint().width(), 640);
    toast.resize(640, toast.heightForWidth(640));
    const QLabel* text = toast.findChild<QLabel*>(QStringLiteral("noticeText"));
    // The visible group begins 34 px before the label, so the rectangle is widened by that much
    // before its middle is taken.
    const QRect group = text->geometry().united(toast.closeButton()->geometry()).adjusted(-34, 0, 0, 0);
    // Centred between the paddings: 18 px on the left, 10 px on the right.
    EXPECT_NEAR(group.center().x(), 18 + (640 - 28) / 2, 2);
    EXPECT_EQ(toast.height(), 28 + 24);

    QTest::mouseClick(toast.closeButton(), Qt::LeftButton, {}, QPoint(14, 14));
    // A second click calls back again: the toast does not go dead after the first one.
    QTest::mouseClick(toast.closeButton(), Qt::LeftButton, {}, QPoint(14, 14));
    EXPECT_EQ(dismissed, 2);
    EXPECT_EQ(toast.closeButton()->accessibleName(), QStringLiteral("Masquer le message"));
    EXPECT_EQ(toast.closeButton()->toolTip(), QStringLiteral("Masquer ce message"));
}

TEST(NoticeToastTest, ALongNoticeWrapsWithinTheWidthAndGrowsInHeight)
{
    LookFixture f;
    NoticeToast toast(f.look, [] {});
    toast.setText(QStringLiteral("Mode présentateur : le premier numéro démarre le vrai loto. Pour un test fictif, "
                                 "passez en mode admin avant le premier numéro."));
    const int oneLine = 28 + 24;
    EXPECT_GT(toast.heightForWidth(640), oneLine);
    toast.resize(640, toast.heightForWidth(640));
    const QLabel* text = toast.findChild<QLabel*>(QStringLiteral("noticeText"));
    // The right padding of 10 px holds even when the text needs several lines.
    EXPECT_LE(toast.closeButton()->geometry().right(), 640 - 10);
    EXPECT_LE(text->geometry().right(), toast.closeButton()->geometry().left());
}

TEST(NoticeToastTest, DarkWithLightTextUnderEveryTheme)
{
    for (AdminThemeChoice choice : allAdminThemeChoices) {
        // A new look for each theme, so that no choice carries over to the next turn.
        LookFixture f;
        f.chooseTheme(adminThemeChoiceText(choice));
        NoticeToast toast(f.look, [] {});
        toast.setText(QStringLiteral("Export enregistré : récapitulatif.pdf"));
        toast.resize(640, toast.heightForWidth(640));
        // Without the effect, the grab holds the toast's own painting.
        toast.setGraphicsEffect(nullptr);
        const QImage shot = toast.grab().toImage();
        // Halfway across and 3 px under the top edge, the sample avoids the corners and the text.
        // Ink serves as the background here and surface as the text colour.
        EXPECT_EQ(shot.pixelColor(320, 3), f.look.theme().ink);
        EXPECT_EQ(toast.findChild<QLabel*>()->palette().color(QPalette::WindowText), f.look.theme().surface);
    }
}
