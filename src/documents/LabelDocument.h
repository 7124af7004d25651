#pragma once

#include <QByteArray>

class GameNight;
class Sponsors;

// The prize labels ("Étiquettes des lots") that stand on the prize table so that the hall sees which lot is
// which: one per prize of the program, four per A4 landscape page, each in a dashed border to cut along. A
// label shows "LOTO", the lot number in very large type, the prize's content, its partners, and the game and
// draw goal it is played for; never its winners.
class LabelDocument
{
public:
    LabelDocument() = delete;

    // The partner list and logos are read once for the whole document. Changes nothing in the loto. Empty bytes
    // when the PDF cannot be made.
    static QByteArray labelsPDF(const GameNight& night, const Sponsors& sponsors);
};
