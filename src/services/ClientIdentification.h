#pragma once

#include <QString>

#include <optional>

// What the build says of itself. A part the build does not give is absent, and the version text shows "?".
struct BuildInfo
{
    std::optional<QString> shortVersion{};
    std::optional<QString> buildNumber{};

    // This program's own version and build number, fixed when it was compiled.
    static BuildInfo current();
};

// The app version text sent to the maker's web service and shown in the settings: "1.4 (27)". The parts are
// used as they stand, without trimming.
QString clientVersion(const BuildInfo& info = BuildInfo::current());

// The system version text sent beside it: "macOS 26.1.0" on macOS, else the distribution's name and version
// with three numbers, for example "Debian 12.11.0". Read afresh on every call; never fails.
QString systemVersion();

// The Linux text from the contents of /etc/os-release and, on Debian, /etc/debian_version (which carries the
// point release that os-release leaves out). Empty contents give what QSysInfo knows.
QString linuxSystemVersion(const QString& osRelease, const QString& debianVersion);
