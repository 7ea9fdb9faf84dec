// Qt's -geometry and -qwindowgeometry, as X writes them: WIDTHxHEIGHT+X+Y, each half optional.
#pragma once

#include <optional>

// The size is the client area's; the place is the frame's, from the screen's right or bottom
// edge where its sign is a minus.
struct GeometryRequest {
    std::optional<int> width;
    std::optional<int> height;
    std::optional<int> x;
    std::optional<int> y;
    bool fromRight = false;
    bool fromBottom = false;
};
