/*
 * Turns a symbol name into one character of an icon font and paints it centred in a box. The font
 * is loaded at the first paint and the table built at the first lookup, and both are then kept. An
 * unknown name gives an empty string, so nothing is drawn.
 */
#include "views/look/Symbol.h"

#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QPainter>
#include <QRectF>

namespace
{
QString materialFamily()
{
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        // A file that cannot be loaded yields no families; the fixed name then still finds a copy
        // of the font installed on the system.
        return families.isEmpty() ? QStringLiteral("Material Icons") : families.first();
    }();
    return family;
}
} // namespace

QString symbolGlyph(const QString& name)
{
    static const QHash<QString, char16_t> table = {
        {QStringLiteral("info.circle.fill"), 0xe88e},
        {QStringLiteral("xmark"), 0xe5cd},
        {QStringLiteral("mic.fill"), 0xe029},
        {QStringLiteral("sparkles"), 0xe65f},
        {QStringLiteral("magnifyingglass"), 0xe8b6},
        {QStringLiteral("checkmark"), 0xe5ca},
    };
    const auto found = table.constFind(name);
    // A QChar holds one 16-bit unit, so the table can only take code points up to 0xffff.
    return found == table.constEnd() ? QString() : QString(QChar(*found));
}

void paintSymbol(QPainter& painter, const QRectF& box, const QString& name, const QColor& colour, int pixelSize)
{
    QFont font(materialFamily());
    font.setPixelSize(pixelSize);
    painter.save();
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignCenter, symbolGlyph(name));
    painter.restore();
}
