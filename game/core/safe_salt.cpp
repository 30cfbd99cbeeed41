/*
 * Each thread draws from its own generator, seeded once from std::random_device.
 */
#include "game/core/safe_salt.h"

#include <random>

#include "engine/core/random.h"

namespace game {

int32_t SafeSalt::Next() {
    thread_local engine::RandomGenerator generator(std::random_device{}());
    return generator.Range(-kRange, kRange + 1);
}

}  // namespace game
