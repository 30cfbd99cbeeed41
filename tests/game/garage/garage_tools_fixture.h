#pragma once
// The garage fixture with the tools' helpers: vehicles by connection point, aiming the
// pointer at one point, and the store as one comparable value.
#include <map>
#include <string>

#include "engine/platform/clipboard.h"
#include "engine/prefs/player_prefs.h"
#include "game/core/block_catalog.h"
#include "game/core/vehicle_string.h"
#include "game/garage/garage_tools.h"
#include "tests/game/garage/garage_fixture.h"

class GarageToolsFixture : public GarageFixture {
protected:
    void SetUp() override {
        GarageFixture::SetUp();
        engine::Clipboard::SetBackend({});
        // A player who answered the advertising question long ago: its card covers the tools.
        engine::PlayerPrefs::SetInt("acceptedAds", 1);
        engine::PlayerPrefs::SetInt("userConsent", 1);
        engine::PlayerPrefs::SetInt("acceptedGDPR", 1);
    }
    void TearDown() override {
        engine::Clipboard::SetBackend({});
        GarageFixture::TearDown();
    }

    // The cabin's connection point placement in the root's space, as the cabin file has it.
    static Pose CabinPoint(const std::string& name) {
        auto cabin = BlockCatalog::Find("Cabina");
        for (size_t i = 0; i < (*cabin)->pointConnection.size(); ++i)
            if ((*cabin)->pointConnection[i] == name) return (*cabin)->ConnectionPoses()[i];
        ADD_FAILURE() << "no point " << name;
        return {};
    }
    static void AppendOn(SaveArrVehicle& record, const std::string& block, const std::string& point) {
        const Pose p = CabinPoint(point);
        record.Append(block, p.position, p.rotation);
        record.totalBlock = static_cast<int32_t>(record.EntryCount()) + 1;
    }
    static SaveArrVehicle CabinOnly() {
        SaveArrVehicle record;
        record.totalBlock = 1;
        return record;
    }

    engine::Transform* PointOf(engine::GameObject* owner, const std::string& name) {
        for (engine::Transform* t : owner->GetComponent<ConnectionPoint>()->pointConnection)
            if (t->gameObject()->name() == name) return t;
        return nullptr;
    }
    // The screen spot over a connection point from which a drag snaps to it.
    std::optional<engine::Vector2> Aim(engine::Transform* point) {
        const engine::Vector3 p = point->position();
        const engine::Vector3 out = point->rotation() * engine::Vector3(-1, 0, 0);
        const engine::Vector2 s = ScreenOf(p - out * 0.02f);
        engine::Ray ray = engine::Camera::main()->ScreenPointToRay({s.x, s.y, 0});
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, 50, kVehicleLayerMask))
            return std::nullopt;
        if (engine::math::Distance(hit.point, p) > 0.3f) return std::nullopt;
        return s;
    }
    engine::GameObject* Cabin() { return vehicle().blocks().blocks()[0].get(); }

    // Chooses the tab and the block, then drags it onto the cabin's point.
    void DragOnto(const std::string& tab, const std::string& block, engine::Transform* point) {
        ASSERT_TRUE(point);
        auto spot = Aim(point);
        ASSERT_TRUE(spot) << point->gameObject()->name() << " is not in sight";
        ASSERT_TRUE(driver->Click(tab));
        ASSERT_TRUE(driver->Click("Canvas/PanelBlockList/" + block));
        DragFromPalette(block, *spot);
    }
    void PickUp(engine::GameObject* block) {
        world->RunSeconds(0.6f);  // picking up waits after a put-down
        const engine::Vector3 middle = block->GetComponent<ConnectionPoint>()->correctPos->position();
        const engine::Vector2 s = ScreenOf(middle);
        ASSERT_EQ(UnderPointer(s), block);
        driver->Press(s);
        driver->Release();
    }

    GarageTools& tools() { return build().tools(); }

    // Everything a garage step may move: the file, the money, the stock and the counters.
    struct Store {
        std::string file;
        int money = 0;
        std::map<std::string, int> counts;
        bool operator==(const Store&) const = default;
        friend void PrintTo(const Store& s, std::ostream* os) {
            *os << s.file << " money " << s.money;
            for (const auto& [k, v] : s.counts)
                if (v) *os << " " << k << "=" << v;
        }
    };
    Store Now() {
        Store s;
        auto file = File();
        s.file = file ? VehicleString::Write(*file) + "#" + std::to_string(file->totalBlock) : "<none>";
        s.money = PlayerPrefsSafe::GetInt("plmSelf");
        for (const std::string& name : BlockCatalog::Names()) s.counts[name] = PlayerPrefsSafe::GetInt(name);
        for (int i = 0; i < 10; ++i) {
            const std::string key = "dailyTaskValue_" + std::to_string(i);
            s.counts[key] = PlayerPrefsSafe::GetInt(key);
        }
        return s;
    }
};
