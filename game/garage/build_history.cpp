/*
 * Keeps the garage's steps in one list, with done_ marking the border between those to undo and
 * those to redo. A step comes from comparing two captured states, either around a block in hand
 * (Begin, then End) or from a state the caller read earlier. Undo and Redo apply the step beside
 * the border and move it when that succeeds, so a refused step can be tried again.
 */
#include "game/garage/build_history.h"

#include "engine/prefs/player_prefs.h"
#include "game/core/claim_marks.h"
#include "game/core/pref_keys.h"

namespace game {

void BuildHistory::Begin() {
    DropIfSlotChanged();
    pending_ = GarageState::Capture(context_);
}

void BuildHistory::End() {
    if (!pending_) return;
    // pending_ is emptied before recording, so Push does not take this step for one made during
    // the hold, and a second End does nothing.
    GarageState before = std::move(*pending_);
    pending_.reset();
    RecordSince(before);
}

void BuildHistory::RecordSince(const GarageState& before) {
    if (auto step = GarageChange::Between(before, GarageState::Capture(context_))) Push(std::move(*step));
}

void BuildHistory::Push(GarageChange step) {
    DropIfSlotChanged();
    // A step made while a block is in hand (a sale) is its own: the block's step must not
    // count it again.
    if (pending_) {
        // If the hold began at 1000 and a sale adds 50, the starting state becomes 1050, and End
        // then finds no money difference from that sale.
        pending_->money += step.money;
        for (const auto& [key, delta] : step.counts) pending_->counts[key] += delta;
    }
    // A new step discards the redo tail: with 5 steps and 3 done, two are erased and the list ends
    // with 4.
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
    steps_.push_back(std::move(step));
    if (steps_.size() > kMaxSteps) steps_.pop_front();
    done_ = steps_.size();
}

ChangeResult BuildHistory::Undo() {
    DropIfSlotChanged();
    if (done_ == 0) return ChangeResult::Refused;
    const ChangeResult result = steps_[done_ - 1].Apply(context_, false);
    if (result == ChangeResult::Done) --done_;
    return result;
}

ChangeResult BuildHistory::Redo() {
    DropIfSlotChanged();
    if (done_ >= steps_.size()) return ChangeResult::Refused;
    const ChangeResult result = steps_[done_].Apply(context_, true);
    if (result == ChangeResult::Done) ++done_;
    return result;
}

bool BuildHistory::CanUndo() {
    DropIfSlotChanged();
    return done_ > 0;
}

bool BuildHistory::CanRedo() {
    DropIfSlotChanged();
    return done_ < steps_.size();
}

void BuildHistory::Clear() {
    steps_.clear();
    done_ = 0;
    pending_.reset();
}

void BuildHistory::DropIfSlotChanged() {
    const int slot = engine::PlayerPrefs::GetInt(keys::changePlace);
    const uint64_t claims = claim_marks::Count();
    if (slot == slot_ && claims == claims_) return;
    steps_.clear();
    done_ = 0;
    slot_ = slot;
    claims_ = claims;
}

}  // namespace game
