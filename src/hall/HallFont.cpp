/*
 * Builds the hall's fonts on a family name worked out once, at the first call, by loading the font
 * files. The design's six weights come down to Qt's Normal and Bold, which match the two faces
 * loaded.
 */
#include "hall/HallFont.h"

#include <QFontDatabase>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace
{
const char* const fontFolder = "/usr/share/fonts/truetype/dejavu/";
// Loads the two faces once; the family keeps DejaVu's own name, so an installed copy still serves when the
// files cannot be read.
QString dejaVuFamily()
{
    static const QString family = [] {
        QString loaded;
        for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
            const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(fontFolder) + QLatin1String(file));
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            // A file that cannot be loaded gives no families, so the first one that loads names
            // the family.
            if (loaded.isEmpty() && !families.isEmpty()) {
                loaded = families.first();
            }
        }
        return loaded.isEmpty() ? QStringLiteral("DejaVu Sans") : loaded;
    }();
    return family;
}

QFont::Weight qtWeight(HallWeight weight)
{
    switch (weight) {
    case HallWeight::regular:
    case HallWeight::medium:
        return QFont::Normal;
    case HallWeight::semibold:
    case HallWeight::bold:
    case HallWeight::heavy:
    case HallWeight::black:
        return QFont::Bold;
    }
    return QFont::Normal;
}
} // namespace

QFont hallFont(double pixelSize, HallWeight weight)
{
    QFont font(dejaVuFamily());
    setHallPixelSize(font, pixelSize);
    font.setWeight(qtWeight(weight));
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void setHallPixelSize(QFont& font, double pixelSize)
{
    // QFont refuses a pixel size of 0, hence the minimum: 0.3 gives 1 and 46.5 gives 47. NaN and
    // infinity are replaced before lround(), which has no defined result for them.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(std::isfinite(pixelSize) ? pixelSize : 1))));
}
