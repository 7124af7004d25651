/*
 * Builds the journal as styled paragraphs and hands them to the PDF writer. The text opens with
 * title, subtitle, entry count and a spacer, then takes the sorted log in a single pass and starts
 * a heading whenever the local day changes. Only the previous day is remembered, so the headings
 * rely on the entries arriving in order of time.
 */
#include "documents/JournalDocument.h"

#include "documents/DocumentFormats.h"
#include "documents/StyledText.h"
#include "documents/TextPdf.h"
#include "model/GameNight.h"
#include "model/LogEntry.h"

namespace
{
const QColor grey = QColor::fromRgbF(0.35, 0.35, 0.35);

const ParagraphStyle headingStyle{.paragraphSpacing = 3};
// The game column starts at 60 pt and the label at 110 pt, where a wrapped label continues.
const ParagraphStyle entryStyle{.paragraphSpacing = 3, .headIndent = 110, .tabStops = {60, 110}};

TextStyle style(double pointSize, QFont::Weight weight, const QColor& colour, const ParagraphStyle& paragraph)
{
    return {pointSize, weight, colour, paragraph};
}

// The moments of the evening that a reader looks for stand out.
bool isHighlighted(const LogEntry& entry)
{
    const std::optional<LogEventKind> kind = entry.kind();
    // An entry without a kind is still printed, in normal weight, like the kinds that the switch
    // leaves to its default.
    if (!kind) {
        return false;
    }
    switch (*kind) {
    case LogEventKind::gameStarted:
    case LogEventKind::validation:
    case LogEventKind::winCancelled:
    case LogEventKind::targetClosed:
    case LogEventKind::reopened:
    case LogEventKind::gameEnded:
        return true;
    default:
        return false;
    }
}

// "vendredi 14 mars" becomes "Vendredi 14 Mars".
QString capitalisedWords(const QString& text)
{
    // Lower-casing first leaves capitals at word starts only. White space alone starts a word, so
    // a letter after a hyphen or an apostrophe stays small.
    QString result = text.toLower();
    bool wordStart = true;
    for (QChar& c : result) {
        if (c.isSpace()) {
            wordStart = true;
        } else if (wordStart) {
            c = c.toUpper();
            wordStart = false;
        }
    }
    return result;
}

QString subtitle(const GameNight& night)
{
    QStringList members{night.venue(), frenchDayMonthYear(night.date())};
    // A null QString equals an empty one, so this drops a blank venue as well as the empty text of
    // an invalid date, and no stray dash is left at either end.
    members.removeAll(QString());
    return members.join(QStringLiteral(" — "));
}

QString entryLine(const LogEntry& entry, const QDateTime& localTime)
{
    const QString time = frenchLocale().toString(localTime, QStringLiteral("HH:mm:ss"));
    const QString game = entry.gameNumber() ? QStringLiteral("P") + QString::number(*entry.gameNumber()) : QString();
    // Both tabs stay even without a game number, so that the label still lands on the second stop.
    // An entry of game 3 reads "21:05:09", tab, "P3", tab, label.
    return time + QLatin1Char('\t') + game + QLatin1Char('\t') + entry.label();
}
} // namespace

QByteArray JournalDocument::logText(const GameNight& night)
{
    return textPDF(journalText(night), documentTitle(night), false);
}

QString JournalDocument::documentTitle(const GameNight& night)
{
    return QStringLiteral("Journal — ") + night.title();
}

StyledText JournalDocument::journalText(const GameNight& night)
{
    const std::vector<LogEntry*> entries = night.sortedLog();
    StyledText text;
    text.appendLine(documentTitle(night), style(22, QFont::Bold, Qt::black, headingStyle));
    text.appendLine(subtitle(night), style(12, QFont::Normal, grey, headingStyle));
    // The same word for every count, 0 and 1 included.
    text.appendLine(QString::number(entries.size()) + QStringLiteral(" événements"),
                    style(10, QFont::Normal, grey, headingStyle));
    text.appendLine(QString(), style(6, QFont::Normal, Qt::black, headingStyle));

    // Empty at first, so that the first entry with a valid timestamp opens a heading.
    QString currentDay;
    for (const LogEntry* entry : entries) {
        // Converted once: each conversion reads the system's time zone again.
        const QDateTime localTime = entry->timestamp().toLocalTime();
        const QString day = frenchLocale().toString(localTime, QStringLiteral("dddd d MMMM"));
        // Entries at 23:58 on 14 March and 00:03 on 15 March, local time, fall under two headings,
        // although they belong to one evening.
        if (day != currentDay) {
            text.appendLine(capitalisedWords(day), style(13, QFont::DemiBold, Qt::black, headingStyle));
            currentDay = day;
        }
        text.appendLine(entryLine(*entry, localTime),
                        style(10, isHighlighted(*entry) ? QFont::DemiBold : QFont::Normal, Qt::black, entryStyle));
    }
    return text;
}
