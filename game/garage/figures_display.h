#pragma once
// The figures panel (mass against carrying capacity, armour, speed, attack, energy) and the
// block count against the block capacity; also what the mode launcher checks: overload,
// strength and the entry count.
#include <cstdint>

#include "game/core/safe_int.h"

namespace game {

class GarageContext;

class FiguresDisplay {
public:
    static constexpr int kStartCapacity = 10;
    static constexpr float kMassWarning = 50;  // room left at which the mass turns yellow

    explicit FiguresDisplay(GarageContext& context) : context_(context) {}

    void Reset();
    // Every frame: when the entry count changed, show it and the figures again.
    void Count();
    void Show();
    // The next Count() shows everything again even if nothing changed.
    void RecountNextFrame() { currentBlockNumber_ = -1; }

    int currentBlockNumber() const { return currentBlockNumber_; }
    int maxBlockNumber() const { return maxBlockNumber_; }
    bool overloaded() const { return advantage_ == 1; }
    int advantage() const { return advantage_; }
    int32_t vehicleStrength() const { return vehicleStrength_; }

private:
    GarageContext& context_;
    SafeInt maxBlockNumber_;
    SafeInt currentBlockNumber_;
    SafeInt advantage_;
    int32_t vehicleStrength_ = 0;
};

}  // namespace game
