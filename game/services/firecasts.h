#pragma once
// Game events for the analytics service. Until the service is wired in, events are kept in
// a short in-memory list (tests and the developer log read it); the operations stay the same.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace game {

// The kind of a rewarded advertisement; events name their parameter after it.
enum class TypeAds { Menu = 0, Coins2x = 1 };

class Firecasts : public engine::Component {
public:
    static constexpr size_t kMaxEvents = 256;
    static constexpr const char* kLevelStart = "level_start";
    static constexpr const char* kLevelParameter = "level";
    static constexpr const char* kRewardAds = "reward_ads";
    static constexpr const char* kSuccessfully = "successfully";

    struct Event {
        std::string name;
        std::string parameter;
        int value = 0;
    };

    static Firecasts* scr;

    ~Firecasts() override;

    void LevelStart(int _idLevel);
    // A rewarded video asked for, and one watched through.
    void RequestRewardAds(TypeAds _typeAds);
    void SuccessfullyShowRewardAds(TypeAds _typeAds);

    // The events logged this run, oldest first (bounded).
    static const std::vector<Event>& events();
    static void ClearEvents();

    std::string TypeName() const override { return "Firecasts"; }

protected:
    void Awake() override;

private:
    static void Record(Event event);
};

}  // namespace game
