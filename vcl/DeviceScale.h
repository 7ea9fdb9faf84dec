// The ratio of device pixels to client pixels, held as an exact fraction, and how coordinates,
// pens and changed areas cross it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

class DeviceScale {
public:
    // Ratios are kept within these, so that every product below fits 64 bits: a 32-bit
    // coordinate times a numerator of at most 2^16 stays under 2^48.
    static constexpr std::int64_t kMaxDenominator = 1024;
    static constexpr std::int64_t kMaxRatio = 64;

    // A scale of 1.
    constexpr DeviceScale() = default;

    // The fraction nearest to a window system's device pixel ratio among those with a
    // denominator up to kMaxDenominator; exact for the ratios desktops use (1.25 = 5/4, a
    // Wayland n/120). A ratio that is not a number, or lies outside
    // 1/kMaxDenominator..kMaxRatio, is pulled onto that range first.
    [[nodiscard]] static DeviceScale FromRatio(double ratio) {
        constexpr double kLowest = 1.0 / static_cast<double>(kMaxDenominator);
        if (!(ratio >= kLowest)) { // NaN lands here too
            return {1, kMaxDenominator};
        }
        double x = std::min(ratio, static_cast<double>(kMaxRatio));
        // The continued fraction's convergents h/k, until the next would need a larger k.
        std::int64_t h0 = 0;
        std::int64_t h1 = 1;
        std::int64_t k0 = 1;
        std::int64_t k1 = 0;
        for (int term = 0; term < 64; ++term) {
            // x is positive and stays below 2^30 (the remainder it inverts is at least 2^-30),
            // so the conversion is in range and truncates to the whole part.
            const auto a = static_cast<std::int64_t>(x);
            const auto whole = static_cast<double>(a);
            const std::int64_t h2 = a * h1 + h0;
            const std::int64_t k2 = a * k1 + k0;
            if (k2 > kMaxDenominator) {
                break;
            }
            h0 = h1;
            h1 = h2;
            k0 = k1;
            k1 = k2;
            const double rest = x - whole;
            if (rest < 0x1p-30) {
                break;
            }
            x = 1.0 / rest;
        }
        return {std::clamp<std::int64_t>(h1, 1, kMaxRatio * k1), k1};
    }

    [[nodiscard]] constexpr bool IsWhole() const { return denominator_ == 1; }
    [[nodiscard]] double Ratio() const {
        return static_cast<double>(numerator_) / static_cast<double>(denominator_);
    }

    // The device edge of client edge c: client pixel c covers the device pixels whose centres
    // lie in [c·s, (c + 1)·s), so its left edge is the first device pixel whose centre is at or
    // right of c·s: ceil(c·s - 1/2). At a whole scale that is c·s.
    [[nodiscard]] constexpr std::int64_t ToDevice(std::int64_t c) const {
        // The whole scales, the usual ones, need no division.
        if (denominator_ == 1) {
            return c * numerator_;
        }
        return CeilDivide(2 * c * numerator_ - denominator_, 2 * denominator_);
    }

    // The client pixel holding the centre of device pixel d.
    [[nodiscard]] constexpr std::int64_t ClientOf(std::int64_t d) const {
        return FloorDivide((2 * d + 1) * denominator_, 2 * numerator_);
    }

    // A pen width client pixels wide (less than 1 counts as 1) in device pixels: the nearest
    // whole number to width·s, a half rounding up, at least 1 and at most INT_MAX.
    [[nodiscard]] constexpr int PenWidth(int width) const {
        const std::int64_t client = std::max(width, 1);
        const std::int64_t device =
            denominator_ == 1
                ? client * numerator_
                : FloorDivide(2 * client * numerator_ + denominator_, 2 * denominator_);
        return static_cast<int>(
            std::clamp<std::int64_t>(device, 1, std::numeric_limits<int>::max()));
    }

    friend constexpr bool operator==(const DeviceScale&, const DeviceScale&) = default;

private:
    constexpr DeviceScale(std::int64_t numerator, std::int64_t denominator)
        : numerator_(numerator), denominator_(denominator) {}

    // Floor and ceiling of p / q for q > 0 and either sign of p.
    [[nodiscard]] static constexpr std::int64_t FloorDivide(std::int64_t p, std::int64_t q) {
        return p / q - (p % q < 0 ? 1 : 0);
    }
    [[nodiscard]] static constexpr std::int64_t CeilDivide(std::int64_t p, std::int64_t q) {
        return -FloorDivide(-p, q);
    }

    std::int64_t numerator_ = 1;
    std::int64_t denominator_ = 1;
};
