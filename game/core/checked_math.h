#pragma once
// Whole-number sums and conversions that cannot overflow. Values from files and from the
// network may be anything, and a wrapped sum or a float cast beyond int's range is undefined
// behaviour that shows as a negative figure.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace game {

// a + b, or nothing when the sum leaves the int32 range.
inline std::optional<int32_t> CheckedAdd(int32_t a, int32_t b) {
    int32_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return std::nullopt;
    return sum;
}

// a + b held at the nearest end of the int32 range.
inline int32_t SaturatingAdd(int32_t a, int32_t b) {
    if (auto sum = CheckedAdd(a, b)) return *sum;
    return b > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}

// a - b held at the nearest end of the int32 range.
inline int32_t SaturatingSubtract(int32_t a, int32_t b) {
    int32_t difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}

// Truncated toward zero; beyond the int32 range the nearest end; NaN gives 0.
inline int32_t TruncateToInt32(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kLowest = std::numeric_limits<int32_t>::min();
    constexpr double kHighest = std::numeric_limits<int32_t>::max();
    if (value <= kLowest) return std::numeric_limits<int32_t>::min();
    if (value >= kHighest) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

// A wide sum held at the nearest end of the int32 range.
inline int32_t ClampToInt32(int64_t value) {
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

}  // namespace game
