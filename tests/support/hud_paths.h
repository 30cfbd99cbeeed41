#pragma once
// The battle HUD's widgets found as the e2e scripts find them: by object path under the HUD's
// canvas, so tests read what a player sees and not the HUD's own references.
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "game/modes/ui_element.h"

namespace hud_paths {

inline constexpr const char* kResultPanel = "PanelDestroyEnemy";
inline constexpr const char* kMoneyPanel = "PanelDestroyEnemy/PanelMoney";
inline constexpr const char* kVerdict = "PanelDestroyEnemy/TextResult";
inline constexpr const char* kDoubleRewardButton = "PanelDestroyEnemy/PanelMoney/Button2xMoney";
inline constexpr const char* kDoubleRewardLabel =
    "PanelDestroyEnemy/PanelMoney/Button2xMoney/textButton2xMoney";
inline constexpr const char* kExitButton = "ButtonExit";
inline constexpr const char* kPauseMenu = "PanelMenu";
inline constexpr const char* kWeaponSwitches = "PanelActiveGun";
inline constexpr const char* kMissionPanel = "PanelMission";
inline constexpr const char* kMoneyText = "textPlayerMoney";
inline constexpr const char* kStrengthBar = "StripHP/Fill";
inline constexpr const char* kEnergyBar = "StripEnergy/Fill";
inline constexpr const char* kStrengthText = "TextStrength";
inline constexpr const char* kRecoveryText = "TextRecovery";
inline constexpr const char* kSpeedText = "TextSpeed";

// One category's count (destroyed, damage, shot down) and its money.
inline std::string Count(int category) {
    return "PanelDestroyEnemy/TextDamageNumber_" + std::to_string(category);
}
inline std::string Money(int category) {
    return "PanelDestroyEnemy/PanelMoney/TextDamageMoney_" + std::to_string(category);
}

inline engine::GameObject* Object(const game::UIelement& hud, std::string_view path) {
    engine::GameObject* canvas = hud.Canvas();
    engine::Transform* t = canvas ? canvas->transform().Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}

template <class T>
T* Get(const game::UIelement& hud, std::string_view path) {
    engine::GameObject* obj = Object(hud, path);
    return obj ? obj->GetComponent<T>() : nullptr;
}

// The text shown at that path, or "(none)" where nothing shows text.
inline std::string Text(const game::UIelement& hud, std::string_view path) {
    engine::ui::Text* text = Get<engine::ui::Text>(hud, path);
    return text ? text->text : std::string("(none)");
}

inline bool Shown(const game::UIelement& hud, std::string_view path) {
    engine::GameObject* obj = Object(hud, path);
    return obj && obj->activeSelf();
}

}  // namespace hud_paths
