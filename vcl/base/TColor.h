// Colours as the VCL writes them: 0x00BBGGRR, or a system colour resolved by the style.
#pragma once

#include <cstdint>

enum class TColor : std::uint32_t {};

inline constexpr TColor clBlack{0x000000};
inline constexpr TColor clWhite{0xFFFFFF};
// System colours carry the high bit; the low byte names the role.
inline constexpr TColor clWindowText{0x80000008};
inline constexpr TColor clBtnFace{0x8000000F};

// The colour as a 0xFFRRGGBB pixel, with system colours taken from the running style.
std::uint32_t ColorToPixel(TColor color);
