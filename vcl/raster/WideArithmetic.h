// Exact integer arithmetic beyond 64 bits for the rasterizers' far-from-origin cases.
#pragma once

#include <cstdint>

namespace raster {

__extension__ using UInt128 = unsigned __int128;

// An unsigned 256-bit value, enough for the product of two 128-bit values.
struct UInt256 {
    UInt128 high = 0;
    UInt128 low = 0;

    friend constexpr bool operator==(const UInt256&, const UInt256&) = default;
};

[[nodiscard]] constexpr bool operator<=(const UInt256& a, const UInt256& b) {
    return a.high < b.high || (a.high == b.high && a.low <= b.low);
}

// The full product of two 128-bit values, by 64-bit halves.
[[nodiscard]] constexpr UInt256 Multiply(UInt128 a, UInt128 b) {
    constexpr UInt128 kLowMask = ~std::uint64_t{0};
    const UInt128 a0 = a & kLowMask;
    const UInt128 a1 = a >> 64U;
    const UInt128 b0 = b & kLowMask;
    const UInt128 b1 = b >> 64U;

    const UInt128 p00 = a0 * b0;
    const UInt128 p01 = a0 * b1;
    const UInt128 p10 = a1 * b0;
    const UInt128 p11 = a1 * b1;

    // The middle column collects three terms of at most 64 bits each below 2^64; its carry
    // moves into the high half.
    const UInt128 middle = (p00 >> 64U) + (p01 & kLowMask) + (p10 & kLowMask);
    UInt256 product;
    product.low = (middle << 64U) | (p00 & kLowMask);
    product.high = p11 + (p01 >> 64U) + (p10 >> 64U) + (middle >> 64U);
    return product;
}

// p / q, in 64 bits where both fit: a 128-bit division is a call into the compiler's library
// and several times slower, and the coordinates on a screen always fit.
[[nodiscard]] constexpr UInt128 Divide(UInt128 p, UInt128 q) {
    if ((p >> 64U) == 0 && (q >> 64U) == 0) {
        return static_cast<std::uint64_t>(p) / static_cast<std::uint64_t>(q);
    }
    return p / q;
}

// The ceiling of p / q for p >= 0 and q > 0.
[[nodiscard]] constexpr UInt128 CeilDivide(UInt128 p, UInt128 q) {
    const UInt128 quotient = Divide(p, q);
    return quotient + (quotient * q != p ? 1U : 0U);
}

} // namespace raster
