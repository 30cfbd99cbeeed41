#pragma once
// The garage's main menu: the wallet, the one-time work of a fresh installation and of an
// older installation's storage, the player name, the money counter and the loading panel.
// It also holds the scene's panels, texts, sounds and animations for the other garage
// components, which find it on the root object of the main camera (or through scr).
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/safe_int.h"
#include "game/core/save_arr_vehicle.h"
#include "game/vehicle/vehicle_hud.h"

namespace engine {
class GameObject;
namespace ui {
class Animator;
class Image;
class InputField;
class Text;
}  // namespace ui
}  // namespace engine


class VehicleControll;
class VirtualJoystick;

class MenuUI : public engine::Component, public GarageMenuHooks {
public:
    using ObjectRef = engine::Weak<engine::GameObject>;
    using TextRef = engine::Weak<engine::ui::Text>;
    using AnimatorRef = engine::Weak<engine::ui::Animator>;

    static MenuUI* scr;  // the scene's menu, set when it awakes
    static constexpr float kLoadPanelSeconds = 10.0f;
    static constexpr const char* kFreeText = "免费";
    static constexpr float kMoneyGlidePerSecond = 2.0f;  // share of the gap the counter covers per second

    ~MenuUI() override;

    // The menu on the root object of the main camera's hierarchy, or null (battle scenes).
    static MenuUI* OnMainCamera();

    // Wallet. SetMoney adds (a negative amount spends); callers compare GetMoney() with the
    // price first. A sum beyond the int range, or a store that cannot be written, leaves the
    // balance as it was, with one log line, and gives false: keep the sale or prize unpaid then.
    int GetMoney();
    bool SetMoney(int newValue);

    // Player name: 0 menu start, 1 edit, 2 save, 3 back.
    void ChangeNamePlayer(int idButton);
    void CheckNameLat();
    static bool CheckName(std::string_view name);
    static std::string RemoveSpaces(std::string_view inputString);

    void ShowAdsTakeMoney();
    void SuccessfullyShowAds();
    void ButtonBack();
    void EnablePanelLoad();
    // Hidden while the garage vehicle is being assembled.
    void ShowGarageButton(bool show) override;

    // The counter's next shown balance: `share` (clamped to [0, 1]) of the way from `shown`
    // to `balance`, at least one unit, landing on the balance within one unit of it.
    static int32_t NextShownMoney(int32_t shown, int32_t balance, float share);

    // The vehicle every fresh installation gets in slot 0: the cabin and eight blocks.
    static SaveArrVehicle StarterVehicle();

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "MenuUI"; }

    // Build panels.
    ObjectRef PanelBlockList, PanelTypeBlock, PanelRotationBlock, PanelButton, PanelBuyBlock,
        PanelCharacteristicVehicle, PanelAddSpaceBlock, Parameters, ButtonSale, ButtonBuyBlok, PanelConfirmSale;
    engine::Weak<engine::ui::Image> iconBlock;
    TextRef textNameBlock, textBuy, textSale;
    // Vehicle read-outs.
    TextRef textNumberBlock, textArmor, textSpeed, textAttack, textEnergy, textMass, textPriceAddSpace, textMoney;
    // Menu panels; the ones of later features may stay empty and count as hidden.
    ObjectRef PanelLoad, PanelGarage, PanelDailyTasks, PanelLootBox, PanelSelectTypeGame, ButtonPlay, PanelOptions,
        PanelRewardEveryDay, PanelRateUs, PanelInputNamePlayer, PanelSelectServer, PanelUpdateGame, ButtonConnect,
        PanelPlayerInfo, ImageLoadingList, Product_Free, ButtonGarage;
    // Children of the name panel.
    engine::Weak<engine::ui::InputField> inputNamePlayer;
    ObjectRef ButtonBackNamePlayer;
    // Other texts.
    TextRef textMoneyFree, textNamePlayer, TextUpdateInfo, textServersInfo, TextTest;
    // Captions set by language.
    TextRef text_btn_play, text_type_game, text_btn_back, text_btn_name_back, text_Placeholder, text_btn_save,
        text_load, textRestriction;
    // Vehicle.
    engine::Weak<VehicleControll> vehicleControll;
    engine::Weak<VirtualJoystick> RotationJoystick;
    // Sounds.
    engine::AudioClipPtr snd_cash_sound, snd_change_point, snd_inst_block, sndNoMoney, sndError, sndAddMoney,
        sndChangePoint, sndOpenBox;
    // Animations: the block-limit text ("maxBlock"), the money text ("textMoney"), the online
    // and strength limit texts ("animTextRestriction").
    AnimatorRef animMaxBlock, animTextMoney, animLimitBlockOnline, animLimitStrength;

    // State.
    SafeInt plMoney;
    SafeInt tempMoney;  // the balance the counter shows: whole money, never through a float
    float timerPanelLoad = 0;
    bool gameLoad = false;
    std::string nameTextTemp;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void SetSelf();
    void FirstStart();
    engine::Routine ChecAds();
    void ShowFreeCounter(int remaining);
    void ShowMoneyText(int amount);
    bool IsOpen(const ObjectRef& panel) const;
};
