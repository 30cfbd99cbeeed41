#pragma once
// The daily gift row: seven gifts on consecutive days, offered once a day when the garage
// starts. Skipping a day within a month starts the row again; after the seventh it ends.
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/pref_keys.h"
#include "game/progression/gift_row.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class RewardEveryDay : public engine::Component {
public:
    using ObjectRef = engine::Weak<engine::GameObject>;

    // One gift: the protected value it adds to and how much.
    struct RewardSet {
        int numberUnits = 0;
        std::string namePlayerPref;
    };
    // The row the garage offers: money, blocks, a loot box and capacity.
    static const std::array<RewardSet, gift_row::kGifts>& DefaultRewardSets();
    // Plain key: days since 1970 of the local date of the last gift.
    static constexpr const char* kGiftDayKey = keys::giftDay;

    std::array<RewardSet, gift_row::kGifts> rewardSets = DefaultRewardSets();
    // References set by the scene layout.
    ObjectRef PanelRewardEveryDay;
    std::array<ObjectRef, gift_row::kGifts> ImageNoise;  // the cover over each gift
    std::array<engine::Weak<engine::ui::Text>, gift_row::kGifts> textDay, text_btn_receive;

    int curD = 0, curM = 0;
    int currentData = 0, currentMM = 0, currentReceive = 0;

    // The gift of one day of the row, 0..6: only today's gift, once.
    void ReceiveGift(int slot);
    // Reads the stored row and today's date, restarts a broken row and offers today's gift.
    void CheckDay();
    bool offered() const { return offered_; }
    // The day caption: "{0}" in the text takes the day's number, else it follows a space.
    static std::string DayCaption(const std::string& format, int day);

    std::string TypeName() const override { return "RewardEveryDay"; }

protected:
    void Start() override;

private:
    void Load();
    void ShowRow();
    bool offered_ = false;
    int64_t today_ = 0;
};

}  // namespace game
