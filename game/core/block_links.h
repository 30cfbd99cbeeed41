#pragma once
// What a block asks of the classes around it. The battle HUD (UIelement), the vehicle root
// (VehicleController) and the networked vehicle (SyncVehicle) live in subsystems that build on
// this one, so each of them fills in its answer here when it starts, and the block holds
// them as plain components. An answer left empty means "absent" (no HUD: the garage; no
// networked vehicle: an offline one).
#include <functional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace game {

struct BlockLinks {
    using Ref = engine::Weak<engine::Component>;

    // The networked vehicle component (SyncVehicle) on an object.
    std::function<Ref(engine::GameObject&)> syncVehicleOf;
    // This client drives (has authority over) that networked vehicle.
    std::function<bool(engine::Component& syncVehicle)> hasAuthority;
    // This instance is the game server.
    std::function<bool()> isServer;
    // The battle HUD (UIelement) on the root object of the main camera's hierarchy.
    std::function<Ref()> battleHud;
    // The local player's vehicle root (VehicleController) as the HUD knows it.
    std::function<Ref(engine::Component& hud)> hudPlayerVehicle;
    // The HUD's metal hit sounds.
    std::function<std::vector<engine::AudioClipPtr>(engine::Component& hud)> hudMetalHits;
    // The vehicle root controller (VehicleController) on an object.
    std::function<Ref(engine::GameObject&)> vehicleOf;
    // The networked vehicle component (SyncVehicle) of a vehicle root.
    std::function<Ref(engine::Component& vehicle)> syncOfVehicle;

    static BlockLinks& Get();
    // Back to all answers empty (tests).
    static void Reset() { Get() = BlockLinks{}; }
};

}  // namespace game
