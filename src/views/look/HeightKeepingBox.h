#pragma once

#include "views/look/HeightsByWidth.h"

#include <QBoxLayout>

// A box layout that keeps its heights for the last few widths asked, until it is invalidated. QBoxLayout keeps
// one width only, and a widget's size hint asks its layout's height at the width the layout would like, between
// two questions at the width it has: nested ten deep, each level then works its height out anew.
template <typename Box> class HeightKeepingBox final : public Box
{
public:
    using Box::Box;

    int heightForWidth(int width) const override
    {
        return kept(m_heights, width, [this](int w) { return Box::heightForWidth(w); });
    }
    int minimumHeightForWidth(int width) const override
    {
        return kept(m_minimumHeights, width, [this](int w) { return Box::minimumHeightForWidth(w); });
    }
    void invalidate() override
    {
        m_heights.clear();
        m_minimumHeights.clear();
        Box::invalidate();
    }

private:
    template <typename Measure> static int kept(HeightsByWidth& heights, int width, const Measure& measure)
    {
        if (const std::optional<int> height = heights.find(width)) {
            return *height;
        }
        const int height = measure(width);
        heights.keep(width, height);
        return height;
    }

    mutable HeightsByWidth m_heights;
    mutable HeightsByWidth m_minimumHeights;
};

using KeptVBoxLayout = HeightKeepingBox<QVBoxLayout>;
using KeptHBoxLayout = HeightKeepingBox<QHBoxLayout>;
