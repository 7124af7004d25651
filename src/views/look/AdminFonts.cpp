#include "views/look/AdminFonts.h"

#include <QFontDatabase>
#include <QLabel>
#include <QStringList>

namespace
{
// Loads the two faces once; the family name is DejaVu's own, so a system copy still serves when the files
// cannot be read.
QString dejaVuFamily()
{
    static const QString family = [] {
        QString loaded;
        for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
            const int id = QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/") +
                                                             QLatin1String(file));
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

QFont adminFont(int pixelSize, AdminWeight weight)
{
    QFont font(dejaVuFamily());
    font.setPixelSize(pixelSize);
    font.setWeight(weight == AdminWeight::regular ? QFont::Normal : QFont::Bold);
    return font;
}

int labelLinesHeight(const QFont& font, int lines)
{
    QLabel probe(QStringList(lines, QStringLiteral("Éy")).join(u'\n'));
    probe.setFont(font);
    return probe.sizeHint().height();
}
