// Qt's -geometry and -qwindowgeometry: the names they go by, the grammar of their value, and
// their removal from the arguments Qt reads.
#pragma once

#include "../session/GeometryRequest.h"

#include <QString>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

// The option's two names, each taken with one dash or two.
constexpr std::array<std::string_view, 2> kGeometryOptions{"geometry", "qwindowgeometry"};

// X's geometry, [=][WIDTHxHEIGHT][{+-}X{+-}Y], with at most eight digits in each number; nothing
// when the text is not one, or gives a side of 0. Sides and offsets are capped at the largest
// side a widget can have.
[[nodiscard]] std::optional<GeometryRequest> ParseGeometry(const QString& text);

// Takes -geometry and -qwindowgeometry out of argv, with their values: the main form places
// itself by them, and Qt, which would move the first window shown by them too, must not.
void RemoveGeometryOptions(std::vector<char*>& argv);
