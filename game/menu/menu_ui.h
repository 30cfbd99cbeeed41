#pragma once
// The garage's main menu: the wallet, the one-time work of a fresh installation and of an
// older installation's storage, the player name, the money counter and the loading panel.
// It also holds the scene's panels and sounds for the other garage components, which find it
// on the root object of the main camera (or through Current()).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"
#include "game/core/safe_int.h"
#include "game/core/save_arr_vehicle.h"
#include "game/menu/build_panels.h"
#include "game/menu/figures_panel.h"
#include "game/menu/menu_cards.h"
#include "game/menu/menu_sounds.h"
#include "game/menu/mode_panels.h"
#include "game/menu/shop_panel.h"
#include "game/menu/widget_finder.h"
#include "game/services/rewarded_ad_receiver.h"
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

namespace game {

class VehicleController;
class VirtualJoystick;

class MenuUI : public engine::Component, public GarageMenuHooks, public RewardedAdReceiver {
public:
    using ObjectRef = engine::Weak<engine::GameObject>;
    using TextRef = engine::Weak<engine::ui::Text>;
    using AnimatorRef = engine::Weak<engine::ui::Animator>;

    static MenuUI* Current() { return current_; }  // the scene's menu, set when it awakes
    static constexpr float kLoadPanelSeconds = 10.0f;
    static constexpr float kMoneyGlidePerSecond = 2.0f;  // share of the gap the counter covers per second

    ~MenuUI() override;

    // The menu on the root object of the main camera's hierarchy, or null (battle scenes).
    static MenuUI* OnMainCamera();

    // Wallet. SetMoney adds (a negative amount spends); callers compare GetMoney() with the
    // price first. A sum beyond the int range, or a store that cannot be written, leaves the
    // balance as it was, with one log line, and gives false: keep the sale or prize unpaid then.
    int GetMoney();
    bool SetMoney(int newValue);

    // Player name: shown at the menu's start (the name panel opens while there is none),
    // edited, saved when it is a free Latin name, or the panel closed.
    void ShowPlayerName();
    void EditPlayerName();
    void SavePlayerName();
    void CloseNamePanel();
    void CheckNameLat();
    static bool CheckName(std::string_view name);
    static std::string RemoveSpaces(std::string_view inputString);

    // The free reward: a rewarded video that pays a loot box while the allowance lasts.
    void ShowAdsTakeMoney();
    void SuccessfullyShowAds() override;
    // Called after the free reward paid its loot box (the box counter shows it).
    void OnFreeRewardPaid(std::function<void()> listener);
    // The options' language button names the language shown.
    void ShowLanguageName(const std::string& name);
    void ButtonBack();
    void EnablePanelLoad();
    // Hidden while the garage vehicle is being assembled.
    void ShowGarageButton(bool show) override;
    // The money text flashes red: the wallet is short of a price.
    void FlashMoney();

    // The counter's next shown balance: `share` (clamped to [0, 1]) of the way from `shown`
    // to `balance`, at least one unit, landing on the balance within one unit of it.
    static int32_t NextShownMoney(int32_t shown, int32_t balance, float share);
    // The balance the money counter shows now.
    int32_t ShownMoney() const { return tempMoney; }

    // The vehicle every fresh installation gets in slot 0: the cabin and eight blocks.
    static SaveArrVehicle StarterVehicle();

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "MenuUI"; }

    // The garage canvas the menu's panels live on; set by the scene layout before anything
    // asks a panel.
    void UseCanvas(engine::GameObject& canvas) { widgets_.UseRoot(canvas); }
    // The panels, each with its own widgets; scripts find the same widgets by path.
    BuildPanels& build() { return build_; }
    ShopPanel& shop() { return shop_; }
    FiguresPanel& figures() { return figures_; }
    ModePanels& modes() { return modes_; }
    MenuCards& cards() { return cards_; }
    const MenuSounds& sounds() const { return sounds_; }
    void LoadSounds() { sounds_.Load(); }
    // The loot box picture sits beside the free reward's count.
    engine::GameObject* freeRewardButton() { return widgets_.Object("Product_Free"); }

    // The vehicle being built, and the pad that turns the camera around it.
    void SetGarageVehicle(VehicleController* vehicle);
    VehicleController* garageVehicle() const;
    VirtualJoystick* rotationPad();

    // The widgets the menu builds for itself (menu_ui_widgets.cpp): the top bar with the
    // money, the free reward and the player's name; the panel where the name is typed; the
    // options' name of the language shown.
    void BuildTopBar(engine::GameObject& canvas);
    // PanelInputNamePlayer: the name field, save and back.
    void BuildNamePanel(engine::GameObject& canvas);
    void BuildLanguageName(engine::GameObject& options, engine::Vector2 anchor, engine::Vector2 pos);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    static inline MenuUI* current_ = nullptr;
    WidgetFinder widgets_;
    BuildPanels build_{widgets_};
    ShopPanel shop_{widgets_};
    FiguresPanel figures_{widgets_};
    ModePanels modes_{widgets_};
    MenuCards cards_{widgets_};
    MenuSounds sounds_;
    engine::Weak<VehicleController> garageVehicle_;
    // Wallet: the money text and its animation ("textMoney"); the free reward's counter.
    TextRef textMoney, textMoneyFree;
    AnimatorRef animTextMoney;
    AnimatorRef animNoVideo;  // "textNoVideo": the free reward found no video to show
    TextRef textLanguage;     // the options' name of the language shown
    struct NamePanel {        // children of PanelInputNamePlayer and the name shown
        engine::Weak<engine::ui::InputField> inputNamePlayer;
        ObjectRef ButtonBackNamePlayer;
        TextRef textNamePlayer;
    };
    NamePanel namePanel;
    // The wallet as stored and as the counter shows it, the loading panel, the typed name.
    SafeInt plMoney;
    SafeInt tempMoney;  // the balance the counter shows: whole money, never through a float
    float timerPanelLoad = 0;
    bool gameLoad = false;
    std::string nameTextTemp;
    std::vector<std::function<void()>> freeRewardListeners_;
    void SetSelf();
    void CopyOldBlockCounts();
    void FirstStart();
    engine::Routine CheckAds();
    void ShowFreeCounter(int remaining);
    void ShowMoneyText(int amount);
};

}  // namespace game
