/*
 * Builds the daily tasks button in the menu column and the panel it opens, with one row for each
 * task slot and a reward box below. DailyRewards sits on the menu object and is handed the widgets
 * it updates, while each row carries its own DailyTask pointing back to it. Presses travel the
 * other way, through callbacks that hold weak references. The panel and the reward buttons start
 * hidden.
 */
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/menu/menu_ui.h"
#include "game/menu/widget_kit.h"
#include "game/progression/daily_rewards.h"
#include "game/progression/daily_task.h"
#include "game/progression/prize_sprites.h"
#include "game/scenes/garage_layout_progression.h"

using namespace engine;

namespace game {

namespace {

constexpr float kRowWidth = 680;
// By touch the rows are lower, so the panel fits over the garage with its grown buttons.
inline float RowHeight() {
    // The first value is for the desktop, the second for touch. Rows and gaps feed both the slot
    // positions and the list's height, so they must be read through these functions in both
    // places.
    return touch::Pick(92, 80);
}
inline float RowGap() {
    return touch::Pick(10, 6);
}
const Color kProgress{0.25f, 0.65f, 0.95f, 1};

// Makes one row and connects its widgets to a new DailyTask. The row hangs from the top of the
// list, and its offset is half a row plus the full rows and gaps above it: on the desktop slots 0,
// 1 and 2 are centred at -46, -148 and -250, by touch at -40, -126 and -212.
DailyTask* BuildTaskSlot(GameObject* list, int slot, Weak<DailyRewards> owner) {
    using namespace widgets;
    GameObject* row = Panel("DailyTask_" + std::to_string(slot), list, {0.5f, 1},
                            {0, -RowHeight() / 2 - (RowHeight() + RowGap()) * static_cast<float>(slot)},
                            {kRowWidth, RowHeight()}, {0.5f, 0.5f}, kCard);
    auto* task = row->AddComponent<DailyTask>();
    task->panel = owner;
    task->TextTaskInfo =
        Label("TextTaskInfo", row, {0, 0.5f}, {200, 16}, {380, 32}, "", 21, ui::TextAnchor::MiddleLeft);
    ui::Image* fill = Bar("ProgressBar", "TaskStatusFill", row, {0, 0.5f}, {200, -20}, {380, 24}, kProgress);
    task->TaskStatusFill = fill;
    // The text hangs on the fill's parent, not on the fill, so it keeps its own place while the
    // fill changes. Being created after the fill, it is also the later sibling.
    task->TextStatusTask = Label("TextStatusTask", fill->transform()->parent()->gameObject(), {0.5f, 0.5f},
                                 {0, 0}, {380, 24}, "", 17);
    GameObject* reward = Node("RewardTask", row, {1, 0.5f}, {-190, 0}, {140, 70});
    task->RewardTask = reward;
    task->TextReward = Label("TextReward", reward, {0.5f, 1}, {0, -16}, {140, 26}, "", 17);
    task->TextRevardValue = Label("TextRevardValue", reward, {0.5f, 0}, {0, 20}, {140, 30}, "", 24);
    task->TextRevardValue->color = kGold;
    // The button's callback may run after the task is gone, so it holds a weak reference and
    // checks it before the call.
    Weak<DailyTask> t(task);
    ui::Button* claim = Button(
        "ButtonGetRevard", row, {1, 0.5f}, {-62, 0}, {108, 48}, "",
        [t] {
            if (t) t->GetReward();
        },
        "TextBtnGetReward", kAccent, 18);
    task->TextBtnGetReward = Caption(claim);
    // Hidden from the start; the task keeps the object in ButtonGetRevard so that it can show it.
    claim->gameObject()->SetActive(false);
    task->ButtonGetRevard = claim->gameObject();
    return task;
}

}  // namespace

// Creates DailyRewards first, since the rows need a reference to it, and hides the finished panel
// last.
void BuildDailyTasksLayout(GameObject& menuObject, GameObject* canvas) {
    using namespace widgets;
    // Has to come before the pictures below, which name their sprites by PrizeSprites constants.
    PrizeSprites::Register();
    auto* daily = menuObject.AddComponent<DailyRewards>();
    Weak<DailyRewards> d(daily);

    ui::Button* open = Button(
        "ButtonDailyTasks", canvas, {0, 1}, {menu_column::X(1), menu_column::Y(1)},
        {menu_column::kWidth, menu_column::kHeight}, Key("text_daily_tasks_button"),
        [d] {
            if (d) d->OpenDailyTasks();
        },
        "textDailyTasksButton");
    Caption(open)->alignment = ui::TextAnchor::MiddleLeft;
    // Clear of the badge in the corner; a long caption ("Задания дня", "デイリータスク") shrinks.
    ui::RectOf(Caption(open)->gameObject())->Stretch(8, 10, 22, 10);  // one line
    Caption(open)->resizeTextForBestFit = true;
    GameObject* badge =
        Panel("Badge", open->gameObject(), {1, 1}, {4, 6}, {26, 20}, {1, 1}, Color{0.75f, 0.2f, 0.15f, 1});
    daily->TextCurTaskValue = Label("TextCurTaskValue", badge, {0.5f, 0.5f}, {0, 0}, {26, 20}, "3", 14);

    // By touch in the free area, the list under the grown close button.
    GameObject* panel = touch::Layout() ? Panel("PanelDailyTasks", canvas, {0.5f, 0.5f},
                                                {touch_area::kCentreX, touch_area::kCentreY}, {720, 417})
                                        : Panel("PanelDailyTasks", canvas, {0.5f, 0.5f}, {0, 20}, {720, 470});
    daily->PanelDailyTasks = panel;
    Label("textDailyTasksTitle", panel, {0.5f, 1}, {0, -28}, {500, 36}, Key("text_daily_tasks_title"), 28);
    // The same inset is used on both axes; by touch it is larger to suit the grown button.
    const float closeInset = touch::Pick(24, touch_area::kCloseInset);
    Button("ButtonCloseDailyTasks", panel, {1, 1}, {-closeInset, -closeInset}, {36, 36}, "✕", [d] {
        if (d) d->CloseDailyTasks();
    });
    // The slots alone under one parent: a slot's number is its place there.
    GameObject* list = Node("TaskList", panel, {0.5f, 1}, {0, touch::Pick(-54, -80)},
                            {kRowWidth, 3 * RowHeight() + 2 * RowGap()}, {0.5f, 1});
    // The list's height above counts three rows and two gaps: 3 * 92 + 2 * 10 = 296 on the
    // desktop, 3 * 80 + 2 * 6 = 252 by touch. A change of kSlots needs that height and the size of
    // TaskDay to follow.
    for (int slot = 0; slot < daily_task_rules::kSlots; ++slot)
        daily->TaskDay[static_cast<size_t>(slot)] = BuildTaskSlot(list, slot, d);

    // The box for all three.
    ui::Image* icon = Picture("IconReward", panel, {0, 0}, {70, 52}, {128, 128}, PrizeSprites::kLootBox);
    // The 128-unit picture is shown at 0.45 of its size, about 58 units. Code that changes the
    // scale has to come back to 0.45, not 1, to keep the icon beside its caption.
    icon->transform()->SetLocalScale({0.45f, 0.45f, 1});
    daily->IconReward = icon->gameObject();
    Label("textBoxReward", panel, {0, 0}, {290, 66}, {340, 26}, Key("text_box_reward"), 17,
          ui::TextAnchor::MiddleLeft);
    ui::Image* fill = Bar("RewardStatusBar", "RewardStatusFill", panel, {0, 0}, {290, 36}, {340, 22},
                          Color{0.95f, 0.7f, 0.2f, 1});
    daily->RewardStatusFill = fill;
    daily->TextStatusReward = Label("TextStatusReward", fill->transform()->parent()->gameObject(),
                                    {0.5f, 0.5f}, {0, 0}, {340, 22}, "0/3", 16);
    // Claims the box for the whole day's set through DailyRewards, while the button of the same
    // name in a row claims that one task through its DailyTask.
    ui::Button* box = Button(
        "ButtonGetRevard", panel, {1, 0}, {-100, touch::Pick(50, 45)}, {170, 52},
        Key("dayly_task_btn_get_reward"),
        [d] {
            if (d) d->GetReward();
        },
        "Text", kAccent, 20);
    box->gameObject()->SetActive(false);
    daily->ButtonGetRevard = box->gameObject();
    panel->SetActive(false);
}

}  // namespace game
