/*
 * Keeps callbacks grouped by event type and runs them when a matching pointer event arrives.
 */
#include "engine/ui/event_trigger.h"

namespace engine::ui {

ListenerId EventTrigger::AddListener(EventTriggerType type, std::function<void(PointerEventData&)> fn) {
    // Only the first matching entry takes the listener, while Fire runs every match.
    for (auto& e : triggers)
        if (e.eventID == type) return e.callback.AddListener(std::move(fn));
    triggers.push_back({type, {}});
    return triggers.back().callback.AddListener(std::move(fn));
}

void EventTrigger::Fire(EventTriggerType type, PointerEventData& data) {
    for (size_t i = 0; i < triggers.size(); ++i)
        if (triggers[i].eventID == type) triggers[i].callback.Invoke(data);
}

}  // namespace engine::ui
