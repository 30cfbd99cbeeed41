#pragma once
// An integer kept only in masked form in memory (value XOR a fresh random salt), so a memory
// scanner never finds the plain number. Converts to and from int and compares by plain value.
#include <cstdint>
#include <string>
#include <type_traits>

namespace game {

class SafeInt {
public:
    SafeInt() = default;     // zero-initialised pair: reads 0
    SafeInt(int32_t plain);  // NOLINT(google-explicit-constructor): used like a plain int
    SafeInt& operator=(int32_t plain);
    operator int32_t() const { return value ^ salt; }  // NOLINT(google-explicit-constructor)

    SafeInt& operator+=(int32_t amount) { return *this = static_cast<int32_t>(*this) + amount; }
    SafeInt& operator-=(int32_t amount) { return *this = static_cast<int32_t>(*this) - amount; }

    std::string ToString() const;
    // True only for a plain int equal to the plain value.
    bool Equals(int32_t plain) const { return plain == static_cast<int32_t>(*this); }
    template <class T>
    requires(!std::is_same_v<T, int32_t>) bool Equals(const T&) const { return false; }
    // Hash of the stored pair: equal values with different salts may hash differently.
    int32_t GetHashCode() const;

    int32_t StoredValue() const { return value; }
    int32_t StoredSalt() const { return salt; }

private:
    int32_t value = 0;  // plain XOR salt
    int32_t salt = 0;
};

}  // namespace game
