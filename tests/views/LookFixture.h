#pragma once

#include "model/UserDefaults.h"
#include "support/TestEnvironment.h"
#include "views/look/AdminThemed.h"

#include <QColor>
#include <QImage>

// Settings in a temporary INI file and the admin look over them, with animations off so that every state
// is drawn at once.
struct LookFixture
{
    LookFixture()
        : defaults(settings.settings())
        , look(defaults)
    {
        look.setAnimated(false);
    }

    void chooseTheme(const QString& text) { defaults.setValue(QStringLiteral("adminTheme"), text); }

    TestSettings settings;
    UserDefaults defaults;
    AdminThemed look;
};

// The colour of `top` at `opacity` over an opaque `bottom`, as a painter draws it (within rounding).
inline QColor blended(const QColor& top, const QColor& bottom, double opacity)
{
    auto mix = [opacity](int a, int b) {
        return static_cast<int>(a * opacity + b * (1.0 - opacity) + 0.5);
    };
    return QColor(mix(top.red(), bottom.red()), mix(top.green(), bottom.green()), mix(top.blue(), bottom.blue()));
}

inline bool near(const QColor& a, const QColor& b, int tolerance = 3)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}
