#pragma once
// What the rendering benchmarks share: an offscreen window of either GL flavour at the quality
// a row names (stored as the options screen stores it, then checked in the frame drawn), whole
// vehicles read from files into the garage slot, and the garage standing with one of them.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/sdl/sdl_frontend.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_stats.h"
#include "game/core/atomic_file.h"
#include "game/core/pref_keys.h"
#include "game/core/save_arr_vehicle.h"
#include "game/core/save_load_data.h"
#include "game/scenes/scene_registry.h"
#include "game/vehicle/vehicle_controller.h"

namespace render_stage {

constexpr float kFrame = 1.0f / 60;
constexpr float kSettleSeconds = 1.5f;  // assemble, fall onto the ground
constexpr int kMostAssemblyFrames = 3000;
constexpr int kUploadFrames = 5;  // every mesh on the GPU before the timing
constexpr int kWidth = 1280, kHeight = 720;

inline game::SaveArrVehicle ReadVehicle(const char* path) {
    auto text = game::AtomicFile::Read(path, game::SaveArrVehicle::kMaxTextBytes);
    auto record = game::SaveArrVehicle::FromJson(text.value_or(""));
    return record ? *record : game::SaveArrVehicle{};
}

inline void SaveForSlot(engine::World& world, const game::SaveArrVehicle& record) {
    if (engine::GameObject* data = world.FindObject("SaveLoadData", true))
        if (auto* store = data->GetComponent<game::SaveLoadData>()) store->SaveData(record);
}

inline std::vector<game::VehicleController*> Vehicles(engine::World& world) {
    std::vector<game::VehicleController*> out;
    for (game::VehicleController* v : world.FindObjectsOfType<game::VehicleController>())
        if (v->gameObject()->activeInHierarchy() && !v->life().destroyed()) out.push_back(v);
    return out;
}

inline int BlocksOf(const std::vector<game::VehicleController*>& vehicles) {
    int blocks = 0;
    for (game::VehicleController* v : vehicles) blocks += static_cast<int>(v->blocks().count());
    return blocks;
}

// The level as the options screen applies it in every scene, and software GL as on the machines
// without a GPU. False when no context of that flavour can be made.
inline bool Open(engine::SdlFrontend& frontend, bool es, int quality) {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    engine::Screen::SetSize(kWidth, kHeight);
    engine::RenderSettings::Reset();
    engine::RenderSettings::SetQuality(quality);
    engine::PlayerPrefs::SetInt(game::keys::QualityGraphics, quality);
    engine::FrontendOptions o;
    o.offscreen = true;
    o.width = kWidth;
    o.height = kHeight;
    o.glApi = es ? engine::GlApi::Es : engine::GlApi::Desktop;
    return frontend.Init(o);
}

// The frame just drawn is at the level named: shadows from 1 up, post-processing at 2.
inline bool DrawnAtQuality(int quality, const engine::RenderStats& frame) {
    using engine::RenderSettings;
    const bool shadowsWanted = quality != RenderSettings::kLowQuality;
    return RenderSettings::shadows == shadowsWanted && (!shadowsWanted || frame.shadowDrawCalls > 0) &&
           RenderSettings::postProcessing == (quality == RenderSettings::kHighQuality);
}

// The garage with the vehicle of `vehicleFile` in the slot (null: the starter vehicle of a fresh
// install), assembled and standing. The vehicle's block count, or -1.
inline int StandGarage(engine::World& world, const char* vehicleFile) {
    game::RegisterGameScenes();
    world.LoadSceneNow("garage");
    if (vehicleFile) SaveForSlot(world, ReadVehicle(vehicleFile));
    world.Step(kFrame);
    for (int i = 0; i < kMostAssemblyFrames; ++i) {
        auto vehicles = Vehicles(world);
        if (!vehicles.empty() && !vehicles.front()->assembly().assembling()) break;
        world.Step(kFrame);
    }
    world.RunSeconds(kSettleSeconds);
    const auto vehicles = Vehicles(world);
    return vehicles.size() == 1 ? BlocksOf(vehicles) : -1;
}

}  // namespace render_stage
