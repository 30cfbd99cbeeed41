#pragma once
// The real garage scene in a fresh world and data folder, driven with the pointer as a
// player would drive it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audio_play_log.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/platform/clock.h"
#include "engine/platform/platform.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/ui/pointer_driver.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/connection_point.h"
#include "game/core/localization_text.h"
#include "game/core/player_prefs_safe.h"
#include "game/core/save_load_data.h"
#include "game/garage/build_vehicle.h"
#include "game/garage/connection_rules.h"
#include "game/menu/menu_ui.h"
#include "game/scenes/scene_registry.h"
#include "game/services/firecasts.h"
#include "game/services/rate_us.h"
#include "game/vehicle/vehicle_controller.h"

using namespace game;

class GarageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "bb-garage-XXXXXX").string();
        dataDir = mkdtemp(pattern.data());
        engine::PlatformOptions options;
        options.dataDir = dataDir;
        options.language = "English";
        engine::Platform::Configure(options);
        engine::PlayerPrefs::UseInMemory();
        engine::Clock::SetFixed({2024, 3, 15, 12, 0, 0});
        engine::Screen::SetSize(1280, 720);
        engine::Log::SetEcho(false);
        LocalizationText::Reset();
        Firecasts::ClearEvents();
        RateUs::BeginSession();
        engine::AudioPlayLog::Clear();
    }
    void TearDown() override {
        driver.reset();
        world.reset();
        engine::Screen::SetSize(1280, 720);
        engine::Clock::ClearFixed();
        engine::Platform::Configure({});
        engine::PlayerPrefs::UseInMemory();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    // A player who already chose a name, drew today's tasks, took today's gift and (unless
    // asked later) answered the advertising question, so no card covers the garage.
    void Named(bool adsAnswered = true) {
        engine::PlayerPrefs::SetString("playerName", "Tester");
        if (adsAnswered) {
            engine::PlayerPrefs::SetInt("acceptedAds", 1);
            engine::PlayerPrefs::SetInt("userConsent", 1);
            engine::PlayerPrefs::SetInt("acceptedGDPR", 1);
        }
        engine::PlayerPrefs::SetInt("setTask", 1);
        engine::PlayerPrefs::SetString("curDate",
                                       engine::Clock::FormatUniversalSortable(engine::Clock::UtcNow()));
        const engine::DateTime today = engine::Clock::Now();
        engine::PlayerPrefs::SetInt("currentData", today.day);
        engine::PlayerPrefs::SetInt("currentMM", today.month);
        engine::PlayerPrefs::SetInt(
            "giftDay",
            static_cast<int>(engine::Clock::ToUnixSeconds({today.year, today.month, today.day}) / 86400));
    }

    // Writes a vehicle file for slot 0 and marks the installation as started before (with
    // the rating prompt's counter the first start sets).
    void WriteVehicle(const SaveArrVehicle& record) {
        engine::PlayerPrefs::SetInt("firstGame", 1);
        engine::PlayerPrefs::SetInt("RateUs", 2);
        PlayerPrefsSafe::SetInt("SetSelf", 1);
        PlayerPrefsSafe::SetInt("spaceBlockSelf", 10);
        SaveLoadData writer;
        ASSERT_TRUE(writer.SaveData(record));
    }

    void StartGarage() {
        world = std::make_unique<engine::World>();
        RegisterGameScenes();
        world->LoadSceneNow("garage");
        driver = std::make_unique<engine::ui::PointerDriver>(*world);
        world->RunSeconds(1.0f);  // one block per 0.01 s, then the camera settles
    }

    engine::GameObject* Find(const std::string& path) { return world->FindObject(path, true); }
    std::string TextOf(const std::string& path) {
        engine::GameObject* obj = Find(path);
        auto* text = obj ? obj->GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->text : "<no text at " + path + ">";
    }
    bool Active(const std::string& path) {
        engine::GameObject* obj = Find(path);
        return obj && obj->activeInHierarchy();
    }
    MenuUI& menu() { return *MenuUI::Current(); }
    BuildVehicle& build() { return *menu().GetComponent<BuildVehicle>(); }
    VehicleController& vehicle() { return *Find("GarageVehicle")->GetComponent<VehicleController>(); }
    std::optional<SaveArrVehicle> File() { return SaveLoadData::Current()->LoadData(); }

    engine::Vector2 ScreenOf(engine::Vector3 world) {
        engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // What the pointer's ray meets there on the vehicle layer.
    engine::GameObject* UnderPointer(engine::Vector2 screen) {
        engine::Ray ray = engine::Camera::main()->ScreenPointToRay({screen.x, screen.y, 0});
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, 50, kVehicleLayerMask)) return nullptr;
        return hit.gameObject();
    }

    // A free connection point of a placed block that faces the camera, where a cube-sized block
    // has room, and the screen spot over it that the player would drag to.
    struct Target {
        engine::Transform* point = nullptr;
        engine::GameObject* owner = nullptr;
        engine::Vector2 screen{0};
    };
    std::optional<Target> FreeSpotForCube() {
        const engine::Vector3 eye = engine::Camera::main()->transform()->position();
        for (const auto& entry : vehicle().blocks().blocks()) {
            engine::GameObject* owner = entry.get();
            ConnectionPoint* block = owner ? owner->GetComponent<ConnectionPoint>() : nullptr;
            if (!block) continue;
            for (engine::Transform* point : block->pointConnection) {
                if (!connection_rules::IsFreePoint(*point)) continue;
                const engine::Vector3 p = point->position();
                const engine::Vector3 out = point->rotation() * engine::Vector3(-1, 0, 0);
                if (glm::dot(out, glm::normalize(eye - p)) < 0.4f) continue;
                if (!engine::Physics::OverlapBox(p + out * 0.5f, engine::Vector3(0.46f), point->rotation())
                         .empty())
                    continue;
                // Aim a little inside the face so the ray meets the owner near the point.
                const engine::Vector2 s = ScreenOf(p - out * 0.02f);
                if (s.y < 0.2f * engine::Screen::height || s.y > 0.8f * engine::Screen::height) continue;
                if (s.x < 0.25f * engine::Screen::width || s.x > 0.72f * engine::Screen::width) continue;
                if (UnderPointer(s) != owner) continue;
                return Target{point, owner, s};
            }
        }
        return std::nullopt;
    }

    // Press on the palette button, drag up over the target and let go.
    void DragFromPalette(const std::string& blockName, engine::Vector2 target) {
        engine::Rect r = engine::ui::ScreenRectOf(Find("Canvas/PanelBlockList/" + blockName));
        driver->Press(r.Center());
        driver->DragTo(target, 8);
        driver->MoveTo(target);
        driver->Release();
    }

    int Owned(const std::string& name) { return PlayerPrefsSafe::GetInt(name); }

    std::filesystem::path dataDir;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::ui::PointerDriver> driver;
};
