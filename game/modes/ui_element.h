#pragma once
// The battle HUD, on the root object of the main camera's hierarchy: references to the
// battle's panels, bars, buttons, texts and sounds, the scene-loaded check, the strength and
// energy bars of the player's vehicle and the pause/exit buttons. The garage has none, which
// is how other components tell a battle from the garage.
#include <array>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/math.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/combat/battle_results_view.h"
#include "game/core/safe_int.h"
#include "game/modes/auto_fire_panel.h"
#include "game/services/rewarded_ad_receiver.h"
#include "game/vehicle/button_input.h"
#include "game/vehicle/vehicle_hud.h"

namespace game {

class VehicleController;

class UIelement : public engine::Component,
                  public VehicleHud,
                  public BattleResultsView,
                  public RewardedAdReceiver {
public:
    // The HUD on the root of the main camera's hierarchy, or null (garage, no camera).
    static UIelement* OfMainCamera();

    int tempStrength = 0;
    int idLevel = 0;
    SafeInt temp2x;
    bool changeColorEnergy = false;

    engine::Weak<engine::GameObject> PanelButtonControl;
    engine::Weak<engine::GameObject> PanelMenu;
    engine::Weak<engine::GameObject> PanelActiveGun;
    engine::Weak<engine::GameObject> PanelMission;
    engine::Weak<engine::GameObject> PanelPvpInfo;
    engine::Weak<engine::ui::Button> ButtonVehicleResp;
    engine::Weak<engine::ui::Button> ButtonAutoFire;
    engine::Weak<engine::ui::Button> buttonOnAI;
    engine::Weak<engine::ui::Image> stripHPFill;
    engine::Weak<engine::ui::Image> stripEnergyFill;
    engine::Weak<engine::ui::Text> textStrength;
    engine::Weak<engine::ui::Text> textRecovery;
    engine::Weak<engine::ui::Text> textSpeed;
    engine::Weak<engine::ui::Text> textPlayerMoney;
    engine::Color colorStripEnergy = engine::Color::White();
    engine::Weak<ButtonInput> buttonBreak;
    engine::Weak<ButtonInput> buttonGas;
    engine::Weak<ButtonInput> buttonRight;
    engine::Weak<ButtonInput> buttonLeft;
    engine::Weak<ButtonInput> buttonNitro;
    engine::Weak<engine::GameObject> PanelDestroyEnemy;
    engine::Weak<engine::GameObject> PanelMoney;
    engine::Weak<engine::GameObject> ButtonExit;
    // The result panels: the double-reward button's label (its parent is the button), and
    // per category (destroyed, damage, shot down) the count and its money.
    engine::Weak<engine::ui::Text> textButton2xMoney;
    // The battle's verdict over the result panel, empty until the battle is over.
    engine::Weak<engine::ui::Text> textResult;
    std::array<engine::Weak<engine::ui::Text>, 3> TextDamageNumber;
    std::array<engine::Weak<engine::ui::Text>, 3> TextDamageMoney;
    engine::Weak<engine::ui::Image> AimImage;
    engine::Weak<engine::ui::Button> buttonExitMenu;
    engine::Weak<VehicleController> playerVehicle;  // set by the player's vehicle when it starts
    engine::Weak<engine::GameObject> CanvasObj;
    // The mission sounds (start, completion, failure) and the blocks' hit sounds.
    engine::AudioClipPtr sndMissionComplete, sndLevelLose, sndStartMission;
    std::vector<engine::AudioClipPtr> sndMetalHit;

    // The pause menu shown or hidden (offline, game time stands still while it is open).
    void TogglePauseMenu() override;
    void BackToGarage();
    bool paused() const { return paused_; }
    bool GetScene() const { return sceneMap; }
    // The way back to the garage, at once (the range has no end of battle to wait for).
    // Post-processing on and off.
    void EnablePostEffect();
    // The auto-fire panel shown or hidden, and one weapon kind's switch turned.
    void ToggleAutoFirePanel();
    void ToggleAutoFire(WeaponKind kind);
    // The computer drives and aims the player's vehicle, or hands it back; the button is
    // green while the computer drives.
    void OnAIVehicle();
    // The double reward: the button asks for a rewarded video; a video watched through pays
    // the pending bonus (temp2x) once more.
    void ShowAdsTakeMoney();
    void SuccessfullyShowAds() override;
    // A replay is watched, not played: it pays nothing, so it offers no video to double it.
    bool OffersDoubleReward() const;

    // Bar updates from the player's vehicle figures; each changes the widgets only when the
    // value differs from the one last shown.
    void ShowEnergy(float gunEnergy, float gunEnergyMax);
    void ShowStrength(int strength, int maxStrength);

    // What the player's vehicle reads and sets on the HUD.
    float ButtonValue(HudButton button) const override;
    void ShowNitroButton(bool show) override;
    void SetSpeedText(const std::string& text) override;
    void SetRecoveryText(const std::string& text) override;
    void ShowRespawnButton(bool show) override;
    void SetRespawnAction(std::function<void()> action) override;
    void AddExitMenuAction(std::function<void()> action) override;
    void SetPlayerVehicle(VehicleController* vehicle) override;
    VehicleController* PlayerVehicle() const override;
    bool BattleSceneLoaded() const override { return sceneMap; }
    engine::GameObject* DamageNumberCanvas() const override { return CanvasObj.get(); }
    void PlaceAimMark(engine::Vector2 screen) override;

    // Where the battle's registry shows its results.
    void ShowResultPanel(bool show) override;
    void ShowCounts(const BattleCounts& counts) override;
    void ShowMoneyPanel() override;
    void ShowCategoryMoney(Category category, const std::string& text) override;
    void OfferDoubleReward(int32_t total, bool offer) override;
    void ShowExitButton() override;
    void ShowVerdict(Verdict verdict) override;

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "UIelement"; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    float tempGunEnergy = 0;  // the energy last shown
    bool sceneMap = false;    // a battle scene has loaded
    void SetPaused(bool paused);
    void ReportLevelStart();  // once, when the battle scene has loaded
    void BindAutoFirePanel();

    bool paused_ = false;
    int sceneListener_ = 0;
    bool levelReported_ = false;
    AutoFirePanel autoFirePanel_;
};

}  // namespace game
