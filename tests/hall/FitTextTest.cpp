/*
 * Fits texts into boxes through fitText and checks the size, lines and width it settles on. The
 * style gives the wanted size, the weight, the line limit and the lowest scale.
 */
#include "hall/FitText.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace
{
// Width of the text on one unconstrained line. Boxes are made as fractions of it, so the tests
// hold whatever the font's real widths are.
double widthAt(const QString& text, double size)
{
    return QFontMetricsF(hallFont(size, HallWeight::heavy)).horizontalAdvance(text);
}
} // namespace

TEST(FitText, ATextThatFitsKeepsItsSizeAndItsWords)
{
    const FittedText fitted =
        fitText(QStringLiteral("<b>Léa</b> (table 4)"), {40, HallWeight::heavy, 1, 0.4}, {2000, 200});
    EXPECT_DOUBLE_EQ(fitted.size, 40);
    EXPECT_EQ(fitted.lines, QStringList{QStringLiteral("<b>Léa</b> (table 4)")});
}

TEST(FitText, ShrinksWithinItsMinimumScaleThenCutsWithAnEllipsis)
{
    const QString text = QStringLiteral("Marie-Thérèse Dupont-Lagarde (table 12)");
    const double full = widthAt(text, 90);

    // Fitting 60 % of the width takes about 0.6 × 90 = 54, above the floor of 0.4 × 90 = 36: no
    // word is lost.
    const FittedText shrunk = fitText(text, {90, HallWeight::heavy, 1, 0.4}, {full * 0.6, 500});
    EXPECT_LT(shrunk.size, 90);
    EXPECT_GE(shrunk.size, 36);
    EXPECT_EQ(shrunk.lines, QStringList{text});
    EXPECT_LE(shrunk.width, full * 0.6 + 0.01);

    // Here about 18 would be needed, so the size stops at 36 and the text is cut.
    const FittedText cut = fitText(text, {90, HallWeight::heavy, 1, 0.4}, {full * 0.2, 500});
    EXPECT_DOUBLE_EQ(cut.size, 36);
    ASSERT_EQ(cut.lines.size(), 1);
    EXPECT_TRUE(cut.lines.front().endsWith(QStringLiteral("…")));
    EXPECT_LE(cut.width, full * 0.2 + 0.01);
}

TEST(FitText, WrapsUpToItsLineLimitAndKeepsLineBreaks)
{
    const QString text = QStringLiteral("Lot 1 : 2 Bouteille de cidre · Lot 2 : 1 Panier garni · Lot 3 : 1 Jambon");
    // Two and a half lines' worth of text: three lines hold it at full size.
    const double box = widthAt(text, 52) / 2.5;
    const FittedText wrapped = fitText(text, {52, HallWeight::heavy, 3, 0.5}, {box, 1000});
    EXPECT_DOUBLE_EQ(wrapped.size, 52);
    EXPECT_EQ(wrapped.lines.size(), 3);
    EXPECT_EQ(wrapped.lines.join(QLatin1Char(' ')), text);

    const FittedText chip = fitText(QStringLiteral("PARTIE 1\nJEU 2"), {44, HallWeight::black, 2, 0.4}, {1000, 1000});
    EXPECT_EQ(chip.lines, (QStringList{QStringLiteral("PARTIE 1"), QStringLiteral("JEU 2")}));

    // The height counts too: two lines of room hold two lines of a three-line limit.
    const FittedText low = fitText(text, {52, HallWeight::heavy, 3, 1}, {box, wrapped.lineHeight * 2.5});
    EXPECT_EQ(low.lines.size(), 2);
    EXPECT_TRUE(low.lines.back().endsWith(QStringLiteral("…")));
}

TEST(FitText, AnEmptyBoxGivesOneCutLineAtTheFloorWithoutHanging)
{
    // The line limit of 0 below is part of the test: one line still comes back.
    for (const QSizeF box : {QSizeF(0, 0), QSizeF(-10, -10), QSizeF(0, 500), QSizeF(500, 0)}) {
        const FittedText fitted = fitText(
            QStringLiteral("Numéros sortis pour «\u00A01 ligne\u00A0» (12)"), {30, HallWeight::heavy, 0, 0.5}, box);
        EXPECT_GE(fitted.size, 8);
        EXPECT_EQ(fitted.lines.size(), 1);
        QImage image(10, 10, QImage::Format_ARGB32);
        QPainter painter(&image);
        drawFittedText(painter, fitted, QRectF(QPointF(0, 0), box), Qt::AlignCenter);
    }
}
