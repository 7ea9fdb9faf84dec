// Shortening a message for display while the whole of it stays available to copy.
#pragma once

#include "String.h"

#include <cstddef>
#include <string_view>

// The ellipsis that stands for what a shortened text leaves out.
inline constexpr std::string_view kEllipsis = "\u2026";

// A text of at most keep characters (code points of its UTF-8) comes back whole. A longer one
// keeps its first keep / 2 characters and its last keep - keep / 2, with kEllipsis between, so
// that both ends of a quoted value stay readable. A character is never cut apart; bytes that
// are not valid UTF-8 count one each.
[[nodiscard]] String ElideMiddle(std::string_view text, std::size_t keep);
