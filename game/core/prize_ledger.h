#pragma once
// Prizes (loot, gifts, task rewards) and the state that marks them taken land in one store
// commit: a kill at any moment leaves a prize either taken and credited, or neither.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game {

// An amount added to one protected value: "plmSelf", "spaceBlockSelf", "lb" or a block name.
struct Prize {
    std::string key;
    int32_t amount = 0;
};

namespace prize_ledger {

// Adds every prize and runs `marks` (the writes that record the prize as taken) in one
// commit. False, with nothing written, when a sum would leave the int range, a mark fails or
// the store cannot commit. A menu that caches the balance reads it again afterwards.
bool Credit(const std::vector<Prize>& prizes, const std::function<bool()>& marks);

}  // namespace prize_ledger

}  // namespace game
