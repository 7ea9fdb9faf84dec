// A small fixed-size unsigned integer for the reference's exact inside test, built from 32-bit
// limbs so that it shares nothing with the rasterizer's own wide arithmetic.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

class BigUnsigned {
public:
    explicit BigUnsigned(std::uint64_t v) {
        limbs_[0] = static_cast<std::uint32_t>(v);
        limbs_[1] = static_cast<std::uint32_t>(v >> 32U);
        Trim(2);
    }

    friend BigUnsigned operator+(const BigUnsigned& a, const BigUnsigned& b) {
        BigUnsigned sum(0);
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < kLimbs; ++i) {
            carry += std::uint64_t{a.limbs_[i]} + b.limbs_[i];
            sum.limbs_[i] = static_cast<std::uint32_t>(carry);
            carry >>= 32U;
        }
        if (carry != 0) {
            throw std::overflow_error("BigUnsigned sum overflows");
        }
        sum.Trim(kLimbs);
        return sum;
    }

    friend BigUnsigned operator*(const BigUnsigned& a, const BigUnsigned& b) {
        if (a.used_ + b.used_ > kLimbs) {
            throw std::overflow_error("BigUnsigned product overflows");
        }
        BigUnsigned product(0);
        for (std::size_t i = 0; i < a.used_; ++i) {
            std::uint64_t carry = 0;
            for (std::size_t j = 0; j < b.used_; ++j) {
                // term + limb + carry stays below 2^64: (2^32 - 1)^2 + 2(2^32 - 1) = 2^64 - 1.
                const std::uint64_t cell =
                    std::uint64_t{a.limbs_[i]} * b.limbs_[j] + product.limbs_[i + j] + carry;
                product.limbs_[i + j] = static_cast<std::uint32_t>(cell);
                carry = cell >> 32U;
            }
            product.limbs_[i + b.used_] = static_cast<std::uint32_t>(carry);
        }
        product.Trim(a.used_ + b.used_);
        return product;
    }

    friend std::strong_ordering operator<=>(const BigUnsigned& a, const BigUnsigned& b) {
        for (std::size_t i = kLimbs; i-- > 0;) {
            if (a.limbs_[i] != b.limbs_[i]) {
                return a.limbs_[i] <=> b.limbs_[i];
            }
        }
        return std::strong_ordering::equal;
    }
    friend bool operator==(const BigUnsigned& a, const BigUnsigned& b) {
        return a.limbs_ == b.limbs_;
    }

private:
    // Counts the limbs in use, looking no higher than limit.
    void Trim(std::size_t limit) {
        used_ = limit;
        while (used_ > 0 && limbs_[used_ - 1] == 0) {
            --used_;
        }
    }

    // 384 bits: the inside test's terms reach about 2^258 at the coordinate limit.
    static constexpr std::size_t kLimbs = 12;
    std::array<std::uint32_t, kLimbs> limbs_{};
    std::size_t used_ = 0;
};
