#include "model/GameNight.h"
#include "views/settings/ScreenDestinationPicker.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <qpa/qplatformnativeinterface.h>

#include <gtest/gtest.h>

#include "CoordinatorFixture.h"

// The destination picker on the offscreen displays of two-screens.json, plugged and unplugged through the
// platform's own configuration call.
namespace
{
QJsonObject screen(const QString& name, int x)
{
    return {{QStringLiteral("name"), name},
            {QStringLiteral("x"), x},
            {QStringLiteral("y"), 0},
            {QStringLiteral("width"), 1440},
            {QStringLiteral("height"), 900},
            {QStringLiteral("logicalDpi"), 96},
            {QStringLiteral("logicalBaseDpi"), 96},
            {QStringLiteral("dpr"), 1}};
}

void setScreens(const QJsonArray& screens)
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    using SetConfiguration = void (*)(const QJsonObject&, QPlatformNativeInterface*);
    auto setConfiguration =
        reinterpret_cast<SetConfiguration>(native->nativeResourceForIntegration(QByteArrayLiteral("setConfiguration")));
    ASSERT_NE(setConfiguration, nullptr);
    setConfiguration(QJsonObject{{QStringLiteral("screens"), screens}}, native);
    QCoreApplication::processEvents();
}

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
    const QJsonObject laptop = screen(QStringLiteral("Portable"), 0);
    const QJsonObject projector = screen(QStringLiteral("Projecteur"), 1440);
    setScreens({laptop});
    GameNight* night = h.makeNight();
    ScreenDestinationPicker picker(ui());
    EXPECT_EQ(labels(picker), (QStringList{QStringLiteral("Automatique"), QStringLiteral("Portable (principal)")}));

    setScreens({laptop, projector});
    ASSERT_EQ(labels(picker),
              (QStringList{QStringLiteral("Automatique"),
                           QStringLiteral("Portable (principal)"),
                           QStringLiteral("Projecteur")}));
    picker.choose(2);
    EXPECT_EQ(night->publicScreenName(), QStringLiteral("Projecteur"));

    setScreens({laptop});
    EXPECT_EQ(labels(picker),
              (QStringList{QStringLiteral("Automatique"),
                           QStringLiteral("Portable (principal)"),
                           QStringLiteral("Projecteur (débranché)")}));
    EXPECT_EQ(picker.currentText(), QStringLiteral("Projecteur (débranché)"));
    EXPECT_EQ(night->publicScreenName(), QStringLiteral("Projecteur"));
}
