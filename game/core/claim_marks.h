#pragma once
// Counts the prizes paid for the player's own progress (a daily task's reward) in this run.
// The garage's undo history never goes back past one: the steps that fed a claimed task stay.
#include <cstdint>

namespace game::claim_marks {

void Note();
uint64_t Count();

}  // namespace game::claim_marks
