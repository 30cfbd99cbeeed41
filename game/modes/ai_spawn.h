#pragma once
// The spawner of a battle scene's prepared computer vehicles (inactive until chosen): in the
// derby it wakes some of them once, by the player's derby level; on the mission map it wakes
// each one the first time the player comes near, with a random built-in vehicle.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {
class RandomGenerator;
}

namespace game {

class VehicleController;

// One prepared vehicle to wake and the built-in vehicle it becomes.
struct SpawnChoice {
    int index = 0;
    std::string nameAI;
    bool operator==(const SpawnChoice&) const = default;
};

struct DerbyLineup {
    std::vector<SpawnChoice> woken;
    std::vector<bool> shootingAtAI;  // one per prepared vehicle: it fights only the player
};

class AISpawn : public engine::Component {
public:
    static constexpr int kMaxLevel = 13;  // built-in vehicles "AI_0" ... "AI_13"
    static constexpr int kShootingAtAILevel = 6;
    static constexpr int kMaxDerbyOpponents = 4;
    static constexpr float kMapWakeDistance = 250.0f;  // units from the player
    static constexpr int kMapFirstVehicle = 3;         // the map draws "AI_3" ... "AI_13"
    static constexpr const char* kPrefix = "AI_";

    std::vector<engine::Weak<VehicleController>> vehicleControllsAI;
    int levelAI = 0;
    bool ModDerby = false;
    engine::Weak<engine::GameObject> playerObj;  // the player's vehicle

    // The derby's choice for a level (clamped to 0 ... kMaxLevel) among `prepared` vehicles.
    static DerbyLineup ChooseDerby(int level, int prepared, engine::RandomGenerator& random);
    // "AI_" + a number drawn from kMapFirstVehicle to kMaxLevel.
    static std::string ChooseMapVehicle(engine::RandomGenerator& random);

    void ModeDerby();
    void ForMap();

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "AISpawn"; }

protected:
    void Start() override;
    void Update() override;

private:
    static void Wake(VehicleController& vehicle, const std::string& nameAI);
};

}  // namespace game
