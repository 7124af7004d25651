/*
 * Tries the building blocks of the settings panes one at a time, without the sheet around them.
 * Controls read and write through a SettingsBinding, a getter and a setter, so a test binds one to
 * a local variable or a user default and watches that value. Painting is checked by grabbing a
 * widget and comparing pixels with the theme's colours within a tolerance. When a value changes
 * behind a control's back, refresh() or a followed change signal brings the control up to date.
 */
#include "views/LookFixture.h"
#include "views/settings/NumberStepper.h"
#include "views/settings/Segmented.h"
#include "views/settings/SettingsDefaults.h"
#include "views/settings/SettingsRow.h"
#include "views/settings/SettingsSection.h"
#include "views/settings/SwitchToggle.h"
#include "views/settings/ThemeSwatches.h"
#include "views/settings/ThemedLabel.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace
{
// Both functions keep a reference to the variable, so it must stay alive as long as a control may
// use the binding.
template <typename T> SettingsBinding<T> bindTo(T& value)
{
    return {[&value] { return value; },
            [&value](const T& next) {
                value = next;
            }};
}

// A stored text that names no theme reads as classic, so the getter always has a choice to give.
SettingsBinding<AdminThemeChoice> themeBinding(UserDefaults& defaults)
{
    return {[&defaults] {
                return adminThemeChoiceFromText(defaults.textValue(QStringLiteral("adminTheme")))
                    .value_or(AdminThemeChoice::classic);
            },
            [&defaults](const AdminThemeChoice& choice) {
                defaults.setValue(QStringLiteral("adminTheme"), adminThemeChoiceText(choice));
            }};
}

// grab() renders the widget again at each call, so the pixel shows its present state. The point is
// in image pixels, which equal widget coordinates at a device pixel ratio of 1.
QColor pixel(QWidget& widget, QPoint at)
{
    return widget.grab().toImage().pixelColor(at);
}

// A type of the test's own, so that Segmented is tried with an enum as well as with QString.
enum class DrawMode
{
    manual,
    automatic,
    byKey
};
} // namespace

TEST(SettingsControlsTest, RowsWeighTheirTitleByTheDetailAndOnlyTheLastHasNoLine)
{
    LookFixture f;
    SettingsSection section(f.look, QStringLiteral("TIRAGE"));
    // The braces hold the detail text, or nothing, and then whether the row is the last of its
    // section. The row draws its bottom line according to that flag.
    auto* plain = new SettingsRow(f.look, QStringLiteral("Son"), {std::nullopt, false, false}, new QWidget);
    auto* detailed = new SettingsRow(f.look,
                                     QStringLiteral("Contrôle du carton"),
                                     {QStringLiteral("Une explication bien trop longue pour tenir sur une seule ligne "
                                                     "dans la largeur de la carte, qui doit donc passer à la ligne "
                                                     "plusieurs fois sans jamais être coupée."),
                                      false,
                                      false},
                                     new QWidget);
    auto* last = new SettingsRow(f.look, QStringLiteral("Voix"), {std::nullopt, true, false}, new QWidget);
    for (SettingsRow* row : {plain, detailed, last}) {
        section.addRow(row);
    }
    // The fixed width forces the long detail text to wrap, which is what makes its row taller than
    // the 50 of a plain one.
    section.setFixedWidth(402);
    section.adjustSize();
    section.show();
    QCoreApplication::processEvents();

    EXPECT_FALSE(plain->titleLabel()->font().bold());
    EXPECT_TRUE(detailed->titleLabel()->font().bold());
    EXPECT_EQ(plain->height(), 50);
    EXPECT_GT(detailed->height(), 50);
    EXPECT_EQ(section.heading()->text(), QStringLiteral("TIRAGE"));
    const QColor separator = f.look.theme().separator;
    for (SettingsRow* row : {plain, detailed}) {
        // The separator is in the lowest pixel row, at height - 1, and is sampled at half the
        // width.
        EXPECT_TRUE(near(pixel(*row, QPoint(row->width() / 2, row->height() - 1)), separator));
    }
    EXPECT_FALSE(near(pixel(*last, QPoint(last->width() / 2, last->height() - 1)), separator));
    // The row passes its title on to the control, which had no accessible name of its own.
    EXPECT_EQ(plain->control()->accessibleName(), QStringLiteral("Son"));
}

TEST(SettingsControlsTest, TheStepperNeverClampsAndItsButtonsRespectTheBounds)
{
    LookFixture f;
    const struct
    {
        qint64 start;
        bool minusWorks;
        bool plusWorks;
        qint64 afterMinus;
        qint64 afterPlus;
    } cases[] = {
        {30, true, false, 29, 30},
        {5, false, true, 5, 6},
        {40, true, false, 39, 40},
        {17, true, true, 16, 18},
    };
    for (const auto& c : cases) {
        // Declared before the stepper, whose binding refers to it.
        qint64 value = c.start;
        NumberStepper stepper(f.look, bindTo(value), 5, 30, QStringLiteral(" s"));
        stepper.show();
        EXPECT_EQ(stepper.valueText(), QString::number(c.start) + QStringLiteral(" s"));
        EXPECT_EQ(stepper.canDecrease(), c.minusWorks) << c.start;
        EXPECT_EQ(stepper.canIncrease(), c.plusWorks) << c.start;

        // The click is made even where plus cannot act: at 30 the value must still be 30
        // afterwards.
        QTest::mouseClick(&stepper, Qt::LeftButton, {}, stepper.plusRect().center());
        EXPECT_EQ(value, c.afterPlus) << c.start;
        value = c.start;
        // Assigning the variable does not tell the stepper anything, so it has to be refreshed
        // before the next click.
        stepper.refresh();
        QTest::mouseClick(&stepper, Qt::LeftButton, {}, stepper.minusRect().center());
        EXPECT_EQ(value, c.afterMinus) << c.start;

        // The same through assistive technology: one element, no children, the shown text as value.
        value = c.start;
        stepper.refresh();
        // Qt keeps this interface in its own cache, so the test does not delete it.
        QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&stepper);
        ASSERT_TRUE(element && element->actionInterface());
        EXPECT_EQ(element->childCount(), 0);
        EXPECT_EQ(element->text(QAccessible::Value), stepper.valueText());
        element->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
        EXPECT_EQ(value, c.afterPlus) << c.start;
        value = c.start;
        // There is no refresh() this time, so the action has to start from the bound value. With
        // 17, the increase has left 18 and the variable is put back to 17: the decrease must give
        // 16, whereas a step from the old 18 would give 17.
        element->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
        EXPECT_EQ(value, c.afterMinus) << c.start;
    }
}

TEST(SettingsControlsTest, TheStepperDrawsAButtonThatCannotActInTheInactiveColour)
{
    LookFixture f;
    // At the upper bound, plus has to be drawn as inactive while minus keeps the normal ink.
    qint64 value = 30;
    NumberStepper stepper(f.look, bindTo(value), 5, 30, QStringLiteral(" s"));
    const QImage image = stepper.grab().toImage();
    // One matching pixel is enough, so the check does not depend on where exactly the sign is
    // drawn. QRect's bottom() and right() are the last pixels inside the area, hence the <= in
    // both loops.
    auto hasColour = [&image](QRect area, const QColor& colour) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (near(image.pixelColor(x, y), colour, 10)) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(hasColour(stepper.plusRect(), f.look.theme().inactive));
    EXPECT_TRUE(hasColour(stepper.minusRect(), f.look.theme().ink));
}

TEST(SettingsControlsTest, SegmentedTellsOptionsApartByValueAndIgnoresClicksWhileDisabled)
{
    LookFixture f;
    DrawMode mode = DrawMode::automatic;
    Segmented<DrawMode> control(f.look,
                                bindTo(mode),
                                {{DrawMode::manual, QStringLiteral("Manuel")},
                                 {DrawMode::automatic, QStringLiteral("Automatique")},
                                 {DrawMode::byKey, QStringLiteral("Au clavier")}});
    control.show();
    EXPECT_EQ(control.selectedIndex(), 1);

    QTest::mouseClick(control.options().at(2), Qt::LeftButton);
    EXPECT_EQ(mode, DrawMode::byKey);
    EXPECT_EQ(control.selectedIndex(), 2);

    control.setEnabled(false);
    // The dimming is a graphics effect that exists only while the control is disabled; enabling it
    // again has to remove the effect, not just set it to full opacity.
    auto* dim = qobject_cast<QGraphicsOpacityEffect*>(control.graphicsEffect());
    ASSERT_TRUE(dim);
    EXPECT_DOUBLE_EQ(dim->opacity(), 0.5);
    // The click goes to an option, which is disabled along with its parent.
    QTest::mouseClick(control.options().at(0), Qt::LeftButton);
    EXPECT_EQ(mode, DrawMode::byKey);
    control.setEnabled(true);
    EXPECT_EQ(control.graphicsEffect(), nullptr);

    QString text = QStringLiteral("aucune");
    Segmented<QString> unmatched(
        f.look, bindTo(text), {{QStringLiteral("a"), QStringLiteral("A")}, {QStringLiteral("b"), QStringLiteral("B")}});
    // A value that matches no option leaves nothing selected; the control does not fall back to
    // the first one.
    EXPECT_EQ(unmatched.selectedIndex(), std::nullopt);
}

TEST(SettingsControlsTest, SwatchesShowSixThemesInTheirOwnPaletteAndTheRingFollowsTheChoice)
{
    LookFixture f;
    ThemeSwatches swatches(f.look, themeBinding(f.defaults));
    swatches.show();
    ASSERT_EQ(swatches.swatches().size(), 6U);
    for (std::size_t index = 0; index < 6; ++index) {
        ThemeSwatch* swatch = swatches.swatches()[index];
        EXPECT_EQ(swatch->choice(), allAdminThemeChoices[index]);
        // Compared with the palette of the swatch's own theme. If the swatches used the current
        // look, all six would have the same colour here.
        EXPECT_TRUE(near(pixel(*swatch, QPoint(12, 14)), adminTheme(swatch->choice()).primary)) << index;
        EXPECT_EQ(swatch->isChecked(), index == 0);
        EXPECT_EQ(swatch->accessibleName(), QStringLiteral("Thème ") + adminThemeLabel(swatch->choice()));
    }
    // A point near the top edge, where the ring of the chosen swatch passes. The wider tolerance
    // of 40 leaves room for blended edge pixels.
    const QPoint ringPoint(18, 2);
    EXPECT_TRUE(near(pixel(*swatches.swatches()[0], ringPoint), f.look.theme().ink, 40));

    QTest::mouseClick(swatches.swatches()[3], Qt::LeftButton);
    EXPECT_EQ(f.look.choice(), AdminThemeChoice::powderPink);
    EXPECT_TRUE(swatches.swatches()[3]->isChecked());
    EXPECT_FALSE(swatches.swatches()[0]->isChecked());
    // The click has changed the whole look, so the ring is now drawn in the ink of the new theme,
    // and the old swatch is checked against that same ink.
    EXPECT_TRUE(near(pixel(*swatches.swatches()[3], ringPoint), adminTheme(AdminThemeChoice::powderPink).ink, 40));
    EXPECT_FALSE(near(pixel(*swatches.swatches()[0], ringPoint), adminTheme(AdminThemeChoice::powderPink).ink, 40));

    // This change does not come from a click on a swatch, and the ring must follow it all the
    // same, to index 4.
    f.chooseTheme(QStringLiteral("sky"));
    EXPECT_TRUE(swatches.swatches()[4]->isChecked());
    EXPECT_FALSE(swatches.swatches()[3]->isChecked());
}

TEST(SettingsControlsTest, ASwitchBoundToAUserDefaultFollowsItsChangeSignal)
{
    LookFixture f;
    const QString key = QStringLiteral("hallShowsOtherTargets");
    SwitchToggle toggle(f.look, boolDefault(f.defaults, key));
    // The binding lets the switch read and write the default, but does not tell it about changes
    // made elsewhere. Following the key supplies that, by calling refresh() on each change.
    followDefault(f.defaults, key, &toggle, [&toggle] { toggle.refresh(); });
    EXPECT_FALSE(toggle.isChecked());
    QTest::mouseClick(&toggle, Qt::LeftButton);
    EXPECT_TRUE(f.defaults.boolValue(key));
    f.defaults.setValue(key, false);
    // The test calls no refresh() itself, so the switch can only have turned off through the
    // change signal.
    EXPECT_FALSE(toggle.isChecked());
}

TEST(SettingsControlsTest, EveryControlRecoloursAtOnceOnAThemeChange)
{
    LookFixture f;
    QWidget page;
    page.setAutoFillBackground(true);
    f.look.applyTo(page);
    auto* layout = new QVBoxLayout(&page);
    layout->setContentsMargins(32, 24, 32, 24);
    auto* section = new SettingsSection(f.look, QStringLiteral("COMMANDES"));
    qint64 interval = 40;
    bool on = true;
    QString theme = QStringLiteral("dark");
    auto* toggle = new SwitchToggle(f.look, bindTo(on));
    section->addRow(new SettingsRow(f.look,
                                    QStringLiteral("Intervalle"),
                                    {QStringLiteral("Entre deux numéros tirés automatiquement."), false, false},
                                    new NumberStepper(f.look, bindTo(interval), 5, 30, QStringLiteral(" s"))));
    section->addRow(new SettingsRow(f.look, QStringLiteral("Voix masculine"), {std::nullopt, false, false}, toggle));
    section->addRow(new SettingsRow(f.look,
                                    QStringLiteral("Thème de la salle"),
                                    {std::nullopt, false, false},
                                    new Segmented<QString>(f.look,
                                                           bindTo(theme),
                                                           {{QStringLiteral("light"), QStringLiteral("Clair")},
                                                            {QStringLiteral("dark"), QStringLiteral("Sombre")}})));
    section->addRow(new SettingsRow(f.look,
                                    QStringLiteral("Thème de la fenêtre"),
                                    {std::nullopt, true, true},
                                    new ThemeSwatches(f.look, themeBinding(f.defaults))));
    layout->addWidget(section);
    layout->addStretch();
    page.resize(624, 460);
    page.show();
    QCoreApplication::processEvents();
    // The switch was created before its row and had no name; the row gave it one when it took it
    // in.
    EXPECT_EQ(toggle->accessibleName(), QStringLiteral("Voix masculine"));

    // Nothing is rebuilt after this, so the existing widgets have to pick up the new colours
    // themselves.
    f.chooseTheme(QStringLiteral("lotoNight"));
    QCoreApplication::processEvents();
    // The expected colours are read from the look after the change. The heading is checked through
    // its palette and the card through a painted pixel, 2 below its top edge at half the width,
    // away from the corners.
    EXPECT_EQ(section->heading()->palette().color(QPalette::WindowText), f.look.theme().inkSecondary);
    EXPECT_TRUE(near(pixel(*section->card(), QPoint(section->card()->width() / 2, 2)), f.look.theme().surface));
}

// A wrapped label keeps its heights per width; each change its text's height depends on gives the height a
// plain QLabel of the same text, font and settings would give.
TEST(SettingsControlsTest, AWrappedLabelsHeightFollowsEveryChangeOfWhatItDependsOn)
{
    LookFixture f;
    const QString longText =
        QStringLiteral("Les soirées importées sont en consultation seule : elles ne sont jamais fusionnées.");
    // The last argument points to a member of the theme and not to a fixed colour, so the label
    // can read it again from whichever theme is current.
    ThemedLabel label(f.look, longText, QFont(QStringLiteral("DejaVu Sans"), 12), &AdminTheme::ink);
    label.setWordWrap(true);
    QLabel plain(longText);
    // By default a QLabel guesses whether its text is rich. Fixing plain text keeps that guess out
    // of the comparison.
    plain.setTextFormat(Qt::PlainText);
    plain.setFont(label.font());
    plain.setWordWrap(true);
    const auto expectSameHeights = [&](const char* step) {
        // 120 comes back after two other widths, so a height kept for it is asked for again and
        // must still be right.
        for (int width : {120, 240, 480, 120}) {
            EXPECT_EQ(label.heightForWidth(width), plain.heightForWidth(width)) << step << " at " << width;
        }
    };
    expectSameHeights("first");
    // The changes add up, since each is applied on top of the earlier ones: the indent is measured
    // with the doubled text, the 20-point font and the margin of 9 in place. Turning wrapping off
    // comes last, because later steps would no longer measure wrapped text.
    const std::vector<std::pair<const char*, std::function<void(QLabel&)>>> changes{
        {"shorter text",
         [](QLabel& l) {
             // A height kept from the longer text would now be too tall, so a stale one shows up
             // at the narrow width.
             l.setText(QStringLiteral("Court"));
         }},
        {"longer text",
         [&](QLabel& l) {
             l.setText(longText + QLatin1Char(' ') + longText);
         }},
        {"larger font",
         [](QLabel& l) {
             l.setFont(QFont(QStringLiteral("DejaVu Sans"), 20));
         }},
        {"margin",
         [](QLabel& l) {
             l.setMargin(9);
         }},
        {"indent",
         [](QLabel& l) {
             l.setIndent(30);
         }},
        {"contents margins",
         [](QLabel& l) {
             l.setContentsMargins(20, 4, 20, 4);
         }},
        {"no wrapping",
         [](QLabel& l) {
             l.setWordWrap(false);
         }},
    };
    for (const auto& [step, change] : changes) {
        // The change takes a QLabel reference, and these QLabel and QWidget setters are not
        // virtual. The themed label therefore cannot override them to drop its kept heights, and
        // has to notice the change in some other way before it answers.
        change(label);
        change(plain);
        expectSameHeights(step);
    }
}
