#pragma once
// A float kept only in masked form in memory: its 32-bit pattern XOR a fresh random salt.
// Converts to and from float and compares by plain value.
#include <cstdint>
#include <string>
#include <type_traits>

namespace game {

class SafeFloat {
public:
    SafeFloat() = default;   // zero-initialised pair: reads 0.0
    SafeFloat(float plain);  // NOLINT(google-explicit-constructor): used like a plain float
    SafeFloat& operator=(float plain);
    operator float() const;  // NOLINT(google-explicit-constructor)

    SafeFloat& operator+=(float amount) { return *this = static_cast<float>(*this) + amount; }
    SafeFloat& operator-=(float amount) { return *this = static_cast<float>(*this) - amount; }

    // The plain value in the device's default number format ("0,5" on a Russian device).
    std::string ToString() const;
    // True only for a plain float equal to the plain value (NaN equals NaN here).
    bool Equals(float plain) const;
    template <class T>
    requires(!std::is_same_v<T, float>) bool Equals(const T&) const { return false; }
    int32_t GetHashCode() const;

    int32_t StoredValue() const { return value; }
    int32_t StoredSalt() const { return salt; }

private:
    int32_t value = 0;  // bit pattern of the plain float XOR salt
    int32_t salt = 0;
};

}  // namespace game
