#pragma once
// The battle HUD, on the root object of the main camera's hierarchy: it builds and owns the
// battle's panels, bars, buttons, texts and sounds, knows when a battle scene has loaded,
// shows the strength and energy of the player's vehicle and runs the pause/exit buttons. The garage has none,
// which is how other components tell a battle from the garage.
#include <array>
#include <cstdint>
#include <functional>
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
struct MissionHud;

class UIelement : public engine::Component,
                  public VehicleHud,
                  public BattleResultsView,
                  public RewardedAdReceiver {
public:
    // The HUD on the root of the main camera's hierarchy, or null (garage, no camera).
    static UIelement* OfMainCamera();

    // Builds the HUD's widgets on the canvas under the HUD's root, once (BuildBattleHud).
    void Build(engine::GameObject& canvas);

    // The pause menu shown or hidden (offline, game time stands still while it is open).
    void TogglePauseMenu() override;
    void BackToGarage();
    bool paused() const { return paused_; }
    bool GetScene() const { return sceneMap; }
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
    // The battle money a watched video would pay once more.
    int32_t pendingDoubleBonus() const { return temp2x; }
    // The battle scene's build index, as reported to the analytics at its start and end.
    int level() const { return idLevel; }

    // The mission display the map's missions write (PanelMission and its texts, the money
    // text, the respawn button, the mission sounds).
    MissionHud MissionDisplay() const;
    // What the pvp scene adds to and holds back while it waits for its opponent: the canvas,
    // the touch controls and the auto-battle switch, whose press it also hears.
    engine::GameObject* Canvas() const { return CanvasObj.get(); }
    engine::GameObject* TouchControls() const { return PanelButtonControl.get(); }
    engine::GameObject* AutoBattleSwitch() const;
    void AddAutoBattleAction(std::function<void()> action);
    // The blocks' hit sounds, which the player's blocks play.
    const std::vector<engine::AudioClipPtr>& MetalHitSounds() const { return sndMetalHit; }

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
    // The builders of the HUD's parts, each in its own file.
    void BuildDrivingControls(engine::GameObject& canvas);
    void BuildPauseMenu(engine::GameObject& canvas);
    void BuildResultPanels(engine::GameObject& canvas);
    void BuildWeaponControls(engine::GameObject& canvas);
    void BuildMissionPanel(engine::GameObject& canvas);

    int tempStrength = 0;     // the strength last shown
    float tempGunEnergy = 0;  // the energy last shown
    int idLevel = 0;
    SafeInt temp2x;
    bool changeColorEnergy = false;
    bool sceneMap = false;  // a battle scene has loaded
    engine::Color colorStripEnergy = engine::Color::White();

    engine::Weak<engine::GameObject> CanvasObj;
    engine::Weak<engine::GameObject> PanelButtonControl;
    engine::Weak<ButtonInput> buttonBreak;
    engine::Weak<ButtonInput> buttonGas;
    engine::Weak<ButtonInput> buttonRight;
    engine::Weak<ButtonInput> buttonLeft;
    engine::Weak<ButtonInput> buttonNitro;
    engine::Weak<engine::ui::Image> stripHPFill;
    engine::Weak<engine::ui::Image> stripEnergyFill;
    engine::Weak<engine::ui::Text> textStrength;
    engine::Weak<engine::ui::Text> textRecovery;
    engine::Weak<engine::ui::Text> textSpeed;
    engine::Weak<engine::ui::Button> ButtonVehicleResp;
    engine::Weak<engine::GameObject> PanelMenu;
    engine::Weak<engine::ui::Button> buttonExitMenu;
    engine::Weak<engine::GameObject> ButtonExit;
    // The result panels: the double-reward button's label (its parent is the button), the
    // verdict, and per category (destroyed, damage, shot down) the count and its money.
    engine::Weak<engine::GameObject> PanelDestroyEnemy;
    engine::Weak<engine::GameObject> PanelMoney;
    engine::Weak<engine::ui::Text> textButton2xMoney;
    engine::Weak<engine::ui::Text> textResult;
    std::array<engine::Weak<engine::ui::Text>, 3> TextDamageNumber;
    std::array<engine::Weak<engine::ui::Text>, 3> TextDamageMoney;
    engine::Weak<engine::ui::Image> AimImage;
    engine::Weak<engine::GameObject> PanelActiveGun;
    engine::Weak<engine::ui::Button> ButtonAutoFire;
    engine::Weak<engine::ui::Button> buttonOnAI;
    engine::Weak<engine::GameObject> PanelMission;
    engine::Weak<engine::ui::Text> textPlayerMoney;
    engine::Weak<VehicleController> playerVehicle;  // set by the player's vehicle when it starts
    // The mission sounds (start, completion, failure) and the blocks' hit sounds.
    engine::AudioClipPtr sndMissionComplete, sndLevelLose, sndStartMission;
    std::vector<engine::AudioClipPtr> sndMetalHit;

    void SetPaused(bool paused);
    void ReportLevelStart();  // once, when the battle scene has loaded
    void BindAutoFirePanel();

    bool paused_ = false;
    int sceneListener_ = 0;
    bool levelReported_ = false;
    AutoFirePanel autoFirePanel_;
};

}  // namespace game
