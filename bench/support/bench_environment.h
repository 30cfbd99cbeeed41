#pragma once
// A benchmark's own data folder and the repository's assets, with an in-memory store and no log
// on the terminal; the folder goes when the benchmark ends.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/platform/platform.h"
#include "engine/prefs/player_prefs.h"
#include "game/combat/weapon_maker.h"

class BenchEnvironment {
public:
    explicit BenchEnvironment(const std::string& name)
        : dir_(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
        engine::Log::SetEcho(false);
        std::filesystem::create_directories(dir_);
        engine::PlatformOptions o = engine::Platform::options();
        o.dataDir = dir_;
        engine::Platform::Configure(o);
        engine::PlayerPrefs::UseInMemory();
        engine::Resources::SetRoot(BB_ASSETS_DIR);
        game::InstallWeapons();  // the vehicles' weapon blocks fire
    }
    ~BenchEnvironment() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    BenchEnvironment(const BenchEnvironment&) = delete;
    BenchEnvironment& operator=(const BenchEnvironment&) = delete;
    const std::filesystem::path& dataDir() const { return dir_; }

private:
    std::filesystem::path dir_;
};
