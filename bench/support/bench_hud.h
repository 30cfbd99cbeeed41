#pragma once
// A battle HUD that shows nothing: the vehicle runs its battle rules without any widgets.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "game/vehicle/vehicle_hud.h"

using namespace game;

class BenchHud : public engine::Component, public VehicleHud {
public:
    bool battleScene = false;  // weapons stay still unless a benchmark wants them

    float ButtonValue(HudButton) const override { return 0; }
    void ShowNitroButton(bool) override {}
    void SetSpeedText(const std::string&) override {}
    void SetRecoveryText(const std::string&) override {}
    void ShowRespawnButton(bool) override {}
    void SetRespawnAction(std::function<void()>) override {}
    void AddExitMenuAction(std::function<void()>) override {}
    void SetPlayerVehicle(VehicleController*) override {}
    VehicleController* PlayerVehicle() const override { return nullptr; }
    void TogglePauseMenu() override {}
    bool BattleSceneLoaded() const override { return battleScene; }
};
