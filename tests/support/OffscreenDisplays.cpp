/*
 * Describes displays as JSON and hands the whole list to the running offscreen platform, so a test
 * can change its screens while the application lives.
 */
#include "support/OffscreenDisplays.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <qpa/qplatformnativeinterface.h>

#include <gtest/gtest.h>

QJsonObject offscreenDisplay(const QString& name, int x, int width, int height)
{
    return {{QStringLiteral("name"), name},
            {QStringLiteral("x"), x},
            {QStringLiteral("y"), 0},
            {QStringLiteral("width"), width},
            {QStringLiteral("height"), height},
            {QStringLiteral("logicalDpi"), 96},
            {QStringLiteral("logicalBaseDpi"), 96},
            {QStringLiteral("dpr"), 1}};
}

void setOffscreenDisplays(const QJsonArray& displays)
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    using SetConfiguration = void (*)(const QJsonObject&, QPlatformNativeInterface*);
    auto setConfiguration =
        reinterpret_cast<SetConfiguration>(native->nativeResourceForIntegration(QByteArrayLiteral("setConfiguration")));
    // On failure ASSERT_NE returns from this void function, so a null lookup is recorded as a
    // fatal failure and the pointer is not called.
    ASSERT_NE(setConfiguration, nullptr);
    setConfiguration(QJsonObject{{QStringLiteral("screens"), displays}}, native);
    QCoreApplication::processEvents();
}
