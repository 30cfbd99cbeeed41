#include "game/services/firecasts.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace game {

Firecasts* Firecasts::scr = nullptr;

namespace {
std::vector<Firecasts::Event>& Events() {
    static std::vector<Firecasts::Event> events;
    return events;
}
}  // namespace

Firecasts::~Firecasts() {
    if (scr == this) scr = nullptr;
}

void Firecasts::Awake() {
    if (scr && scr != this) {
        engine::Destroy(gameObject());
        return;
    }
    scr = this;
    engine::DontDestroyOnLoad(gameObject());
}

void Firecasts::LevelStart(int _idLevel) {
    Record({kLevelStart, kLevelParameter, _idLevel});
}

namespace {
const char* NameOf(TypeAds type) {
    return type == TypeAds::Coins2x ? "Coins2x" : "Menu";
}
}  // namespace

void Firecasts::RequestRewardAds(TypeAds _typeAds) {
    Record({kRewardAds, NameOf(_typeAds), static_cast<int>(_typeAds)});
}

void Firecasts::SuccessfullyShowRewardAds(TypeAds _typeAds) {
    Record({kSuccessfully, NameOf(_typeAds), static_cast<int>(_typeAds)});
}

void Firecasts::Record(Event event) {
    engine::Log::Info("analytics: " + event.name + " " + event.parameter + "=" + std::to_string(event.value));
    auto& events = Events();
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
