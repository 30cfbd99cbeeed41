/*
 * Holds a float as its bit pattern XOR a salt, beside that salt, and draws a new salt whenever a
 * plain float is stored.
 */
#include "game/core/safe_float.h"

#include <bit>
#include <cmath>

#include "engine/platform/culture.h"
#include "game/core/safe_salt.h"

namespace game {

SafeFloat::SafeFloat(float plain) : salt(SafeSalt::Next()) {
    // Set in the body because value is declared before salt and would be initialised first.
    value = std::bit_cast<int32_t>(plain) ^ salt;
}

SafeFloat& SafeFloat::operator=(float plain) {
    salt = SafeSalt::Next();
    value = std::bit_cast<int32_t>(plain) ^ salt;
    return *this;
}

SafeFloat::operator float() const {
    return std::bit_cast<float>(value ^ salt);
}

std::string SafeFloat::ToString() const {
    return engine::Culture::Current().Format(static_cast<float>(*this));
}

bool SafeFloat::Equals(float plain) const {
    const float mine = *this;
    return plain == mine || (std::isnan(plain) && std::isnan(mine));
}

int32_t SafeFloat::GetHashCode() const {
    const auto v = static_cast<uint32_t>(value);
    const auto s = static_cast<uint32_t>(salt);
    // The salt's halves are swapped because v ^ s alone would be the plain bit pattern.
    return static_cast<int32_t>(v ^ ((s << 16) | (s >> 16)));
}

}  // namespace game
