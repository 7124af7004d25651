/*
 * Follows one screen destination picker while an offscreen projector is plugged in and then
 * unplugged. The picker isn't told about either change by the test, so its list must follow the
 * displays on its own. The choice made in between is kept by the night under the screen's plain
 * name.
 */
#include "model/GameNight.h"
#include "support/OffscreenDisplays.h"
#include "views/settings/ScreenDestinationPicker.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include "CoordinatorFixture.h"

// The destination picker on the offscreen displays of two-screens.json, plugged and unplugged through the
// platform's own configuration call.
namespace
{
// Takes the entries in their displayed order, so comparing the list checks the number and order of
// the entries as well as their texts.
QStringList labels(const ScreenDestinationPicker& picker)
{
    QStringList shown;
    for (int i = 0; i < picker.count(); ++i) {
        shown << picker.itemText(i);
    }
    return shown;
}
} // namespace

TEST_F(CoordinatorFixture, TheDestinationsAreRebuiltWhenAScreenIsPluggedOrUnplugged)
{
    const QJsonObject laptop = offscreenDisplay(QStringLiteral("Portable"), 0, 1440, 900);
    const QJsonObject projector = offscreenDisplay(QStringLiteral("Projecteur"), 1440, 1440, 900);
    // The laptop must be the sole display before the picker is built, as the first list is read
    // from that state.
    setOffscreenDisplays({laptop});
    GameNight* night = h.makeNight();
    ScreenDestinationPicker picker(ui());
    EXPECT_EQ(labels(picker), (QStringList{QStringLiteral("Automatique"), QStringLiteral("Portable (principal)")}));

    setOffscreenDisplays({laptop, projector});
    // An ASSERT, because the choice below goes by index: 0 is "Automatique", 1 the laptop and 2
    // the projector.
    ASSERT_EQ(labels(picker),
              (QStringList{QStringLiteral("Automatique"),
                           QStringLiteral("Portable (principal)"),
                           QStringLiteral("Projecteur")}));
    picker.choose(2);
    EXPECT_EQ(night->publicScreenName(), QStringLiteral("Projecteur"));

    // The chosen projector stays listed and selected after it is unplugged, though it was absent
    // from the first list, when nobody had chosen it. "(débranché)" belongs to the label alone:
    // the night keeps "Projecteur".
    setOffscreenDisplays({laptop});
    EXPECT_EQ(labels(picker),
              (QStringList{QStringLiteral("Automatique"),
                           QStringLiteral("Portable (principal)"),
                           QStringLiteral("Projecteur (débranché)")}));
    EXPECT_EQ(picker.currentText(), QStringLiteral("Projecteur (débranché)"));
    EXPECT_EQ(night->publicScreenName(), QStringLiteral("Projecteur"));
}
