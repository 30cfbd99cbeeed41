/*
 * Keeps one atomic counter for the whole process, starting at zero.
 */
#include "game/core/claim_marks.h"

#include <atomic>

namespace game::claim_marks {

namespace {
std::atomic<uint64_t> claims{0};
}

void Note() {
    ++claims;
}

uint64_t Count() {
    return claims;
}

}  // namespace game::claim_marks
