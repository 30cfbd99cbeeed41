#pragma once
// Game events for analytics. Each event carries one named integer parameter; the analytics
// layer writes it to the data folder's "analytics.jsonl" and uploads it when an address is
// set. The last events of the run are also kept in memory for tests and the developer log.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace game {

class AnalyticsService;

// Kind of rewarded ad; an event about one names its parameter after the value's name.
enum class TypeAds { Menu = 0, Coins2x = 1 };
const char* TypeAdsName(TypeAds type);

class Firecasts : public engine::Component {
public:
    static constexpr size_t kMaxEvents = 256;
    static constexpr const char* kLevelStart = "level_start";
    static constexpr const char* kLevelEnd = "level_end";
    static constexpr const char* kLevelParameter = "level";
    static constexpr const char* kRewardAds = "reward_ads";
    static constexpr const char* kSuccessfully = "successfully";
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr const char* kPreviousFileName = "analytics.1.jsonl";  // the file before it turned over
    static constexpr const char* kPendingFileName = "analytics.pending.jsonl";  // not yet uploaded

    struct Event {
        std::string name;
        std::string parameter;
        int value = 0;
    };

    static Firecasts* Current() { return current_; }

    Firecasts();
    ~Firecasts() override;

    void LevelStart(int _idLevel);
    void LevelEnd(int _idLevel);
    void RequestRewardAds(TypeAds _typeAds);
    void SuccessfullyShowRewardAds(TypeAds _typeAds);
    void OpenLootBox();
    void ClickLocalAds();

    // True once the analytics layer's start-up check has ended (set from its thread).
    bool collectionEnabled() const { return collectionEnabled_.load(); }
    // Null before Awake.
    AnalyticsService* service() { return service_.get(); }

    // The events logged this run, oldest first (bounded).
    static const std::vector<Event>& events();
    static void ClearEvents();

    std::string TypeName() const override { return "Firecasts"; }

protected:
    void Awake() override;
    void Start() override;

private:
    static inline Firecasts* current_ = nullptr;
    void Record(Event event);

    // Declared first so it outlives the service, whose thread may still set it.
    std::atomic<bool> collectionEnabled_{false};
    std::unique_ptr<AnalyticsService> service_;
};

}  // namespace game
