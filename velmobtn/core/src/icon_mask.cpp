#include "velmobtn/icon_mask.hpp"

#include <algorithm>
#include <optional>

namespace velmobtn {

std::vector<PixelRect> regionFromMask(const PixelGrid& box, OleColour maskColour) {
    std::vector<PixelRect> runs;
    for (std::int32_t y = 0; y < box.height; ++y) {
        std::optional<std::int32_t> runStart;
        for (std::int32_t x = 0; x < box.width; ++x) {
            const bool masked = box.at(x, y) == maskColour;
            if (masked && runStart) {
                runs.push_back({*runStart, y, x, y + 1});
                runStart.reset();
            } else if (!masked && !runStart) {
                runStart = x;
            }
        }
        if (runStart) {
            runs.push_back({*runStart, y, box.width, y + 1});
        }
    }
    return runs;
}

void grayIcon(PixelGrid& box) {
    std::ranges::transform(box.pixels, box.pixels.begin(), grayOf);
}

} // namespace velmobtn
