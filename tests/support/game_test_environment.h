#pragma once
// The surroundings a scene test needs: a data folder of its own, the repository's assets, an
// in-memory store, the combat effect templates, no touch controls and no leftovers of an
// earlier test (block caches, links, held keys). Everything goes back as it was when the environment goes.
#include <filesystem>
#include <string>

#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/prefs/player_prefs.h"
#include "game/combat/combat_effects.h"
#include "game/core/block_catalog.h"
#include "game/core/block_links.h"
#include "game/modes/replay_session.h"
#include "support/temp_folder.h"

using namespace game;

class GameTestEnvironment {
public:
    explicit GameTestEnvironment(const std::string& prefix = "bb-game") : folder_(prefix) {
        saved_ = engine::Platform::options();
        engine::PlatformOptions o = saved_;
        o.dataDir = folder_.path();
        o.touch = false;
        engine::Platform::Configure(o);
        engine::PlayerPrefs::UseInMemory();
        engine::Resources::SetRoot(BB_SOURCE_DIR "/assets");
        BlockCatalog::ClearCache();
        BlockLinks::Reset();
        engine::Input::Reset();
        RegisterCombatEffects();  // weapons build their tracers, rockets and numbers by path
    }
    ~GameTestEnvironment() {
        ReplaySession::Get().Finish();  // no recording or playback outlives the test's world
        engine::Input::Reset();
        engine::Platform::Configure(saved_);
    }
    GameTestEnvironment(const GameTestEnvironment&) = delete;
    GameTestEnvironment& operator=(const GameTestEnvironment&) = delete;

    const std::filesystem::path& dataDir() const { return folder_.path(); }
    // The first start's vehicle as the file of slot 0.
    void CopyStarterVehicle() const {
        std::filesystem::copy_file(BB_SOURCE_DIR "/assets/VehicleStart/Vehicle_start.json",
                                   dataDir() / "Vehicle0.json",
                                   std::filesystem::copy_options::overwrite_existing);
    }

private:
    TempFolder folder_;
    engine::PlatformOptions saved_;
};
