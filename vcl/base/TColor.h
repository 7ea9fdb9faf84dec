// Colours as the VCL writes them: 0x00BBGGRR, or a system colour resolved by the style.
#pragma once

#include <cstdint>

enum class TColor : std::uint32_t {};

inline constexpr TColor clBlack{0x000000};
inline constexpr TColor clWhite{0xFFFFFF};
// System colours carry the high bit; the low byte names the role.
inline constexpr TColor clWindowText{0x80000008};
inline constexpr TColor clBtnFace{0x8000000F};

// A system colour as a 0xFFRRGGBB pixel, taken from the running style.
std::uint32_t SystemColorToPixel(TColor color);

// The colour as a 0xFFRRGGBB pixel, with system colours taken from the running style. Inline,
// since the canvas converts its pen and brush on every call it draws.
inline std::uint32_t ColorToPixel(TColor color) {
    const auto value = static_cast<std::uint32_t>(color);
    if ((value & 0x80000000U) != 0) {
        return SystemColorToPixel(color);
    }
    // 0x00BBGGRR to 0xFFRRGGBB.
    return 0xFF000000U | ((value & 0xFFU) << 16U) | (value & 0xFF00U) | ((value >> 16U) & 0xFFU);
}
