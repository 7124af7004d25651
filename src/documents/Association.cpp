#include "documents/Association.h"

#include "model/LineSplit.h"
#include "model/Text.h"

#include <QRegularExpression>
#include <QSettings>

namespace
{
QString storedText(QSettings& defaults, const char* key)
{
    return defaults.value(QLatin1String(key)).toString();
}

QString trimmedDefault(QSettings& defaults, const char* key)
{
    return trimWhitespace(storedText(defaults, key));
}

// The labelled texts that are given, joined on one line; empty when none is.
QString joinedLine(const QStringList& texts)
{
    QStringList kept = texts;
    kept.removeAll(QString());
    return kept.join(QStringLiteral(" · "));
}

QString labelled(const QString& label, const QString& value)
{
    return value.isEmpty() ? QString() : label + value;
}
} // namespace

Association Association::fromDefaults(QSettings& defaults)
{
    return {.name = trimmedDefault(defaults, "associationName"),
            .address = trimmedDefault(defaults, "associationAddress"),
            .email = trimmedDefault(defaults, "associationEmail"),
            .phone = trimmedDefault(defaults, "associationPhone"),
            .rna = trimmedDefault(defaults, "associationRNA"),
            .siret = trimmedDefault(defaults, "associationSIRET")};
}

QString Association::storedPresidentName(QSettings& defaults)
{
    return storedText(defaults, "presidentName");
}

QStringList Association::lines() const
{
    QStringList result{name};
    for (const QString& piece : splitLines(address)) {
        // Every horizontal blank, no-break spaces included: a pasted address prints no blank line.
        result.append(trimBlanks(piece));
    }
    result.append(joinedLine({labelled(QStringLiteral("Tél. "), phone), email}));
    result.append(joinedLine({labelled(QStringLiteral("RNA "), rna), labelled(QStringLiteral("SIRET "), siret)}));
    result.removeAll(QString());
    return result;
}

bool Association::hasNameAndPresident(const QString& name, const QString& president)
{
    return !trimWhitespace(name).isEmpty() && !trimWhitespace(president).isEmpty();
}

bool isValidEmail(const QString& text)
{
    // White space in the Unicode sense: a no-break space pasted into the address makes it invalid too.
    static const QRegularExpression address(
        QRegularExpression::anchoredPattern(QStringLiteral(R"([^@\s]+@[^@\s]+\.[^@\s.]{2,})")),
        QRegularExpression::UseUnicodePropertiesOption);
    return address.match(trimWhitespace(text)).hasMatch();
}
