#pragma once

#include <QByteArray>
#include <QString>

class GameNight;
class StyledText;

// The printable journal of a loto: every entry in the order it was written, under one heading per day.
class JournalDocument
{
public:
    JournalDocument() = delete;

    // A4 pages with the footer "Journal — title — page N" and no credit line; empty when the PDF cannot be made.
    static QByteArray logText(const GameNight& night);
    static StyledText journalText(const GameNight& night);
    // The Title entry and footer title: "Journal — " and the loto's title.
    static QString documentTitle(const GameNight& night);
};
