/*
 * Pins down the arithmetic of logos that rotate in pages of six, twenty seconds a page: which page
 * is up after a given time, and how long one logo was on screen in total. Both tests walk a table
 * of plain numbers.
 */
#include "model/LogoPages.h"

#include <gtest/gtest.h>
#include <limits>

TEST(LogoPages, PageShownAfterSomeSeconds)
{
    const struct
    {
        int count;
        double elapsed;
        int page;
    } cases[] = {
        {6, 100, 0},
        {7, 0, 0},
        {7, 19.9, 0},
        {7, 20, 1},
        {7, 39.99, 1},
        {7, 40, 0},
        {13, 45, 2},
        {13, 60, 0},
        {0, 30, 0},
        {7, -5, 0},
        {7, std::numeric_limits<double>::quiet_NaN(), 0},
        {7, std::numeric_limits<double>::infinity(), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LogoPages::logoPageIndex(c.count, c.elapsed), c.page) << c.count << " logos at " << c.elapsed;
    }
}

TEST(LogoPages, TimeEachLogoWasShown)
{
    // With 8 logos the cycle lasts 40 s: after 50 s, logo 5 has had a full turn of 20 s plus the
    // 10 s just begun, so 30, and logo 7 its one turn of 20.
    const struct
    {
        int index;
        int count;
        qint64 seconds;
        qint64 shown;
    } cases[] = {
        {0, 5, 95, 95},
        {4, 5, 95, 95},
        {0, 8, 50, 30},
        {5, 8, 50, 30},
        {6, 8, 50, 20},
        {7, 8, 50, 20},
        {0, 8, 0, 0},
        {7, 8, 15, 0},
        {7, 8, 35, 15},
        // Three pages, cycle 60 s: two full cycles, then 45 s into the third.
        {0, 13, 165, 60},
        {6, 13, 165, 60},
        {12, 13, 165, 45},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LogoPages::logoExposureSeconds(c.index, c.count, c.seconds), c.shown)
            << "logo " << c.index << " of " << c.count << " during " << c.seconds << " s";
    }
}
