/*
 * Works out which page of logos is showing and how long a logo has been on screen, for pages that
 * turn in a repeating cycle.
 */
#include "model/LogoPages.h"

#include <algorithm>
#include <cmath>

namespace
{
int pageCount(int count)
{
    // Rounds up: logosPerPage + 1 logos need 2 pages.
    return (count + LogoPages::logosPerPage - 1) / LogoPages::logosPerPage;
}
} // namespace

int LogoPages::logoPageIndex(int count, double elapsed)
{
    if (count <= logosPerPage || !std::isfinite(elapsed) || elapsed <= 0) {
        return 0;
    }
    // Taken within one cycle first, so that no number of seconds can overflow an integer.
    const double cycle = double(secondsPerPage) * pageCount(count);
    return int(std::fmod(std::floor(elapsed), cycle) / secondsPerPage);
}

qint64 LogoPages::logoExposureSeconds(int index, int count, qint64 seconds)
{
    if (count <= logosPerPage) {
        return seconds;
    }
    const qint64 cycle = qint64(secondsPerPage) * pageCount(count);
    const qint64 fullCycles = seconds / cycle;
    const qint64 rest = seconds - fullCycles * cycle;
    const qint64 pageStart = qint64(secondsPerPage) * (index / logosPerPage);
    // With 3 pages of p seconds and 4p elapsed, one cycle is complete and p remains: page 0 gets
    // 2p, pages 1 and 2 get p each.
    return secondsPerPage * fullCycles + std::clamp<qint64>(rest - pageStart, 0, secondsPerPage);
}
