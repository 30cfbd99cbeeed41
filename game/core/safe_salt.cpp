#include "game/core/safe_salt.h"

#include <random>

#include "engine/core/random.h"

int32_t SafeSalt::Next() {
    thread_local engine::RandomGenerator generator(std::random_device{}());
    return generator.Range(-kRange, kRange + 1);
}
