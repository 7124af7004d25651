#pragma once

#include <QtGlobal>

// The logos shown at an intermission, cut into pages of logosPerPage in the order of the shown list. Each
// page stays secondsPerPage, then the next comes, and after the last page the first comes again; with one
// page only, it is shown all the time.
class LogoPages
{
public:
    static constexpr int logosPerPage = 6;
    static constexpr int secondsPerPage = 20;

    // The page shown (from 0) after `elapsed` seconds of intermission; a negative time counts as 0.
    static int logoPageIndex(int count, double elapsed);
    // How long the logo at `index` was on screen during an intermission of `seconds` (0 or more).
    static qint64 logoExposureSeconds(int index, int count, qint64 seconds);
};
