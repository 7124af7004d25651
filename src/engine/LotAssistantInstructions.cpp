// The organiser's instructions to the lot assistant: the text kept with the loto, the reserve of lines used
// before, and how lines are cleaned and compared.

#include "engine/GameNightController.h"
#include "engine/InstructionLines.h"
#include "model/GameNight.h"
#include "model/Text.h"

#include <unordered_set>

namespace
{
// Bullets and dashes that organisers put before a line, and the spaces around them.
bool isLineDecoration(QChar c)
{
    switch (c.unicode()) {
    case u'•':
    case u'-':
    case u'*':
    case u'–':
    case u'·':
    case u' ':
        return true;
    default:
        return false;
    }
}

// Strips both ends only: "- vin - miel *" becomes "vin - miel". A line made entirely of decoration
// comes back empty.
QString cleanedLine(const QString& piece)
{
    const QString line = trimSpacesAndTabs(piece);
    qsizetype start = 0;
    qsizetype end = line.size();
    while (start < end && isLineDecoration(line.at(start))) {
        ++start;
    }
    // Stopping at start matters for a line of decoration only, where the first loop has already
    // consumed everything.
    while (end > start && isLineDecoration(line.at(end - 1))) {
        --end;
    }
    return line.mid(start, end - start);
}
} // namespace

// The limit counts pieces cut off, and the rest stays whole: "a b c" with a limit of 1 gives "a"
// and "b c". Two spaces in a row give an empty piece between them unless omitEmpty is set.
QStringList splitOnWhitespace(const QString& text, qsizetype maxSplits, bool omitEmpty)
{
    QStringList pieces;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size() && pieces.size() < maxSplits; ++i) {
        if (!text.at(i).isSpace()) {
            continue;
        }
        if (i > start || !omitEmpty) {
            pieces.append(text.mid(start, i - start));
        }
        start = i + 1;
    }
    // When empty pieces are kept, "a " ends with an empty piece; when they are omitted it does
    // not. An empty text gives an empty list either way.
    if (start < text.size() || (!omitEmpty && !text.isEmpty())) {
        pieces.append(text.mid(start));
    }
    return pieces;
}

// New lines go first and replace their equivalents in the reserve: a reserve of A, B and a text of
// B, C give B, C, A. The wording of the new line wins over the old one.
QStringList mergeInstructionLines(const QStringList& reserve, const QString& text)
{
    const QStringList added = GameNightController::instructionLines(text);
    std::unordered_set<QString> addedKeys;
    for (const QString& line : added) {
        addedKeys.insert(GameNightController::instructionKey(line));
    }
    QStringList combined = added;
    for (const QString& line : reserve) {
        if (!addedKeys.count(GameNightController::instructionKey(line))) {
            combined.append(line);
        }
    }
    // This pass removes repeats within the text itself or within the reserve; the first occurrence
    // stays.
    QStringList merged;
    std::unordered_set<QString> seen;
    for (const QString& line : combined) {
        if (seen.insert(GameNightController::instructionKey(line)).second) {
            merged.append(line);
        }
    }
    // New lines stand in front, so the limit drops lines from the end of the old reserve first.
    return merged.mid(0, maxReserveInstructions);
}

// Order and repeats are kept; lines that are blank or made only of decoration disappear.
QStringList GameNightController::instructionLines(const QString& text)
{
    QStringList lines;
    for (const QString& piece : splitLines(text)) {
        const QString line = cleanedLine(piece);
        if (!line.isEmpty()) {
            lines.append(line);
        }
    }
    return lines;
}

// Runs of whitespace shrink to one space, so "deux  vins" and "deux vins" share a key. It is meant
// for comparing lines, not for storing them.
QString GameNightController::instructionKey(const QString& line)
{
    return splitOnWhitespace(searchFolded(line)).join(u' ');
}

// Matches whole lines, not fragments. The lines of the text are cleaned but the given line is not,
// so pass one that is already cleaned.
bool GameNightController::containsInstruction(const QString& text, const QString& line)
{
    const QString key = instructionKey(line);
    const QStringList lines = instructionLines(text);
    return std::any_of(lines.begin(), lines.end(), [&key](const QString& l) { return instructionKey(l) == key; });
}

// A blank text gives the line alone, without a leading line break. Duplicates are not looked for.
QString GameNightController::addingInstructionLine(const QString& text, const QString& line)
{
    const QString trimmed = trimWhitespace(text);
    return trimmed.isEmpty() ? line : trimmed + u'\n' + line;
}

// Depends only on an open night and the preparation lock; unlike productsEditable, it does not
// look at the night's status or origin.
bool GameNightController::instructionsEditable() const
{
    return m_night && !m_preparationLocked;
}

// A locked night is ignored silently, not reported as an error. The editable test comes first
// because it also rules out a null night.
void GameNightController::setLotInstructions(const QString& text)
{
    if (!instructionsEditable() || m_night->lotInstructions() == text) {
        return;
    }
    m_night->setLotInstructions(text);
    save();
}

void GameNightController::addReserveInstructions(const QString& text)
{
    if (!instructionsEditable()) {
        return;
    }
    const QStringList merged = mergeInstructionLines(m_night->lotInstructionsReserve(), text);
    // Adding lines that already lead the reserve in the same order and wording changes nothing, so
    // nothing is saved.
    if (merged != m_night->lotInstructionsReserve()) {
        m_night->setLotInstructionsReserve(merged);
        save();
    }
}

// The line is compared exactly, not by its key, so pass it as it stands in the reserve.
void GameNightController::removeReserveInstruction(const QString& line)
{
    if (!instructionsEditable() || !m_night->lotInstructionsReserve().contains(line)) {
        return;
    }
    QStringList reserve = m_night->lotInstructionsReserve();
    reserve.removeAll(line);
    m_night->setLotInstructionsReserve(reserve);
    save();
}
