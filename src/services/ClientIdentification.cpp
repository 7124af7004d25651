/*
 * Builds the two texts by which the program identifies itself: its own version and that of the
 * operating system. On macOS the system text comes straight from Qt. Elsewhere systemVersion reads
 * the release files and passes their contents to linuxSystemVersion, which touches no file itself
 * and turns to QSysInfo when no name is found.
 */
#include "services/ClientIdentification.h"

#include <QFile>
#include <QOperatingSystemVersion>
#include <QRegularExpression>
#include <QStringList>
#include <QSysInfo>

namespace
{
#ifndef Q_OS_MACOS
QString readSmallFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A file that cannot be opened counts as empty, which the callers treat as absent.
        return {};
    }
    return QString::fromUtf8(file.read(64 * 1024));
}
#endif

// One KEY=value line of os-release; the value may be quoted.
QString osReleaseField(const QString& osRelease, const QString& key)
{
    const QStringList lines = osRelease.split(u'\n');
    for (const QString& line : lines) {
        // The match starts at the line's beginning, so "NAME" does not pick up "PRETTY_NAME=". The
        // first matching line wins.
        if (!line.startsWith(key + u'=')) {
            continue;
        }
        QString value = line.mid(key.size() + 1).trimmed();
        // Quotes go only as a matching pair; the size test keeps a lone quote from counting as
        // both ends.
        if (value.size() >= 2 && (value.startsWith(u'"') || value.startsWith(u'\'')) && value.endsWith(value.at(0))) {
            value = value.mid(1, value.size() - 2);
        }
        return value;
    }
    return {};
}

// Written with three numbers, as on macOS: "12" gives "12.0.0", "22.04" gives "22.04.0".
QString threeNumbers(const QString& version)
{
    static const QRegularExpression dotted(QStringLiteral("^[0-9]+(\\.[0-9]+)*$"));
    // A version that is not purely dotted numbers is left as it is, and one with more than three
    // numbers keeps them all.
    if (!dotted.match(version).hasMatch()) {
        return version;
    }
    QStringList parts = version.split(u'.');
    while (parts.size() < 3) {
        parts.append(QStringLiteral("0"));
    }
    return parts.join(u'.');
}

QString distributionName(const QString& osRelease)
{
    QString name = osReleaseField(osRelease, QStringLiteral("NAME"));
    // "Debian GNU/Linux" becomes "Debian".
    if (name.endsWith(QLatin1String(" GNU/Linux"))) {
        name.chop(QLatin1String(" GNU/Linux").size());
    }
    return name;
}

QString distributionVersion(const QString& osRelease, const QString& debianVersion)
{
    const QString versionId = osReleaseField(osRelease, QStringLiteral("VERSION_ID"));
    const QString pointRelease = debianVersion.trimmed();
    // With VERSION_ID "12" and debian_version "12.11" the result is "12.11". The added dot keeps
    // "1" from matching "12.11", and a text such as "bookworm/sid" leaves VERSION_ID in use.
    if (!versionId.isEmpty() && pointRelease.startsWith(versionId + u'.')) {
        return pointRelease;
    }
    return versionId;
}
} // namespace

BuildInfo BuildInfo::current()
{
    // Both macros must be string literals, as QStringLiteral requires.
    return {QStringLiteral(LUDORA_VERSION), QStringLiteral(LUDORA_BUILD_NUMBER)};
}

QString clientVersion(const BuildInfo& info)
{
    return info.shortVersion.value_or(QStringLiteral("?")) + QStringLiteral(" (") +
           info.buildNumber.value_or(QStringLiteral("?")) + u')';
}

QString linuxSystemVersion(const QString& osRelease, const QString& debianVersion)
{
    QString name = distributionName(osRelease);
    QString version = distributionVersion(osRelease, debianVersion);
    // Without a name the version is replaced too, so the two parts come from the same source.
    if (name.isEmpty()) {
        name = QSysInfo::productType();
        version = QSysInfo::productVersion();
    }
    // QSysInfo gives "unknown" when it cannot tell the version; the name then stands alone.
    if (version.isEmpty() || version == QLatin1String("unknown")) {
        return name;
    }
    return name + u' ' + threeNumbers(version);
}

QString systemVersion()
{
#ifdef Q_OS_MACOS
    const QOperatingSystemVersion os = QOperatingSystemVersion::current();
    return QStringLiteral("macOS %1.%2.%3")
        .arg(qMax(os.majorVersion(), 0))
        .arg(qMax(os.minorVersion(), 0))
        .arg(qMax(os.microVersion(), 0));
#else
    QString osRelease = readSmallFile(QStringLiteral("/etc/os-release"));
    // The standard second place for os-release, used when the first is missing or empty.
    if (osRelease.isEmpty()) {
        osRelease = readSmallFile(QStringLiteral("/usr/lib/os-release"));
    }
    return linuxSystemVersion(osRelease, readSmallFile(QStringLiteral("/etc/debian_version")));
#endif
}
