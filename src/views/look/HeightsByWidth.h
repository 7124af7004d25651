#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

// The heights last worked out for a few widths. Nested layouts ask the same few widths again and again: the
// width they lay out at, and the width each level would like.
class HeightsByWidth final
{
public:
    std::optional<int> find(int width) const
    {
        const auto kept =
            std::find_if(m_heights.begin(), m_heights.end(), [width](const Height& h) { return h.width == width; });
        return kept != m_heights.end() ? std::optional<int>(kept->height) : std::nullopt;
    }

    void keep(int width, int height)
    {
        m_heights[m_next] = {width, height};
        m_next = (m_next + 1) % m_heights.size();
    }

    void clear() { m_heights.fill(Height()); }

private:
    struct Height
    {
        int width = -1;
        int height = 0;
    };
    std::array<Height, 4> m_heights;
    std::size_t m_next = 0;
};
