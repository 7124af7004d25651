/*
 * Ties the table of symbol names to the icon font that draws them: each name must map to a glyph
 * the loaded font really holds, and drawing a symbol must put pixels of the requested colour on
 * the image.
 */
#include "hall/Symbols.h"

#include <QImage>
#include <QPainter>
#include <QRawFont>

#include <gtest/gtest.h>

TEST(Symbols, EveryNameOfTheTableHasItsGlyphInTheIconFont)
{
    ASSERT_FALSE(symbolFontFamily().isEmpty()) << "MaterialIcons-Regular.ttf not loaded";
    // A raw font stands for one physical font without fallback, so a glyph missing from the icon
    // font can't be hidden by another font that has it.
    const QRawFont raw = QRawFont::fromFont(symbolFont(24));
    ASSERT_TRUE(raw.isValid());
    for (const QString& name : symbolNames()) {
        const std::optional<QString> glyph = symbolGlyph(name);
        ASSERT_TRUE(glyph) << name.toStdString();
        EXPECT_TRUE(raw.supportsCharacter(glyph->front())) << name.toStdString();
    }
    for (const char* name : {"checkmark", "xmark", "checkmark.seal.fill", "xmark.octagon.fill", "pause.fill"}) {
        EXPECT_TRUE(symbolGlyph(QString::fromLatin1(name))) << name;
    }
}

TEST(Symbols, ASymbolPaintsInItsColourAndAnUnknownNameNothing)
{
    const auto paint = [](const QString& name) {
        QImage image(48, 48, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        drawSymbol(painter, name, QRectF(0, 0, 48, 48), 40, QColor(198, 40, 40));
        painter.end();
        int coloured = 0;
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 48; ++x) {
                const QColor c = image.pixelColor(x, y);
                // Counts only fully opaque pixels, which leaves out the blended ones along the
                // edges.
                coloured += c.alpha() == 255 && c.red() == 198 && c.green() == 40 ? 1 : 0;
            }
        }
        return coloured;
    };
    EXPECT_GT(paint(QStringLiteral("xmark.octagon.fill")), 200);
    EXPECT_EQ(paint(QStringLiteral("no.such.symbol")), 0);
    EXPECT_FALSE(symbolGlyph(QStringLiteral("no.such.symbol")));
}
