#pragma once
// Salts for masked values. Drawn from a generator of their own so that masking a value never
// moves the seeded battle random stream.
#include <cstdint>

namespace game {

class SafeSalt {
public:
    static constexpr int32_t kRange = 0x3FFFFFFF;  // salts lie in [-kRange, kRange]
    static int32_t Next();
};

}  // namespace game
