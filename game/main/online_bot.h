#pragma once
// What a --connect run does and watches besides fighting, for tests and benchmarks:
//   --drive-seconds=S  the own vehicle drives (full throttle, full steering) for S seconds
//                      after it starts, then brakes and parks; its weapons stay silent
//   --act-at=S         game time at which the actions below happen (default 3)
//   --chat=TEXT        sends one chat line
//   --shoot=PLAYER:SERIAL:DAMAGE  reports one hit on that player's block (repeatable)
//   --shoot-at=S       game time of the hits instead (default the act-at time)
//   --shoot-for=S      repeats the hits every frame for that long (default once)
// It counts the other players' vehicles built here as remote copies, how far each copy
// stands from its owner's last report, and the chat lines received; it keeps every line the
// battle's chat showed over the battle (arrivals and departures too).
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world_system.h"
#include "engine/math/math.h"

namespace engine {
class World;
}

namespace game {

class SyncVehicle;

class OnlineBot : public engine::WorldSystem {
public:
    struct Shot {
        std::string player;
        int32_t serial = 0;
        int32_t damage = 0;
    };
    struct Options {
        std::optional<double> driveSeconds;
        double actAt = 3;
        std::optional<double> shootAt;
        double shootFor = 0;
        std::string chat;
        std::vector<Shot> shots;
    };
    static constexpr double kStillSeconds = 1.0;  // an owner counts as standing after this

    // The options above among the run's name=value flags; refusals are returned as texts.
    static Options Read(const std::vector<std::string>& extra, std::vector<std::string>& refused);

    OnlineBot(engine::World& world, Options options);
    ~OnlineBot() override;
    void AfterUpdate() override;
    void AddToReport(nlohmann::json& j) const;

private:
    struct Copy {
        std::string playerName;
        int blocks = 0;
        int showShots = 0;
        bool present = true;
        bool fellApart = false;
        engine::Vector3 report{0};
        double reportSince = 0;
        float placementError = 0;
        nlohmann::json strengths;
    };
    void Watch(SyncVehicle& v);
    void Act(SyncVehicle& own);
    void Shoot(SyncVehicle& own);
    void ReadChat();

    engine::World& world_;
    Options options_;
    bool hooked_ = false;
    bool acted_ = false;
    bool shot_ = false;
    std::map<std::string, Copy> copies_;
    nlohmann::json own_;
    int ownBlocks_ = 0;  // the most blocks the own vehicle stood with
    std::vector<std::string> chatShown_;
    size_t chatLinesRead_ = 0;
};

}  // namespace game
