#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class StyledText;

// Lays a long styled text out over as many A4 portrait pages as it needs, in the frame 50 pt from the left,
// right and top edges and 60 pt from the bottom, with the footer "title — page N" on every page and, when
// `showsCredit`, the credit line and the application's logo at the bottom right. An empty text gives one
// page with its footer. Empty bytes when the PDF cannot be made.
QByteArray textPDF(const StyledText& text, const QString& title, bool showsCredit);
// The same with the logo given: a null image draws the credit line alone.
QByteArray textPDF(const StyledText& text, const QString& title, bool showsCredit, const QImage& logo);
