#pragma once
// One daily task slot of the tasks panel: the task kind drawn for it, its progress bar and
// its reward button; a rewarded slot counts down to the next draw.
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/progression/daily_task_rules.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class DailyRewards;

class DailyTask : public engine::Component {
public:
    using ObjectRef = engine::Weak<engine::GameObject>;
    using TextRef = engine::Weak<engine::ui::Text>;

    DailyTaskEnum Task = DailyTaskEnum::Buy3Block;
    std::array<int32_t, daily_task_rules::kKinds> valueTask = daily_task_rules::kTargets;
    std::array<int32_t, daily_task_rules::kKinds> rewardTask = daily_task_rules::kRewards;
    int statusTask = daily_task_rules::kNew;
    int idNum = 0;
    float secondPassedTemp = 0;

    // References set by the scene layout.
    TextRef TextTaskInfo, TextReward, TextRevardValue, TextStatusTask, TextBtnGetReward;
    ObjectRef RewardTask, ButtonGetRevard;
    engine::Weak<engine::ui::Image> TaskStatusFill;  // its parent is the progress bar
    engine::Weak<DailyRewards> panel;

    int GetStatusTask() const { return statusTask; }
    void SetTime(float seconds) { secondPassedTemp = seconds; }

    // Reads the slot's kind and status from the store; a new slot becomes active with its
    // counter at 0.
    void SetTask();
    void UpdateInfo();
    // The slot's reward button: pays once, when the counter has reached the target.
    void GetReward();

    std::string TypeName() const override { return "DailyTask"; }

protected:
    void Update() override;

private:
    void ShowProgressBar(bool shown);
    int kind() const { return static_cast<int>(Task); }
};

}  // namespace game
