#pragma once

#include <QByteArray>
#include <QDateTime>

#include <vector>

class GameNight;
class StyledText;
struct Sponsor;

// The record of a loto evening: game after game, the numbers drawn and undone, each draw goal with its prizes
// and what became of them. It reflects the records at the moment it is made, before, during or after play.
class RecapDocument
{
public:
    RecapDocument() = delete;

    // `partners` is the loto's partner list, read once by the caller (empty when it cannot be read): it
    // decides who is credited after "offert par". `editedAt` is the moment the recap is made.
    static StyledText
    summaryText(const GameNight& night, const std::vector<Sponsor>& partners, const QDateTime& editedAt);
    // A4 pages titled with the loto's title alone, with the credit line; empty when the PDF cannot be made.
    static QByteArray pdf(const GameNight& night, const std::vector<Sponsor>& partners, const QDateTime& editedAt);
};
