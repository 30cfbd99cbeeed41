#pragma once
// The HUD's auto-fire panel: one switch per weapon kind the player's vehicle carries, each
// green while its kind fires by itself and red while it is held, and the panel's own button
// coloured by the whole: green all on, red all off, yellow mixed.
#include <array>

#include "engine/core/game_object.h"
#include "engine/math/math.h"
#include "game/core/weapon_kind.h"

namespace engine::ui {
class Image;
class LinearLayoutGroup;
}  // namespace engine::ui

namespace game {

class VehicleController;

class AutoFirePanel {
public:
    static constexpr float kWidthPadding = 10.0f;  // pixels added to the children's widths
    static constexpr engine::Color kOn{0, 1, 0, 1};
    static constexpr engine::Color kOff{1, 0, 0, 1};
    static constexpr engine::Color kMixed{1, 0.92156863f, 0.015686275f, 1};

    engine::Weak<engine::GameObject> panel;       // PanelActiveGun, four children in kind order
    engine::Weak<engine::ui::Image> buttonImage;  // ButtonAutoFire's image

    // Shows or hides the panel.
    void TogglePanel(VehicleController* vehicle);
    // Turns the switch of one kind.
    void Toggle(WeaponKind kind, VehicleController* vehicle);

private:
    void RefreshIfShown(VehicleController* vehicle);
    void Refresh(VehicleController& vehicle);
};

}  // namespace game
