#include "model/UserDefaults.h"

#include <QHash>
#include <QSettings>

namespace
{
// Every application-wide key with a default. Keys absent from here read back as "not set".
const QHash<QString, QVariant>& defaultsTable()
{
    static const QHash<QString, QVariant> table = {
        {QStringLiteral("adminTheme"), QStringLiteral("classic")},
        {QStringLiteral("cardCheckOn"), true},
        {QStringLiteral("hallShowsAutoDrawCountdown"), false},
        {QStringLiteral("hallShowsOtherTargets"), false},
        {QStringLiteral("hallRevealsNumberAfterVoice"), false},
        // The hall window is full screen now; cleared when it closes, so only an unexpected end leaves it set.
        {QStringLiteral("hallFullScreen"), false},
        {QStringLiteral("sessionOpen"), false},
        {QStringLiteral("stepsColumnVisible"), true},
        // The settings sheet's pane, by its case name.
        {QStringLiteral("settingsPane"), QStringLiteral("hall")},
        // The association's identity, the same for every loto, as typed in the settings.
        {QStringLiteral("associationName"), QString()},
        {QStringLiteral("presidentName"), QString()},
        {QStringLiteral("associationAddress"), QString()},
        {QStringLiteral("associationEmail"), QString()},
        {QStringLiteral("associationPhone"), QString()},
        {QStringLiteral("associationRNA"), QString()},
        {QStringLiteral("associationSIRET"), QString()},
        // The maker's web service: HTTPS, or plain HTTP to a loopback address only (tests).
        {QStringLiteral("webServiceAddress"), QStringLiteral("https://ludora.fr")},
        // Where the feedback form sends people when the service cannot take their message.
        {QStringLiteral("supportEmailAddress"), QStringLiteral("support@ludora.fr")},
        // The folder of the French pocketsphinx model used by dictation; empty: dictation is unavailable.
        {QStringLiteral("frenchSpeechModelFolder"), QString()},
        // Whether the admin window shows its column of steps.
        {QStringLiteral("stepsColumnVisible"), true},
        // Anonymous statistics: on unless the user turned them off (only a stored Boolean false counts).
        {QStringLiteral("sendAnonymousStats"), true},
        // Set once the first-launch event was decided, sent or not.
        {QStringLiteral("telemetryFirstLaunchDone"), false},
        // When the published version was last read; no default: never.
        {QStringLiteral("updateCheckLastDate"), QVariant()},
        // Presenter mode chosen by the user; an automatic one writes false, so that it is not restored.
        {QStringLiteral("presenterMode"), false},
        // Numbers clicked on the grid from a real bowl instead of drawn at random.
        {QStringLiteral("manualDraw"), false},
        // The admin password, never in clear; no default, since a password exists exactly when a hash is stored.
        {QStringLiteral("adminPasswordSalt"), QVariant()},
        {QStringLiteral("adminPasswordHash"), QVariant()},
        // The documents root chosen in the settings, as a plain path; empty: "Lotos_Ludora" in Documents.
        {QStringLiteral("printablesFolderPath"), QString()},
        // The folder of the last product or partner list chosen in a panel; empty until one is.
        {QStringLiteral("lastJSONFolderPath"), QString()},
    };
    return table;
}

bool textIsTrue(const QString& text)
{
    const QString folded = text.trimmed().toLower();
    return folded == QLatin1String("true") || folded == QLatin1String("1") || folded == QLatin1String("yes");
}
} // namespace

UserDefaults::UserDefaults(QSettings& settings, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
{}

QVariant UserDefaults::defaultValue(const QString& key)
{
    return defaultsTable().value(key);
}

QVariant UserDefaults::value(const QString& key) const
{
    const QVariant stored = m_settings.value(key);
    return stored.isValid() ? stored : defaultValue(key);
}

bool UserDefaults::boolValue(const QString& key) const
{
    const QVariant stored = value(key);
    if (stored.typeId() == QMetaType::Bool) {
        return stored.toBool();
    }
    if (stored.typeId() == QMetaType::QString) {
        return textIsTrue(stored.toString());
    }
    return stored.toLongLong() != 0;
}

QString UserDefaults::textValue(const QString& key) const
{
    return value(key).toString();
}

qint64 UserDefaults::integerValue(const QString& key) const
{
    return value(key).toLongLong();
}

double UserDefaults::realValue(const QString& key) const
{
    return value(key).toDouble();
}

bool UserDefaults::contains(const QString& key) const
{
    return m_settings.contains(key);
}

void UserDefaults::setValue(const QString& key, const QVariant& newValue)
{
    const QVariant stored = m_settings.value(key);
    // Compare as text as well: after a restart an INI file gives "true" where a bool was written.
    if (stored.isValid() && (stored == newValue || stored.toString() == newValue.toString())) {
        return;
    }
    m_settings.setValue(key, newValue);
    emit changed(key);
}

void UserDefaults::remove(const QString& key)
{
    if (!m_settings.contains(key)) {
        return;
    }
    m_settings.remove(key);
    emit changed(key);
}

QStringList UserDefaults::keysWithPrefix(const QString& prefix) const
{
    QStringList keys;
    const QStringList all = m_settings.allKeys();
    for (const QString& key : all) {
        if (key.startsWith(prefix)) {
            keys.append(key);
        }
    }
    return keys;
}
