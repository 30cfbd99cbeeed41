#pragma once
// Named animation states with a length in seconds. Play() jumps to a state; transitions
// move between states on a trigger, a bool or the end of a state. Headless there are no
// curves: what the game and tests see is the current state, its time and the history.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace engine::ui {

struct AnimatorStateInfo {
    std::string name;
    float length = 0;          // seconds
    float normalizedTime = 0;  // 0 at the start, 1 at the end (beyond 1 for loops)
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::string trigger;   // fires when this trigger is set
    std::string boolName;  // or when this bool has boolValue
    bool boolValue = true;
    bool onEnd = false;  // or when `from` has played to its end
};

class Animator : public Component {
public:
    float speed = 1.0f;

    void AddState(std::string name, float length, bool loop = false);
    void AddTransition(AnimatorTransition t);
    void SetDefaultState(std::string name);  // entered when the animator first starts
    bool HasState(std::string_view name) const;

    // Unknown names log a warning and change nothing. layer is accepted for familiarity.
    void Play(std::string_view name, int layer = -1, float normalizedTime = 0);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    const std::string& currentState() const { return current_; }
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    // Every state entered, oldest first (bounded to the last 64).
    const std::vector<std::string>& history() const { return history_; }

    // Advances by dt × speed and applies transitions (the world calls this every frame).
    void Advance(float dt);
    void Inspect(Inspector& out) const override;

protected:
    void Start() override;
    void Update() override;

private:
    struct State {
        float length = 0;
        bool loop = false;
    };
    void Enter(const std::string& name, float normalizedTime);
    void ApplyTransitions();
    std::map<std::string, State, std::less<>> states_;
    std::vector<AnimatorTransition> transitions_;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, bool, std::less<>> triggers_;
    std::string default_;
    std::string current_;
    float time_ = 0;
    std::vector<std::string> history_;
};

}  // namespace engine::ui
