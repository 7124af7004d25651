#include "documents/DocumentFont.h"

#include <QFontDatabase>
#include <QStringList>

namespace
{
const char* const fontFolder = "/usr/share/fonts/truetype/dejavu/";

// Loads the two faces once; the family name is DejaVu's own, so the system copy still serves when the
// files cannot be read.
QString dejaVuFamily()
{
    static const QString family = [] {
        QString loaded;
        for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
            const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(fontFolder) + QLatin1String(file));
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (loaded.isEmpty() && !families.isEmpty()) {
                loaded = families.first();
            }
        }
        return loaded.isEmpty() ? QStringLiteral("DejaVu Sans") : loaded;
    }();
    return family;
}
} // namespace

QFont documentFont(double pointSize, QFont::Weight weight)
{
    QFont font(dejaVuFamily());
    font.setPointSizeF(pointSize);
    font.setWeight(weight);
    // Outlines as designed: hinting would fit glyphs to a pixel grid that a PDF page does not have.
    font.setHintingPreference(QFont::PreferNoHinting);
    // No ligatures: text copied or searched in a PDF must read "fin", not the single glyph "ﬁn".
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}
