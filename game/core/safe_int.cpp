/*
 * Draws a new salt whenever a plain int is stored, so storing the same number again usually
 * changes the pair.
 */
#include "game/core/safe_int.h"

#include "game/core/safe_salt.h"

namespace game {

SafeInt::SafeInt(int32_t plain) : salt(SafeSalt::Next()) {
    value = plain ^ salt;
}

SafeInt& SafeInt::operator=(int32_t plain) {
    salt = SafeSalt::Next();
    value = plain ^ salt;
    return *this;
}

std::string SafeInt::ToString() const {
    return std::to_string(static_cast<int32_t>(*this));
}

int32_t SafeInt::GetHashCode() const {
    const auto v = static_cast<uint32_t>(value);
    const auto s = static_cast<uint32_t>(salt);
    // Without the half swap this would return the plain number.
    return static_cast<int32_t>(v ^ ((s << 16) | (s >> 16)));
}

}  // namespace game
