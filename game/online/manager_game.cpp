/*
 * Keeps one ordered list of names with weak references to vehicles, and posts a chat line when an
 * entry is added, replaced or removed. The public methods reach the list through Vehicles(), which
 * first drops entries whose object is gone, so lookups and counts see live vehicles. Clear empties
 * the list without posting anything.
 */
#include "game/online/manager_game.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/core/localization_text.h"
#include "game/online/sync_vehicle.h"
#include "game/online/sync_vehicle_strength.h"

namespace game {

namespace {
// Without a postLine the message is dropped.
void Post(const std::string& message) {
    if (ManagerGame::postLine)
        ManagerGame::postLine(LocalizationText::GetText("text_chat_info"), message, true);
}

std::string Departure(const std::string& namePlayer) {
    std::string line = LocalizationText::GetText("text_player_disconnected");
    const std::string slot = "{name}";
    // With "{name} left" and "Ann" the line becomes "Ann left"; a translation without the slot is
    // returned unchanged.
    const size_t at = line.find(slot);
    if (at != std::string::npos) line.replace(at, slot.size(), namePlayer);
    return line;
}
}  // namespace

// A call may erase entries, so an iterator or index from an earlier call must not be kept across
// it.
std::vector<std::pair<std::string, engine::Weak<SyncVehicleStrength>>>& ManagerGame::Vehicles() {
    static std::vector<std::pair<std::string, engine::Weak<SyncVehicleStrength>>> vehicles;
    // A vehicle destroyed without being disabled first leaves no entry behind.
    std::erase_if(vehicles, [](const auto& e) { return !e.second; });
    return vehicles;
}

void ManagerGame::RegisterVehicle(const std::string& netId, SyncVehicleStrength* vehicleStrength) {
    if (!vehicleStrength) return;
    auto& vehicles = Vehicles();
    auto at = std::find_if(vehicles.begin(), vehicles.end(), [&](const auto& e) { return e.first == netId; });
    vehicleStrength->gameObject()->SetName(netId);
    if (at != vehicles.end()) {
        // The same vehicle again is no arrival.
        if (at->second.get() == vehicleStrength) return;
        // Another object under a known name takes over the old entry, keeping its place in the
        // order, and is announced like a new arrival.
        at->second = vehicleStrength;
    } else {
        vehicles.emplace_back(netId, vehicleStrength);
    }
    Post(LocalizationText::GetText("text_player_connected"));
}

void ManagerGame::UnRegisterVehicle(const std::string& vehicleId, const std::string& namePlayer) {
    auto& vehicles = Vehicles();
    auto at =
        std::find_if(vehicles.begin(), vehicles.end(), [&](const auto& e) { return e.first == vehicleId; });
    // An unknown id posts nothing, so unregistering twice gives one departure line.
    if (at == vehicles.end()) return;
    vehicles.erase(at);
    Post(Departure(namePlayer));
}

SyncVehicleStrength* ManagerGame::GetVehicleStrength(const std::string& vehicleId) {
    for (const auto& [name, strength] : Vehicles())
        if (name == vehicleId) return strength.get();
    return nullptr;
}

int ManagerGame::GetCurPlayers() {
    return static_cast<int>(Vehicles().size());
}

std::vector<std::string> ManagerGame::GetNamePlayers() {
    std::vector<std::string> names;
    for (const auto& [name, strength] : Vehicles()) {
        const SyncVehicle* sync = strength ? strength->gameObject()->GetComponent<SyncVehicle>() : nullptr;
        // A vehicle without a SyncVehicle still adds an empty name, so the result has as many
        // entries as the list.
        names.push_back(sync ? sync->syncPlayerName.get() : std::string());
    }
    return names;
}

void ManagerGame::Clear() {
    Vehicles().clear();
}

}  // namespace game
