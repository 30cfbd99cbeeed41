#pragma once
// What a vehicle needs of the battle HUD and of the garage menu. Both live on the root
// object of the main camera's hierarchy; the HUD and menu components implement these
// interfaces, and a vehicle finds them there. No HUD means the vehicle stands in the garage.
#include <functional>
#include <string>

#include "engine/math/math.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

class VehicleController;

enum class HudButton { Break, Gas, Right, Left, Nitro };

class VehicleHud {
public:
    virtual ~VehicleHud() = default;

    // InputButton of one of the HUD's hold buttons: 1 while held, else 0.
    virtual float ButtonValue(HudButton button) const = 0;
    virtual void ShowNitroButton(bool show) = 0;
    virtual void SetSpeedText(const std::string& text) = 0;
    virtual void SetRecoveryText(const std::string& text) = 0;
    virtual void ShowRespawnButton(bool show) = 0;
    // Replaces the respawn button's listeners by this one.
    virtual void SetRespawnAction(std::function<void()> action) = 0;
    // Adds a listener to the pause menu's exit button.
    virtual void AddExitMenuAction(std::function<void()> action) = 0;
    // The vehicle the HUD's bars and buttons follow.
    virtual void SetPlayerVehicle(VehicleController* vehicle) = 0;
    virtual VehicleController* PlayerVehicle() const = 0;
    virtual void TogglePauseMenu() = 0;
    // A battle scene has been loaded (weapons stay still until then).
    virtual bool BattleSceneLoaded() const { return false; }
    // The canvas object that floating damage numbers are attached to, or null.
    virtual engine::GameObject* DamageNumberCanvas() const { return nullptr; }
    // The aim mark over the player's weapon target, at a screen point (pixels, origin
    // bottom-left); a HUD without one ignores it.
    virtual void PlaceAimMark(engine::Vector2 screen) { (void)screen; }

    // The HUD on the main camera's root object, or null (garage, tests without a HUD).
    static VehicleHud* Find();
};

class GarageMenuHooks {
public:
    virtual ~GarageMenuHooks() = default;
    // The main menu's garage button, hidden while a vehicle is being assembled.
    virtual void ShowGarageButton(bool show) = 0;

    // The main menu on the main camera's root object, or null outside the garage.
    static GarageMenuHooks* Find();
};

}  // namespace game
