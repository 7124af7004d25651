/*
 * Checks the full-screen win announcement in two stages: layoutWinView fits the texts into a given
 * size, and paintWinView draws that layout in the colours of a theme. The layout tests compare
 * font sizes, lines and margins at 1600 by 900, then with long texts and tiny sizes. The last test
 * paints one layout with both themes and samples the pixels.
 */
#include "hall/WinView.h"

#include "hall/HallTheme.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace
{
WinAnnouncement announcement(const QString& winner, const QStringList& prizes)
{
    return {QUuid::createUuid(), TargetKind::fullCard, winner, prizes};
}
} // namespace

TEST(WinView, OnTheDesignSizeTheTextsAndLengthsAreAsDrawn)
{
    // The empty prize list is deliberate here: the layout must fill the place with "Lot à
    // préciser" rather than leave a gap.
    const WinViewLayout layout = layoutWinView(announcement(QStringLiteral("Léa (table 4)"), {}), {1600, 900});
    EXPECT_DOUBLE_EQ(layout.title.size, 150);
    EXPECT_EQ(layout.title.lines, QStringList{QStringLiteral("GAGNÉ !")});
    EXPECT_DOUBLE_EQ(layout.kind.size, 70);
    EXPECT_EQ(layout.kind.lines, QStringList{QStringLiteral("CARTON PLEIN")});
    EXPECT_DOUBLE_EQ(layout.winner.size, 90);
    EXPECT_EQ(layout.prizes.lines, QStringList{QStringLiteral("Lot à préciser")});
    EXPECT_DOUBLE_EQ(layout.cornerRadius, 40);
    EXPECT_DOUBLE_EQ(layout.titleRect.left(), 60);
    EXPECT_DOUBLE_EQ(layout.titleRect.width(), 1600 - 120);
    EXPECT_NEAR(layout.kindRect.top() - layout.titleRect.bottom(), 28, 1e-9);
    // The four lines are centred as a block.
    EXPECT_NEAR(layout.titleRect.top() - 0, 900 - layout.prizesRect.bottom(), 1e-6);
}

TEST(WinView, LongTextsShrinkWithinTheirLimits)
{
    const QString winner = QStringLiteral("Marie-Thérèse de la Tour-Dupont-Lagarde de Saint-Exupéry (table 12)");
    QStringList prizes;
    for (int i = 1; i <= 3; ++i) {
        prizes
            << QStringLiteral("Lot %1 : 1 Panier garni de produits du terroir · 2 Bouteille de cidre fermier").arg(i);
    }
    const WinViewLayout layout = layoutWinView(announcement(winner, prizes), {1600, 900});
    EXPECT_EQ(layout.winner.lines.size(), 1);
    EXPECT_LT(layout.winner.size, 90);
    EXPECT_GE(layout.winner.size, 36);
    // 1480 is the width of 1600 less a margin of 60 on each side; the hundredth allows for
    // rounding in the text measurement.
    EXPECT_LE(layout.winner.width, 1480 + 0.01);
    EXPECT_LE(layout.prizes.lines.size(), 3);
    EXPECT_GE(layout.prizes.size, 26);
    // Lines are joined with spaces because the wrapping may fall inside the phrase. Only the start
    // is compared, as the rest depends on how much fits in three lines.
    EXPECT_TRUE(layout.prizes.lines.join(QLatin1Char(' ')).startsWith(QStringLiteral("Lot 1 : 1 Panier garni")));

    // A very small and an empty panel must still give font sizes of at least 8, never zero or
    // negative ones.
    for (const QSizeF size : {QSizeF(160, 90), QSizeF(0, 0)}) {
        const WinViewLayout tiny = layoutWinView(announcement(winner, prizes), size);
        for (const FittedText* text : {&tiny.title, &tiny.kind, &tiny.winner, &tiny.prizes}) {
            EXPECT_GE(text->size, 8);
        }
    }
}

TEST(WinView, YellowWithDarkTextInTheDarkSetGreenWithWhiteInTheLight)
{
    const WinAnnouncement win = announcement(QStringLiteral("<b>Léa</b> (table 4)"),
                                             {QStringLiteral("Lot 12 : 1 Téléviseur · 1 Barre de son")});
    const WinViewLayout layout = layoutWinView(win, {1920, 1080});
    // A winner's name is plain text: the tags must come out as typed and not turn into bold.
    EXPECT_EQ(layout.winner.lines, QStringList{QStringLiteral("<b>Léa</b> (table 4)")});
    for (const HallTheme* theme : {&HallTheme::dark(), &HallTheme::light()}) {
        QImage image(1920, 1080, QImage::Format_ARGB32);
        image.fill(theme->background);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        paintWinView(painter, layout, *theme);
        painter.end();
        // A point near the left edge at half height, away from the centred texts, shows the
        // panel's own fill.
        EXPECT_EQ(image.pixelColor(100, 540), theme->winBackground);
        int textPixels = 0;
        // A row 70 percent of the ascent below the top of the title, which cuts through its
        // capitals.
        const int y = static_cast<int>(layout.titleRect.top() + layout.title.ascent * 0.7);
        for (int x = 0; x < 1920; ++x) {
            // Only exact matches count, so blended edge pixels are left out and the limit of 50
            // stays low.
            textPixels += image.pixelColor(x, y) == theme->winText ? 1 : 0;
        }
        EXPECT_GT(textPixels, 50);
    }
}
