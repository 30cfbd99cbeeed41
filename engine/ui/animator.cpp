/*
 * Runs a state machine over named, timed states. Start enters the default state, Update feeds the
 * frame time to Advance, and Advance moves the clock and then tries the transitions; setting a
 * trigger or a bool tries them at once, while floats and integers are only stored. Every state
 * change goes through Enter, which sets the current name, the clock and the history together. A
 * state must be added before Play or a transition can reach it.
 */
#include "engine/ui/animator.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine::ui {
namespace {
constexpr size_t kHistory = 64;
}

void Animator::AddState(std::string name, float length, bool loop) {
    if (name.empty()) return;
    // A length of 0 means no duration: the state reports normalized time 1 at once, so unless it
    // loops, an end transition can leave it immediately. Adding a name again replaces its entry.
    states_[std::move(name)] = {std::isfinite(length) && length > 0 ? length : 0.0f, loop};
}

void Animator::AddTransition(AnimatorTransition t) {
    transitions_.push_back(std::move(t));
}

void Animator::SetDefaultState(std::string name) {
    default_ = std::move(name);
}

bool Animator::HasState(std::string_view name) const {
    return states_.find(name) != states_.end();
}

void Animator::Start() {
    // A state already entered through Play is kept rather than replaced by the default.
    if (current_.empty() && !default_.empty() && HasState(default_)) Enter(default_, 0);
}

void Animator::Play(std::string_view name, int, float normalizedTime) {
    if (!HasState(name)) {
        Log::Warning("Animator: no state \"" + std::string(name) + "\" (" + this->name() + ")");
        return;
    }
    Enter(std::string(name), std::isfinite(normalizedTime) ? normalizedTime : 0.0f);
}

void Animator::Enter(const std::string& name, float normalizedTime) {
    current_ = name;
    // Callers check HasState first, since at() throws for an unknown name. Normalized time then
    // becomes seconds: 0.5 of a 2-second state starts the clock at 1.
    const State& s = states_.at(name);
    time_ = normalizedTime * s.length;
    history_.push_back(name);
    if (history_.size() > kHistory) history_.erase(history_.begin());
}

void Animator::SetTrigger(std::string_view name) {
    // The trigger stays set until a transition uses it or ResetTrigger clears it, so one set early
    // can still fire from a later state.
    triggers_[std::string(name)] = true;
    ApplyTransitions();
}
void Animator::ResetTrigger(std::string_view name) {
    triggers_[std::string(name)] = false;
}

void Animator::SetBool(std::string_view name, bool value) {
    bools_[std::string(name)] = value;
    ApplyTransitions();
}
bool Animator::GetBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}
void Animator::SetFloat(std::string_view name, float value) {
    floats_[std::string(name)] = value;
}
float Animator::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}
void Animator::SetInteger(std::string_view name, int value) {
    ints_[std::string(name)] = value;
}
int Animator::GetInteger(std::string_view name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    AnimatorStateInfo info;
    auto it = states_.find(current_);
    if (it == states_.end()) return info;
    info.name = current_;
    info.length = it->second.length;
    info.loop = it->second.loop;
    // A loop's clock is not wrapped, so 5 seconds into a 2-second loop reads 2.5.
    info.normalizedTime = info.length > 0 ? time_ / info.length : 1.0f;
    return info;
}

void Animator::ApplyTransitions() {
    // A few hops at most per call, so a cycle of end transitions cannot spin forever.
    for (int hop = 0; hop < 8; ++hop) {
        const AnimatorTransition* taken = nullptr;
        // The first match in the order of adding wins. Each transition tests one condition only,
        // trigger before bool before end, so a bool named beside a trigger is ignored.
        for (const auto& t : transitions_) {
            if (!t.from.empty() && t.from != current_) continue;
            // Without this, an any-state transition whose bool stays true would re-enter its own
            // target on every hop and keep resetting the clock. A transition that names the state
            // as its source may still return to it.
            if (!t.to.empty() && t.to == current_ && t.from.empty()) continue;  // any-state into itself
            if (!HasState(t.to)) continue;
            bool ok = false;
            if (!t.trigger.empty()) {
                auto it = triggers_.find(t.trigger);
                ok = it != triggers_.end() && it->second;
            } else if (!t.boolName.empty()) {
                ok = GetBool(t.boolName) == t.boolValue;
            } else if (t.onEnd) {
                auto info = GetCurrentAnimatorStateInfo();
                // Advance holds a finished one-time state at its length, so the ratio stops at 1
                // and the test keeps passing until a transition is taken.
                ok = !current_.empty() && !info.loop && info.normalizedTime >= 1.0f;
            }
            if (ok) {
                taken = &t;
                break;
            }
        }
        if (!taken) return;
        if (!taken->trigger.empty()) triggers_[taken->trigger] = false;  // a trigger is used once
        std::string to = taken->to;
        Enter(to, 0);
    }
}

void Animator::Advance(float dt) {
    if (current_.empty() || !std::isfinite(dt)) return;
    const State& s = states_.at(current_);
    time_ += dt * speed;
    if (!s.loop && time_ > s.length) time_ = s.length;  // a one-time state holds its last frame
    ApplyTransitions();
}

void Animator::Update() {
    Advance(Time::deltaTime);
}

void Animator::Inspect(Inspector& out) const {
    out.Field("state", current_);
    out.Field("normalizedTime", GetCurrentAnimatorStateInfo().normalizedTime);
}

}  // namespace engine::ui
