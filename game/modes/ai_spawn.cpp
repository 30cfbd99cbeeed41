#include "game/modes/ai_spawn.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/prefs/player_prefs.h"
#include "game/core/pref_keys.h"
#include "game/vehicle/vehicle_controller.h"

using namespace engine;

namespace game {

namespace {
constexpr int kShootingAtAIChance = 10;  // one draw in ten ...
constexpr int kShootingAtAIDraw = 3;     // ... comes up this number

// The first levels' opponents, each a prepared vehicle and the built-in vehicle it becomes
// (index 3 faces the player across the arena). Chosen by playing the starter vehicle under
// autoplay, 20 seeds a level (bench/difficulty_table.sh), for a climb a new player can make.
struct FirstLevelOpponent {
    int index;
    int vehicle;
};
const std::vector<FirstLevelOpponent> kFirstLevels[] = {
    {{3, 0}},
    {{3, 1}},
    {{1, 0}, {2, 0}, {3, 0}},
};
constexpr int kFirstRandomLevel = static_cast<int>(std::size(kFirstLevels));
}  // namespace

DerbyLineup AISpawn::ChooseDerby(int level, int prepared, RandomGenerator& random) {
    level = std::clamp(level, 0, kMaxLevel);
    prepared = std::max(prepared, 0);
    DerbyLineup lineup;
    lineup.shootingAtAI.assign(static_cast<size_t>(prepared), false);
    auto wake = [&](int index, int vehicle) {
        if (index < prepared) lineup.woken.push_back({index, kPrefix + std::to_string(vehicle)});
    };
    if (level < kFirstRandomLevel) {
        for (const FirstLevelOpponent& o : kFirstLevels[level]) wake(o.index, o.vehicle);
    } else {
        const int count = random.Range(1, kMaxDerbyOpponents + 1);
        for (int i = 0; i < count; ++i) wake(i, level);
        if (level >= kShootingAtAILevel)
            for (size_t i = 0; i < lineup.shootingAtAI.size(); ++i)
                lineup.shootingAtAI[i] = random.Range(0, kShootingAtAIChance) == kShootingAtAIDraw;
    }
    return lineup;
}

std::string AISpawn::ChooseMapVehicle(RandomGenerator& random) {
    return kPrefix + std::to_string(random.Range(kMapFirstVehicle, kMaxLevel + 1));
}

void AISpawn::Wake(VehicleController& vehicle, const std::string& nameAI) {
    // Named before it starts: its assembly reads the name.
    vehicle.assembly().SetTemplateName(nameAI);
    vehicle.gameObject()->SetActive(true);
}

void AISpawn::Start() {
    if (ModDerby) ModeDerby();
}

void AISpawn::Update() {
    if (!ModDerby && playerObj) ForMap();
}

void AISpawn::ModeDerby() {
    levelAI = PlayerPrefs::GetInt(keys::levelAI);
    const DerbyLineup lineup =
        ChooseDerby(levelAI, static_cast<int>(vehicleControllsAI.size()), Random::generator());
    levelAI = std::clamp(levelAI, 0, kMaxLevel);
    for (const SpawnChoice& choice : lineup.woken)
        if (VehicleController* vehicle = vehicleControllsAI[static_cast<size_t>(choice.index)].get())
            Wake(*vehicle, choice.nameAI);
    for (size_t i = 0; i < lineup.shootingAtAI.size(); ++i)
        if (VehicleController* vehicle = vehicleControllsAI[i].get())
            vehicle->targeting().SetSparesComputerVehicles(lineup.shootingAtAI[i]);
}

void AISpawn::ForMap() {
    GameObject* player = playerObj.get();
    if (!player) return;
    const Vector3 at = player->transform().position();
    for (const auto& slot : vehicleControllsAI) {
        VehicleController* vehicle = slot.get();
        // A slot whose vehicle never was or is gone keeps no later vehicle asleep.
        if (!vehicle) continue;
        GameObject* obj = vehicle->gameObject();
        // Being inactive is the only mark of a vehicle still to be woken, and skipping active ones
        // keeps their names from being drawn anew every frame.
        if (obj->activeSelf()) continue;
        if (math::Distance(obj->transform().position(), at) <= kMapWakeDistance)
            Wake(*vehicle, ChooseMapVehicle(Random::generator()));
    }
}

void AISpawn::Inspect(Inspector& out) const {
    out.Field("levelAI", levelAI);
    out.Field("ModDerby", ModDerby);
    out.Field("vehicleControllsAI", static_cast<int>(vehicleControllsAI.size()));
    int awake = 0;
    for (const auto& slot : vehicleControllsAI)
        if (slot && slot->gameObject()->activeSelf()) ++awake;
    out.Field("awake", awake);
}

}  // namespace game
