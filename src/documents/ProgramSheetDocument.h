#pragma once

#include "documents/TextBox.h"

#include <QByteArray>
#include <QString>

#include <vector>

class GameNight;

// One row of the host's sheet: a prize, or a draw goal without prize.
struct ProgramSheetRow
{
    // The prize's number in the loto; empty without a number or a prize.
    QString lot;
    // "1", "2", "CARTON PLEIN" or "MALCHANCEUX".
    QString target;
    // The prize's content lines joined by " + "; "—" for a draw goal without prize.
    QString content;

    bool operator==(const ProgramSheetRow&) const = default;
};

struct ProgramSheetPart
{
    qint64 number = 0;
    // In play order; the game of a row is not shown.
    std::vector<ProgramSheetRow> rows;

    bool operator==(const ProgramSheetPart&) const = default;
};

// The host's sheet ("Feuille de l’animateur"): the program the host keeps at hand, one A4 landscape page per
// part, more when a part does not fit, one row per prize in play order, pages numbered through the document.
class ProgramSheetDocument
{
public:
    ProgramSheetDocument() = delete;

    // Every part in part order, even one without rows; games set aside ("notPlayed") and games without a part
    // are left out.
    static std::vector<ProgramSheetPart> programSheetParts(const GameNight& night);
    // A row taller than a whole page is cut at the foot of a page of its own. Empty bytes when the PDF cannot
    // be made.
    static QByteArray programSheetPDF(const GameNight& night);
    // Black text in the document font, wrapped at word boundaries.
    static BoxTextStyle sheetAttributes(Qt::AlignmentFlag alignment, double pointSize, QFont::Weight weight);
};
