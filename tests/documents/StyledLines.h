#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class StyledText;

// A line of a document text as a reader sees it: its words, size, weight and whether it is greyed.
struct StyledLine
{
    QString text;
    double pointSize;
    QFont::Weight weight;
    bool grey;
};

// Compares the paragraphs of the text with the expected lines, one by one.
void expectLines(const StyledText& text, const std::vector<StyledLine>& expected);

QString utf8(const char* text);
// The lines one per line, for comparisons whose failures a person can read.
std::string joined(const QStringList& lines);
