/*
 * Runs the battle HUD's live side: bar updates from the player's vehicle, button values back to
 * it, the pause state, and the level's start and end reports. Widgets are held weakly and looked
 * up at each use, so a missing one is skipped. The scene-loaded listener marks the battle and
 * reports its start; Update then polls the vehicle for its figures. Pausing sets the game-wide
 * Time::timeScale, so leaving for the garage and destroying the HUD both lift it.
 */
#include "game/modes/ui_element.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "game/combat/targets_helper.h"
#include "game/core/block_links.h"
#include "game/modes/replay_session.h"
#include "game/services/firecasts.h"
#include "game/vehicle/vehicle_controller.h"

using namespace engine;

namespace game {

namespace {
// The shooting range is a battle too, one that pays nothing.
constexpr std::array<std::string_view, 6> kBattleScenes{"map", "derby", "mirror", "netScene", "pvp", "range"};
}  // namespace

UIelement* UIelement::OfMainCamera() {
    Camera* cam = Camera::main();
    if (!cam) return nullptr;
    return cam->transform()->root()->gameObject()->GetComponent<UIelement>();
}

void UIelement::Awake() {
    // Blocks ask for the HUD, the player's vehicle and the hit sounds through these.
    BlockLinks& links = BlockLinks::Get();
    // These lambdas capture nothing and find the HUD when called, so they do not depend on this
    // HUD staying alive.
    links.battleHud = [] { return BlockLinks::Ref(UIelement::OfMainCamera()); };
    links.hudPlayerVehicle = [](engine::Component& hud) {
        auto* h = dynamic_cast<UIelement*>(&hud);
        return BlockLinks::Ref(h ? h->playerVehicle.get() : nullptr);
    };
    links.hudMetalHits = [](engine::Component& hud) {
        auto* h = dynamic_cast<UIelement*>(&hud);
        return h ? h->sndMetalHit : std::vector<AudioClipPtr>{};
    };
}

void UIelement::OnEnable() {
    // Weak, so a call that comes after the HUD is gone does nothing.
    Weak<UIelement> self(this);
    sceneListener_ = SceneManager::AddSceneLoadedListener([self](const Scene& scene) {
        UIelement* hud = self.get();
        if (!hud) return;
        for (std::string_view name : kBattleScenes)
            if (scene.name() == name) hud->sceneMap = true;
        // Set before the report, which sends it.
        hud->idLevel = scene.buildIndex();
        hud->ReportLevelStart();
    });
}

void UIelement::ReportLevelStart() {
    // A replay is watched, not played: it counts no level.
    if (!sceneMap || levelReported_ || ReplaySession::Get().playing() || !Firecasts::Current()) return;
    // Set only when the start is sent, so OnDestroy reports no end for a level that never had a
    // start, and a HUD enabled again does not report twice.
    levelReported_ = true;
    Firecasts::Current()->LevelStart(idLevel);
}

void UIelement::OnDisable() {
    if (sceneListener_) SceneManager::RemoveSceneLoadedListener(sceneListener_);
    // Zero stands for no listener, so a second disable removes nothing.
    sceneListener_ = 0;
}

void UIelement::Start() {
    // The colour ShowEnergy returns to after red, so it has to be taken while the bar is still
    // untinted.
    if (ui::Image* bar = stripEnergyFill.get()) colorStripEnergy = bar->color;
}

void UIelement::Update() {
    VehicleController* vehicle = playerVehicle.get();
    // Without a vehicle, or once it is gone, the bars keep their last figures.
    if (!vehicle) return;
    ShowEnergy(vehicle->stats().energy(), vehicle->stats().maxEnergy());
    ShowStrength(vehicle->stats().strength(), vehicle->stats().maxStrength());
}

float UIelement::ButtonValue(HudButton button) const {
    const Weak<ButtonInput>* pick = nullptr;
    switch (button) {
        case HudButton::Break:
            pick = &buttonBreak;
            break;
        case HudButton::Gas:
            pick = &buttonGas;
            break;
        case HudButton::Right:
            pick = &buttonRight;
            break;
        case HudButton::Left:
            pick = &buttonLeft;
            break;
        case HudButton::Nitro:
            pick = &buttonNitro;
            break;
    }
    ButtonInput* b = pick ? pick->get() : nullptr;
    return b ? b->InputButton : 0.0f;
}

void UIelement::ShowNitroButton(bool show) {
    if (ButtonInput* nitro = buttonNitro.get()) nitro->gameObject()->SetActive(show);
}

void UIelement::SetSpeedText(const std::string& text) {
    if (ui::Text* t = textSpeed.get()) t->SetText(text);
}

void UIelement::SetRecoveryText(const std::string& text) {
    if (ui::Text* t = textRecovery.get()) t->SetText(text);
}

void UIelement::ShowRespawnButton(bool show) {
    if (ui::Button* b = ButtonVehicleResp.get()) b->gameObject()->SetActive(show);
}

void UIelement::SetRespawnAction(std::function<void()> action) {
    ui::Button* b = ButtonVehicleResp.get();
    if (!b) return;
    // Clearing first leaves the latest action as the one a press runs; the exit and auto-battle
    // buttons add to their listeners instead.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(std::move(action));
}

void UIelement::AddExitMenuAction(std::function<void()> action) {
    if (ui::Button* b = buttonExitMenu.get()) b->onClick.AddListener(std::move(action));
}

void UIelement::SetPlayerVehicle(VehicleController* vehicle) {
    playerVehicle = vehicle;
}

VehicleController* UIelement::PlayerVehicle() const {
    return playerVehicle.get();
}

void UIelement::ShowEnergy(float gunEnergy, float gunEnergyMax) {
    if (gunEnergy == tempGunEnergy) return;
    tempGunEnergy = gunEnergy;
    ui::Image* bar = stripEnergyFill.get();
    if (!bar) return;
    bar->SetFillAmount(gunEnergyMax > 0 ? gunEnergy / gunEnergyMax : 0);
    // Red below a fifth of the maximum: of 100, 19 is red and 20 is not. The flag limits colour
    // writes to the crossings, and red keeps the bar's own alpha.
    if (gunEnergy < gunEnergyMax / 5) {
        if (!changeColorEnergy) {
            changeColorEnergy = true;
            bar->color = Color{1, 0, 0, bar->color.a};
        }
    } else if (changeColorEnergy) {
        changeColorEnergy = false;
        bar->color = colorStripEnergy;
    }
}

void UIelement::ShowStrength(int strength, int maxStrength) {
    if (strength == tempStrength) return;
    // Strength below zero is shown as 0; 30 of 120 fills a quarter of the bar.
    tempStrength = strength < 0 ? 0 : strength;
    if (ui::Image* bar = stripHPFill.get())
        bar->SetFillAmount(
            maxStrength > 0 ? static_cast<float>(tempStrength) / static_cast<float>(maxStrength) : 0);
    if (ui::Text* text = textStrength.get()) text->SetText(std::to_string(tempStrength));
}

void UIelement::ShowExitButton() {
    if (engine::GameObject* exit = ButtonExit.get()) exit->SetActive(true);
}

void UIelement::TogglePauseMenu() {
    GameObject* menu = PanelMenu.get();
    if (!menu) return;
    menu->SetActive(!menu->activeSelf());
    // Offline the battle waits for the player; online it goes on without them.
    const auto* registry = GetComponent<TargetsHelper>();
    // Read after the switch, so an opened menu pauses and a closed one resumes. A HUD without a
    // TargetsHelper beside it counts as offline.
    if (!(registry && registry->netGame())) SetPaused(menu->activeSelf());
}

void UIelement::BackToGarage() {
    // Lifted before the load, so the garage does not start with time still stopped.
    SetPaused(false);
    SceneManager::LoadScene("garage");
}

void UIelement::SetPaused(bool paused) {
    // A HUD that never paused leaves Time::timeScale alone; lifting a pause sets it to 1, not to
    // an earlier scale.
    if (paused == paused_) return;
    paused_ = paused;
    Time::timeScale = paused ? 0.0f : 1.0f;
    Log::Info(paused ? "Пауза" : "Пауза снята");
}

void UIelement::OnDestroy() {
    // Covers a scene left with the menu open by a way other than BackToGarage.
    SetPaused(false);
    if (levelReported_ && Firecasts::Current()) Firecasts::Current()->LevelEnd(idLevel);
}

void UIelement::EnablePostEffect() {
    RenderSettings::postProcessing = !RenderSettings::postProcessing;
}

void UIelement::BindAutoFirePanel() {
    // Both toggles call this first, so the panel works on the widgets that exist at that moment;
    // buttonImage is null when the button is gone.
    autoFirePanel_.panel = PanelActiveGun;
    ui::Button* button = ButtonAutoFire.get();
    autoFirePanel_.buttonImage = button ? button->gameObject()->GetComponent<ui::Image>() : nullptr;
}

void UIelement::ToggleAutoFirePanel() {
    BindAutoFirePanel();
    autoFirePanel_.TogglePanel(playerVehicle.get());
}

void UIelement::ToggleAutoFire(WeaponKind kind) {
    BindAutoFirePanel();
    autoFirePanel_.Toggle(kind, playerVehicle.get());
}

void UIelement::OnAIVehicle() {
    VehicleController* vehicle = playerVehicle.get();
    if (!vehicle) return;
    // Switched first, then asked, so the button shows who drives now instead of a state kept here.
    vehicle->HandOver();
    if (ui::Button* b = buttonOnAI.get())
        if (auto* image = b->gameObject()->GetComponent<ui::Image>())
            image->color = vehicle->IsComputerDriven() ? Color{0, 1, 0, 1} : Color{1, 1, 1, 1};
}

engine::GameObject* UIelement::AutoBattleSwitch() const {
    ui::Button* b = buttonOnAI.get();
    return b ? b->gameObject() : nullptr;
}

void UIelement::AddAutoBattleAction(std::function<void()> action) {
    if (ui::Button* b = buttonOnAI.get()) b->onClick.AddListener(std::move(action));
}

void UIelement::Inspect(Inspector& out) const {
    out.Field("sceneMap", sceneMap);
    out.Field("idLevel", idLevel);
    out.Field("tempStrength", tempStrength);
    out.Field("tempGunEnergy", tempGunEnergy);
    out.Field("changeColorEnergy", changeColorEnergy);
}

}  // namespace game
