#pragma once

#include <QString>

#include <optional>

class DataLocation;
class QSettings;

// Fixed when the program is built (CMake option LUDORA_DEVELOPMENT): a development build marks the data it
// leaves behind, so that a release build on the same account can start clean.
#ifdef LUDORA_DEVELOPMENT_BUILD
inline constexpr bool isDevelopmentBuild = true;
#else
inline constexpr bool isDevelopmentBuild = false;
#endif

// Removes the store file, its "-shm" and "-wal" companions and the folder "GameNights" with every loto
// folder in it. Whatever cannot be removed (a file that does not exist) is skipped.
void wipeLocalData(const DataLocation& location);

// Run at start-up before the store is opened. Records under "dataOrigin" which kind of build started last;
// a release build that finds "development" wipes the local data, the whole settings domain when the
// application has a bundle identifier, and every "displayedStep." key. Returns whether data was removed.
bool checkDataOrigin(bool developmentBuild,
                     const DataLocation& location,
                     QSettings& defaults,
                     const std::optional<QString>& bundleIdentifier);
