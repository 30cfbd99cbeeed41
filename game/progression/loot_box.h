#pragma once
// The loot-box panel of the garage: opening a box fills a strip with prizes (every block
// kind once, money, capacity and extra boxes), scrolls it to a random stop and credits the
// item under the marker when the player takes it. The box is spent in the same store commit
// that credits its prize, so a box whose strip was left (a quit, a kill) stays unopened.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/progression/loot_strip.h"

namespace engine {
class GameObject;
namespace ui {
class Animator;
class RectTransform;
class Scrollbar;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class ButtonBlock;

class LootBox : public engine::Component {
public:
    using ObjectRef = engine::Weak<engine::GameObject>;
    using TextRef = engine::Weak<engine::ui::Text>;

    static constexpr float kStepSeconds = 1.0f;              // the clearing and the filling of the strip
    static constexpr float kApproachShare = 0.02f;           // of the gap to the stop, per frame
    static constexpr float kCreepPerSecond = 1.0f / 250.0f;  // the last stretch, in scroll units
    static constexpr float kMarkedScale = 1.0f;
    static constexpr float kOtherScale = 0.8f;
    static constexpr float kScaleShare = 0.1f;     // of the way to the item's scale, per frame
    static constexpr float kBoxItemScale = 0.75f;  // the extra-box picture is shown smaller

    // One strip item: what it credits.
    struct LootData {
        engine::Weak<ButtonBlock> buttonBlock;  // block prizes only
        std::string nameSave;
        int32_t value = 0;
    };
    enum class Phase { Closed, Ready, Opening, Scrolling, Stopped };

    static LootBox* Current() { return current_; }

    // References set by the scene layout.
    ObjectRef PanelLootBox, ButtonLootBox, ButtonOpenBox, IconBox, ButtonGetLoot, ButtonClose, ScrollView,
        PanelBlock;
    engine::Weak<engine::ui::RectTransform> ContentLoot;  // child 0 is the item template
    engine::Weak<engine::ui::Scrollbar> ScrollbarChange;
    engine::Weak<engine::ui::Animator> IconBoxAnimator;  // state "ImageLootBox"
    TextRef TextButtonLootBox, TextNumLootBox;
    std::string moneySprite, spaceSprite, lootSprite;
    float spacing = 0;  // the strip layout's spacing

    ~LootBox() override;

    // Shows the menu button with the box count, or hides it when there is none.
    void CheckLootBox();
    // The menu button: the panel with the box, ready to open.
    void OpenPanel();
    // The open button.
    void OpenLootBox();
    // The take button: credits the item under the marker, once per opened box.
    void GetLoot();
    // The close button; nothing while a box is being opened.
    void ClosePanel();

    Phase phase() const { return phase_; }
    const std::vector<LootData>& listLootData() const { return listLootData_; }
    int changeId() const { return changeId_; }
    int stopIndex() const { return stopIndex_; }
    float scrollValue() const { return scrollValue_; }

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "LootBox"; }

protected:
    void Awake() override;
    void Update() override;

private:
    static inline LootBox* current_ = nullptr;
    engine::Routine CreateLootContent();
    void ClearStrip();
    void CreateLootBox();
    void AddItem(const LootItem& item, ButtonBlock* button, bool reuseTemplate);
    void ScrollLoot();
    void PlaceStrip();
    void ShowCount(int count);
    void PlayClick() const;
    void Play(bool openSound) const;

    Phase phase_ = Phase::Closed;
    std::vector<LootData> listLootData_;
    std::vector<float> listScrollChange_;
    float scrollChange_ = -1;
    float tempScrollChange_ = 0;
    float scrollValue_ = 0;
    int changeId_ = 0;
    int tempIdChange_ = -1;
    int stopIndex_ = 0;
    float itemWidth_ = 0;
    engine::Vector2 startSize_{0};
};

}  // namespace game
