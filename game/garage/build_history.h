#pragma once
// Undo and redo of the garage: every confirmed placement, turn and deletion, every purchase,
// sale and pasted blueprint is one step. A step holds the vehicle before and after and what
// it moved in the store, so going back gives back exactly what it took and takes back
// exactly what it gave: no loop of steps and undos makes money or blocks. The history lives
// as long as the garage and belongs to one garage slot.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "game/garage/garage_change.h"

namespace game {

class GarageContext;

class BuildHistory {
public:
    static constexpr size_t kMaxSteps = 100;  // the oldest steps go first

    explicit BuildHistory(GarageContext& context) : context_(context) {}

    // The block in hand: the state before it was taken, and the step once it is released.
    void Begin();
    void End();
    // A whole step from a state read before it (a purchase, a sale, a blueprint).
    void RecordSince(const GarageState& before);
    void Push(GarageChange step);

    ChangeResult Undo();
    ChangeResult Redo();
    bool CanUndo();
    bool CanRedo();
    size_t size() const { return steps_.size(); }
    void Clear();

private:
    // A history of another slot (chosen meanwhile) is dropped, and so is one made before a
    // daily task was claimed: undoing the steps that fed it would pay its reward for nothing.
    void DropIfSlotChanged();

    GarageContext& context_;
    std::deque<GarageChange> steps_;
    size_t done_ = 0;  // steps_[0 .. done_) are done, the rest undone
    std::optional<GarageState> pending_;
    int slot_ = -1;
    uint64_t claims_ = 0;
};

}  // namespace game
