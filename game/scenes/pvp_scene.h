#pragma once
namespace engine {
class Scene;
}

namespace game {

// The asynchronous player-against-player arena: the player's vehicle root "PlayerVehicle", one
// computer-driven root "VehicleAI_Pvp" that stays inactive until the opponent service sends a
// vehicle string, the battle HUD with its status panel "PanelPvpInfo", and the mode's
// controller "PvpMode", which asks for the opponent once the player's vehicle is built.
void BuildPvpScene(engine::Scene& scene);

}  // namespace game
