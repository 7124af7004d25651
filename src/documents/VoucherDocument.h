#pragma once

#include "model/Vocabularies.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

class DataLocation;
class GameNight;
class PdfFrame;
class Sponsors;

// The prize vouchers ("Bons de lot") handed to the winners: one per prize of the program, three per A4 portrait
// page between dashed cut lines. A voucher names its prize, game and draw goal, shows the prize's picture,
// content and partners, the winners already validated or a line to write one in, and, when the loto is set up
// for it and has its player code, a QR code that links the winner to the maker's web service.
class VoucherDocument
{
public:
    VoucherDocument() = delete;

    // The partner list and logos are read once for the whole document, the prize pictures from the loto's
    // prize picture folder; `serviceAddress` is the maker's web service of the links. The player code must
    // have been ensured before (ensurePlayerCode): without a stored one the vouchers carry no QR code. Changes
    // nothing in the loto. Empty bytes when the PDF cannot be made.
    static QByteArray vouchersPDF(const GameNight& night,
                                  const Sponsors& sponsors,
                                  const DataLocation& location,
                                  const QUrl& serviceAddress);
    // "Jeu 2 · 1 ligne": the game's position in its part and the draw goal.
    static QString voucherTargetLine(qint64 position, TargetKind kind);
    // The dashed line across a portrait page at height y (PDF points from the bottom), scissors at its left end.
    static void drawCutLine(PdfFrame& frame, double y);
};
