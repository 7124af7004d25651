/*
 * Checks a themed button through its colours, its size hints, the pixels it paints and the clicks
 * it accepts. The pixel tests put the button on a plain host, change its state with setDown() or
 * setEnabled(), then grab the host and compare one point with the colour expected after blending.
 * Where a test needs a look, its LookFixture is declared before the buttons, so it is destroyed
 * after them.
 */
#include "views/look/AdminButton.h"

#include "views/LookFixture.h"
#include "views/look/AIButtonLabel.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
// A white stand to render a button on, so that its opacity shows in the pixels.
struct ButtonStand
{
    explicit ButtonStand(AdminThemed& look, AdminButtonKind kind, const QString& title = QStringLiteral("Valider"))
        : button(new AdminButton(look, kind, title, &host))
    {
        host.setAutoFillBackground(true);
        QPalette white;
        white.setColor(QPalette::Window, Qt::white);
        host.setPalette(white);
        host.resize(300, 80);
        button->resize(button->sizeHint());
        button->move(10, 10);
    }

    // Takes x and y from the button's own corner and grabs the host, not the button, so that what
    // lies behind a translucent button is in the image. With the button at (10, 10), pixel(8, 5)
    // reads host pixel (18, 15).
    QColor pixel(int x, int y) { return host.grab().toImage().pixelColor(button->x() + x, button->y() + y); }

    // Declared before the button because members are built in this order and the button's
    // constructor needs a finished parent. The host also deletes the button.
    QWidget host;
    AdminButton* button;
};
} // namespace

TEST(AdminButtonTest, ColoursOfEveryKind)
{
    for (AdminThemeChoice choice : {AdminThemeChoice::classic, AdminThemeChoice::villageFair}) {
        const AdminTheme& t = adminTheme(choice);
        // QColor equality compares the alpha too, so the expected border is the AI ink at exactly
        // a quarter opacity.
        QColor aiBorder = t.aiInk;
        aiBorder.setAlphaF(0.25f);
        const std::vector<std::tuple<AdminButtonKind, QColor, QColor, std::optional<QColor>>> rows = {
            {AdminButtonKind::primary, t.primary, t.onAccent, std::nullopt},
            {AdminButtonKind::announce, t.announce, t.onAnnounce, std::nullopt},
            {AdminButtonKind::secondary, t.surface, t.ink, t.borderStrong},
            {AdminButtonKind::dark, t.ink, t.onAccent, std::nullopt},
            {AdminButtonKind::help, t.ball, t.ink, std::nullopt},
            {AdminButtonKind::presenter, t.presenter, t.onAccent, std::nullopt},
            {AdminButtonKind::ai, t.ai, t.aiInk, aiBorder},
            {AdminButtonKind::danger, t.danger, t.onAccent, std::nullopt},
        };
        for (const auto& [kind, fill, text, border] : rows) {
            const ButtonColors colours = buttonColors(kind, t);
            SCOPED_TRACE(static_cast<int>(kind));
            EXPECT_EQ(colours.fill, fill);
            EXPECT_EQ(colours.text, text);
            EXPECT_EQ(colours.border, border);
        }
    }
    // The loop compares against the theme's own fields and would follow a wrong theme value, so
    // these two lines pin the announce text to fixed colours, dark in one theme and white in
    // another.
    EXPECT_EQ(buttonColors(AdminButtonKind::announce, adminTheme(AdminThemeChoice::villageFair)).text,
              QColor(0x2B1A00));
    EXPECT_EQ(buttonColors(AdminButtonKind::announce, adminTheme(AdminThemeChoice::sky)).text, QColor(Qt::white));
}

TEST(AdminButtonTest, ALongTitleStaysOnOneLine)
{
    LookFixture f;
    AdminButton shortOne(f.look, AdminButtonKind::primary, QStringLiteral("OK"));
    AdminButton longOne(f.look,
                        AdminButtonKind::primary,
                        QStringLiteral("Enregistrer les documents de fin de soirée dans le dossier du loto"));
    EXPECT_EQ(longOne.sizeHint().height(), shortOne.sizeHint().height());
    // A small minimum width lets a layout squeeze the button instead of widening the window to fit
    // the title.
    EXPECT_LT(longOne.minimumSizeHint().width(), 80);
    EXPECT_EQ(longOne.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    EXPECT_FALSE(longOne.hasHeightForWidth());
}

TEST(AdminButtonTest, DisabledDimsToFortyFivePercentWithNoPressedLook)
{
    LookFixture f;
    const QColor primary = f.look.theme().primary;
    ButtonStand stand(f.look, AdminButtonKind::primary);
    const int y = stand.button->height() / 2;
    EXPECT_TRUE(near(stand.pixel(8, y), primary));

    stand.button->setDown(true);
    // The second colour shows through by what is left of the opacity. For the classic primary, red
    // 44 over white gives 0.8 * 44 + 0.2 * 255, about 86.
    EXPECT_TRUE(near(stand.pixel(8, y), blended(primary, Qt::white, 0.8)));

    stand.button->setEnabled(false);
    // Disabling replaces the pressed opacity and does not multiply with it: 0.45 is expected, not
    // 0.8 * 0.45 = 0.36.
    EXPECT_TRUE(near(stand.pixel(8, y), blended(primary, Qt::white, 0.45)));
    stand.button->setDown(false);
    EXPECT_TRUE(near(stand.pixel(8, y), blended(primary, Qt::white, 0.45)));
}

TEST(AdminButtonTest, APressedSecondaryKeepsItsWhiteFillAndBorderAtEightyPercent)
{
    LookFixture f;
    f.chooseTheme(QStringLiteral("sky"));
    ButtonStand stand(f.look, AdminButtonKind::secondary);
    // A white fill over a white host looks the same at any opacity, so the host turns dark blue
    // here. Red then comes to 0.8 * 255 + 0.2 * 32, about 210.
    stand.host.setPalette(QPalette(QColor(0x20, 0x40, 0x60)));
    stand.button->setDown(true);
    const QColor behind(0x20, 0x40, 0x60);
    const int middle = stand.button->width() / 2;
    EXPECT_TRUE(near(stand.pixel(middle, 0), blended(f.look.theme().borderStrong, behind, 0.8)));
    EXPECT_TRUE(near(stand.pixel(8, stand.button->height() / 2), blended(Qt::white, behind, 0.8)));
}

TEST(AdminButtonTest, TheCapsuleIsTheHitArea)
{
    LookFixture f;
    AdminButton button(f.look, AdminButtonKind::primary, QStringLiteral("Lancer"));
    button.resize(button.sizeHint());
    button.show();
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    // This point is inside the widget's rectangle but outside its rounded end. At a height of 40
    // the end has radius 20, and (1, 1) is about 27 from its centre, while (4, 20) is only 16
    // away.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(clicked.count(), 0);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(4, button.height() / 2));
    EXPECT_EQ(clicked.count(), 1);
}

TEST(AdminButtonTest, AnAILabelTakesTheButtonsTextColourAndName)
{
    LookFixture f;
    AdminButton button(f.look, AdminButtonKind::ai, QString());
    auto* label = new AIButtonLabel(f.look, QStringLiteral("Dicter les produits"), QStringLiteral("mic.fill"), true);
    button.setLabelWidget(label);
    EXPECT_EQ(label->palette().color(QPalette::ButtonText), f.look.theme().aiInk);
    EXPECT_EQ(button.accessibleName(), QStringLiteral("Dicter les produits, fonction IA, version bêta"));
    // The button adds 36 pixels of width and 18 of height around the label, so a 100 by 16 label
    // gives a 136 by 34 button.
    EXPECT_EQ(button.sizeHint(), label->sizeHint() + QSize(36, 18));
}
