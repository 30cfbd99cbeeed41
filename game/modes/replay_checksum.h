#pragma once
// The 64-bit FNV-1a hash that seals a replay and names the block catalogue, in 16 hex digits.
#include <cstdint>
#include <string>
#include <string_view>

namespace game::replay_checksum {

inline constexpr uint64_t kSeed = 0xcbf29ce484222325ull;

inline uint64_t Fnv1a(std::string_view text, uint64_t h = kSeed) {
    for (unsigned char c : text) h = (h ^ c) * 0x100000001b3ull;
    return h;
}

inline std::string Hex(uint64_t v) {
    static const char* digits = "0123456789abcdef";
    std::string s(16, '0');
    for (int i = 15; i >= 0; --i, v >>= 4) s[static_cast<size_t>(i)] = digits[v & 15];
    return s;
}

}  // namespace game::replay_checksum
