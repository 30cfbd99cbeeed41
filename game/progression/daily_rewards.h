#pragma once
// The daily tasks panel: three task slots drawn anew 12 hours after the last draw (on the
// platform's UTC clock), the box reward for three rewarded slots and the menu badge.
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

class DailyTask;

class DailyRewards : public engine::Component {
public:
    using ObjectRef = engine::Weak<engine::GameObject>;
    using TextRef = engine::Weak<engine::ui::Text>;

    // References set by the scene layout.
    std::array<engine::Weak<DailyTask>, daily_task_rules::kSlots> TaskDay;
    ObjectRef PanelDailyTasks, IconReward, ButtonGetRevard;
    engine::Weak<engine::ui::Image> RewardStatusFill;
    TextRef TextStatusReward, TextCurTaskValue;

    // Opens and refreshes the panel, drawing anew once the period has passed.
    void OpenDailyTasks();
    void CloseDailyTasks();
    // The box reward button: one loot box for three rewarded slots, once per draw.
    void GetReward();

    int RewardedSlots() const;
    // Seconds since the last draw on the UTC clock; 0 before the first.
    static int64_t Elapsed();

    std::string TypeName() const override { return "DailyRevards"; }

protected:
    void Start() override;

private:
    void SetDailyTask();
    // Shows the panel, draws anew once the period has passed and refreshes the slots.
    void ShowAndRefresh();
    // New kinds for the three slots, all new, the box count back to 0, "curDate" now: one commit.
    static void DrawTasks(bool resetBoxCount);
    void PlayClick() const;
    void ShowBadge();
};

}  // namespace game
