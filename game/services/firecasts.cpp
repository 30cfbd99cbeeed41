/*
 * Turns game moments into named events and passes each one on three ways: to the log, to the
 * AnalyticsService and to a short list in memory. Awake lets one instance live across scenes and
 * builds the service; Start then sets its worker going. The public calls all end in Record, which
 * adds the time and keeps the list bounded.
 */
#include "game/services/firecasts.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/clock.h"
#include "engine/platform/platform.h"
#include "game/core/replay_run.h"
#include "game/services/analytics_service.h"
#include "game/services/service_settings.h"
#include "game/services/web_service_settings.h"

namespace game {

namespace {
// The list belongs to the process and not to an instance, so it outlives the component;
// ClearEvents empties it. Being a local static, it is built on first use.
std::vector<Firecasts::Event>& Events() {
    static std::vector<Firecasts::Event> events;
    return events;
}
}  // namespace

const char* TypeAdsName(TypeAds type) {
    switch (type) {
        case TypeAds::Menu:
            return "Menu";
        case TypeAds::Coins2x:
            return "Coins2x";
    }
    return "Menu";
}

Firecasts::Firecasts() = default;

Firecasts::~Firecasts() {
    // A duplicate destroyed by Awake must not clear the pointer to the instance that stays.
    if (current_ == this) current_ = nullptr;
}

void Firecasts::Awake() {
    // A second instance removes its own object and returns before service_ is made, which is why
    // Start and Record test service_ for null.
    if (current_ && current_ != this) {
        engine::Destroy(gameObject());
        return;
    }
    current_ = this;
    engine::DontDestroyOnLoad(gameObject());
    AnalyticsService::Options options;
    options.file = engine::Platform::persistentDataPath() / kFileName;
    options.uploadUrl = ServiceSettings::analyticsUrl;
    // The maker's own service is trusted by its certificate like every other request to it.
    options.http.extraCaFile = WebServiceSettings::Http().extraCaFile;
    // Building the service starts no thread; events recorded before Start wait in its queue.
    service_ = std::make_unique<AnalyticsService>(std::move(options));
}

void Firecasts::Start() {
    if (!service_) return;
    // Whatever the check finds, collection goes on: the file may still be written later.
    service_->Start([this](bool) { collectionEnabled_ = true; });
}

void Firecasts::LevelStart(int _idLevel) {
    Record({kLevelStart, kLevelParameter, _idLevel});
}
void Firecasts::LevelEnd(int _idLevel) {
    Record({kLevelEnd, kLevelParameter, _idLevel});
}
void Firecasts::RequestRewardAds(TypeAds _typeAds) {
    Record({kRewardAds, TypeAdsName(_typeAds), 1});
}
void Firecasts::SuccessfullyShowRewardAds(TypeAds _typeAds) {
    Record({kSuccessfully, TypeAdsName(_typeAds), 1});
}
void Firecasts::OpenLootBox() {
    Record({"loot_box", "loot", 1});
}
void Firecasts::ClickLocalAds() {
    Record({"local_ads", "Vop", 1});
}

void Firecasts::Record(Event event) {
    if (ReplayRun::active()) return;  // a replayed battle is not played again
    engine::Log::Info("analytics: " + event.name + " " + event.parameter + "=" + std::to_string(event.value));
    // The time is taken here, when the event happens, because writing and uploading may come much
    // later.
    if (service_)
        service_->Log({event.name, event.parameter, event.value,
                       engine::Clock::FormatUniversalSortable(engine::Clock::UtcNow())});
    auto& events = Events();
    // The oldest event goes first, so the list holds the latest kMaxEvents.
    if (events.size() >= kMaxEvents) events.erase(events.begin());
    events.push_back(std::move(event));
}

const std::vector<Firecasts::Event>& Firecasts::events() {
    return Events();
}
void Firecasts::ClearEvents() {
    Events().clear();
}

}  // namespace game
