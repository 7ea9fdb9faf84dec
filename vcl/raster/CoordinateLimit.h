// The range of device coordinates that the rasterizers treat exactly.
#pragma once

#include <algorithm>
#include <cstdint>

namespace raster {

// Within ±2^60 every difference, doubled offset and product the rasterizers form fits their
// 64-, 128- and 256-bit arithmetic; the canvas never passes more than ±2^37, a 32-bit
// coordinate at the largest device scale.
inline constexpr std::int64_t kCoordinateLimit = std::int64_t{1} << 60;

// Coordinates beyond the exact range are pulled back onto it, so no input is undefined.
[[nodiscard]] constexpr std::int64_t ClampCoordinate(std::int64_t v) {
    return std::clamp(v, -kCoordinateLimit, kCoordinateLimit);
}

} // namespace raster
