#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

class QPainter;

// The symbols of the hall and the admin window are glyphs of the Material Icons font
// (fonts-material-design-icons-iconfont), loaded explicitly and painted in the wanted colour, through one
// table from the symbol names the screens use ("checkmark", "pause.fill", "xmark.octagon.fill", …).

// The glyph of a symbol name; none for a name the table does not hold.
std::optional<QString> symbolGlyph(const QString& name);
// Every name of the table, for the check that the font holds each glyph.
QStringList symbolNames();
// The icon font at a pixel size (fraction kept). Needs a QGuiApplication.
QFont symbolFont(double pixelSize);
// The family the font file was loaded as; empty when the file could not be read.
QString symbolFontFamily();
// Paints the symbol centred in `box`, its glyph `pixelSize` high; an unknown name paints nothing.
void drawSymbol(QPainter& painter, const QString& name, const QRectF& box, double pixelSize, const QColor& color);
