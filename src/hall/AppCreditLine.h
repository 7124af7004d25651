#pragma once

#include <QRectF>
#include <QString>

class QPainter;
struct HallTheme;

// The application's credit at the foot of the intermission and of the closed loto: its logo, then the
// same credit text the documents print.
class AppCreditLine
{
public:
    static QString text();
    // The width and height the line takes at scale unit u.
    static QSizeF size(double u);
    // Paints the line centred horizontally in `box`, at its top.
    static void paint(QPainter& painter, const QRectF& box, double u, const HallTheme& theme);
    // The application's logo: a loto ball on the evening's green.
    static void paintLogo(QPainter& painter, const QRectF& square);
};
