#include "game/modes/battle_hud.h"

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clips.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/combat/radar.h"
#include "game/combat/targets_helper.h"
#include "game/core/touch_target.h"
#include "game/menu/widget_kit.h"
#include "game/modes/ui_element.h"
#include "game/vehicle/button_input.h"
#include "game/vehicle/camera_rig.h"

using namespace engine;

namespace game {

namespace {
const Color kPedalIcon{0.08f, 0.1f, 0.13f, 0.6f};
constexpr int kPedalGlyphSize = 56;  // reference units, large enough to read under a thumb
constexpr int kHudFont = 22;

// A pedal: held down, not clicked.
ButtonInput* HoldButton(const char* name, GameObject* parent, Vector2 anchor, Vector2 pos,
                        const char* glyph) {
    GameObject* obj = widgets::Node(name, parent, anchor, pos, {130, 130});
    obj->AddComponent<ui::Image>()->color = Color{1, 1, 1, 0.35f};
    // The icon is a plain square with no picture: dark, so the white glyph on it reads (a
    // white square hid the white caption).
    GameObject* icon = widgets::Panel("Icon", obj, {0.5f, 0.5f}, {0, 0}, {90, 90}, {0.5f, 0.5f}, kPedalIcon);
    icon->GetComponent<ui::Image>()->raycastTarget = false;
    widgets::Label("Text", icon, {0.5f, 0.5f}, {0, 0}, {90, 90}, glyph, kPedalGlyphSize);
    auto* hold = obj->AddComponent<ButtonInput>();
    hold->iconButton = icon;
    return hold;
}

ui::Button* ClickButton(const char* name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                        const widgets::Words& caption) {
    return widgets::Button(name, parent, anchor, pos, size, caption, {}, "Text", widgets::kButton, kHudFont);
}

// A bar of the player's vehicle, from the top left.
ui::Image* VehicleBar(const char* name, GameObject* parent, Vector2 pos, Color color) {
    return widgets::Bar(name, "Fill", parent, {0, 1}, pos, {300, 24}, color);
}
}  // namespace

UIelement* BuildBattleHud() {
    // The HUD rides on the camera rig: components find it on the main camera's root object.
    GameObject* root = BuildCameraRig("HUD").rig;

    GameObject* canvas = GameObject::Create("Canvas", &root->transform());
    canvas->AddComponent<ui::Canvas>();

    // The registry lives beside the HUD, which it reports to at the end of a battle.
    root->AddComponent<TargetsHelper>();
    auto* hud = root->AddComponent<UIelement>();
    hud->Build(*canvas);
    return hud;
}

void UIelement::Build(GameObject& canvas) {
    if (CanvasObj) {
        Log::Warning("HUD: already built");
        return;
    }
    CanvasObj = &canvas;
    BuildDrivingControls(canvas);
    BuildPauseMenu(canvas);
    BuildResultPanels(canvas);
    BuildRadar();
    BuildWeaponControls(canvas);
    BuildMissionPanel(canvas);

    for (int i = 1; i <= 3; ++i) {
        std::string name = "metal_hit_" + std::to_string(i);
        AudioClipPtr clip = AudioClips::Get(name);
        sndMetalHit.push_back(clip ? clip : AudioClip::Create(name, 0.3f + 0.05f * static_cast<float>(i)));
    }
}

void UIelement::BuildDrivingControls(GameObject& canvas) {
    GameObject* canvasObj = &canvas;
    GameObject* controls = GameObject::Create("PanelButtonControl", &canvasObj->transform());
    ui::RectOf(controls)->Stretch();
    PanelButtonControl = controls;
    // The on-screen pedals are the phone's controls; a desktop drives with the keyboard.
    controls->SetActive(Platform::IsMobile());
    buttonLeft = HoldButton("ButtonLeft", controls, {0, 0}, {90, 90}, "◀");
    buttonRight = HoldButton("ButtonRight", controls, {0, 0}, {250, 90}, "▶");
    buttonBreak = HoldButton("ButtonBreak", controls, {1, 0}, {-250, 90}, "▼");
    buttonGas = HoldButton("ButtonGas", controls, {1, 0}, {-90, 90}, "▲");
    ButtonInput* nitro = HoldButton("ButtonNitro", controls, {1, 0}, {-90, 250}, "N");
    nitro->gameObject()->SetActive(false);  // shown by assembly when the vehicle has a booster
    buttonNitro = nitro;

    stripHPFill = VehicleBar("StripHP", canvasObj, {170, -30}, Color{0.2f, 0.85f, 0.2f, 1});
    stripEnergyFill = VehicleBar("StripEnergy", canvasObj, {170, -62}, Color{0.2f, 0.6f, 1, 1});
    textStrength = widgets::Label("TextStrength", canvasObj, {0, 1}, {170, -30}, {300, 24}, "0", kHudFont);
    textRecovery = widgets::Label("TextRecovery", canvasObj, {0, 1}, {380, -62}, {110, 24}, "0/s", kHudFont);
    textSpeed = widgets::Label("TextSpeed", canvasObj, {0.5f, 0}, {0, 40}, {200, 40}, "", kHudFont);

    ButtonVehicleResp = ClickButton("ButtonVehicleResp", canvasObj, {1, 1}, {-60, -60}, {90, 90}, "R");
}

void UIelement::BuildPauseMenu(GameObject& canvas) {
    GameObject* canvasObj = &canvas;
    ui::Button* pause = ClickButton("ButtonMenu", canvasObj, {1, 1}, {-160, -60}, {90, 90}, "II");
    // By touch a little lower, clear of the weapon switches on a wide phone's short screen.
    GameObject* menu =
        widgets::Node("PanelMenu", canvasObj, {0.5f, 0.5f}, {0, touch::Pick(0, -40)}, {420, 260});
    menu->AddComponent<ui::Image>()->color = Color{0, 0, 0, 0.7f};
    ui::Button* resume = ClickButton("ButtonResume", menu, {0.5f, 0.5f}, {0, 50}, {300, 70},
                                     widgets::Key("text_btn_resume", "Resume"));
    ui::Button* exitMenu = ClickButton("ButtonExitMenu", menu, {0.5f, 0.5f}, {0, -50}, {300, 70},
                                       widgets::Key("text_btn_exit", "Exit"));
    // Offline the open menu stops the battle; its title says so.
    widgets::Label("TextPause", menu, {0.5f, 1}, {0, -22}, {400, 32}, widgets::Key("text_pause", "Paused"),
                   kHudFont);
    menu->SetActive(false);
    PanelMenu = menu;
    buttonExitMenu = exitMenu;

    ui::Button* exit = ClickButton("ButtonExit", canvasObj, {0.5f, 0}, {0, 140}, {300, 70},
                                   widgets::Key("text_btn_toGarage", "To the garage"));
    exit->gameObject()->SetActive(false);  // the result panel shows it when the battle ends
    ButtonExit = exit->gameObject();

    Weak<UIelement> self(this);
    pause->onClick.AddListener([self] {
        if (self) self->TogglePauseMenu();
    });
    resume->onClick.AddListener([self] {
        if (self) self->TogglePauseMenu();
    });
    exitMenu->onClick.AddListener([self] {
        if (self) self->BackToGarage();
    });
    exit->onClick.AddListener([self] {
        if (self) self->BackToGarage();
    });
}

}  // namespace game
