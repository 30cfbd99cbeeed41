#pragma once
// The battle's list of vehicles as a vehicle sees it: where it registers once it stands, and
// where it looks for the targets of its weapons and its driver. The battle's registry
// implements it; outside a battle there is none.
#include <vector>

#include "engine/core/game_object.h"

namespace game {

class TargetRegistry {
public:
    virtual ~TargetRegistry() = default;

    // Every registered vehicle root in order of registration; callers may drop missing ones.
    virtual std::vector<engine::Weak<engine::GameObject>>& Targets() = 0;
    virtual void Register(engine::GameObject& root) = 0;

    // The scene's registry, or null.
    static TargetRegistry* Current() { return current_; }
    static void SetCurrent(TargetRegistry* registry) { current_ = registry; }
    static void Forget(const TargetRegistry* registry) {
        if (current_ == registry) current_ = nullptr;
    }

private:
    static inline TargetRegistry* current_ = nullptr;
};

}  // namespace game
