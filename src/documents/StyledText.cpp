#include "documents/StyledText.h"

#include <QRegularExpression>

void StyledText::appendLine(const QString& text, const TextStyle& style)
{
    // "\r\n" is one break; U+2028 stays a line break within its paragraph.
    static const QRegularExpression paragraphBreak(QStringLiteral("\r\n|[\n\r\u2029]"));
    for (const QString& piece : text.split(paragraphBreak)) {
        m_paragraphs.push_back({piece, style});
    }
}
