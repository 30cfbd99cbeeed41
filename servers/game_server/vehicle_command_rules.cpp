/*
 * Checks each vehicle command and then updates the synced values, relays it to the clients, or
 * refuses it. All commands share one State per vehicle, keyed by network id, that holds the upload
 * step, the remaining strength of each block and the shot allowance. The upload runs in a fixed
 * order, strengths, vehicle, name, and each step is accepted once. Hits and destroyed blocks lower
 * the remaining strengths, from which ShowNewcomers rebuilds what later joiners receive.
 */
#include "servers/game_server/vehicle_command_rules.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/net/network_manager.h"
#include "game/core/block_catalog.h"
#include "game/core/block_definition.h"
#include "game/core/vehicle_string.h"
#include "game/garage/mode_launcher.h"
#include "game/online/sync_vehicle.h"
#include "game/online/sync_vehicle_strength.h"
#include "game/online/vehicle_upload_strings.h"

using namespace engine;

namespace game {

namespace {
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// Limits each axis on its own, so the allowed space is a cube around the origin.
bool Within(Vector3 v, float limit) {
    return std::fabs(v.x) <= limit && std::fabs(v.y) <= limit && std::fabs(v.z) <= limit;
}
}  // namespace

// The catalogue is read once, here; later changes to it would not reach the bound.
VehicleCommandRules::VehicleCommandRules() : bound_(HitDamageBound::FromCatalog()) {}

// Creates the state on a vehicle's first command and refreshes its name on every later one.
// References into a std::map stay valid when it grows, so VehicleShot can hold the shooter's state
// while it fetches the target's.
VehicleCommandRules::State& VehicleCommandRules::Of(SyncVehicle& v) {
    State& s = states_[v.netId()];
    s.record.name = v.gameObject()->name();
    s.record.present = true;
    return s;
}

VehicleCommandRules::State* VehicleCommandRules::Of(uint32_t netId) {
    auto it = states_.find(netId);
    return it == states_.end() ? nullptr : &it->second;
}

std::vector<VehicleCommandRules::VehicleRecord> VehicleCommandRules::Vehicles() const {
    std::vector<VehicleRecord> out;
    NetworkManager* m = NetworkManager::Current();
    for (const auto& [id, s] : states_) {
        VehicleRecord r = s.record;
        // The stored flag is only ever set to true, so presence is worked out here by asking
        // whether the network still knows the id. Without a current network manager every vehicle
        // counts as gone.
        r.present = m && m->Find(id);
        out.push_back(r);
    }
    return out;
}

// Only reports the refusal; callers return right after it, so the command has no effect even when
// there is no network manager to tell.
void VehicleCommandRules::Refuse(uint32_t sender, const std::string& reason) {
    if (NetworkManager* m = NetworkManager::Current()) m->Reject(sender, reason);
}

std::optional<size_t> VehicleCommandRules::PrintableChars(const std::string& text) {
    // Counts characters, not bytes: "é" is two bytes but one character. An empty text gives 0, not
    // nothing.
    size_t chars = 0;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits tell the sequence length: 0xC3 shifted right by 5 is 6, so two
        // bytes. A continuation byte in the lead position matches no case and gives 0.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // Must come before the loop below, which reads up to n - 1 bytes ahead.
        if (n == 0 || i + n > text.size()) return std::nullopt;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return std::nullopt;
        // Keeps tabs, line breaks and the delete character out of names and chat lines.
        if (n == 1 && (c < 0x20 || c == 0x7F)) return std::nullopt;
        i += n;
        ++chars;
    }
    return chars;
}

void VehicleCommandRules::BlocksStrength(SyncVehicle& v, uint32_t sender, const std::string& newValue) {
    State& s = Of(v);
    if (s.upload != Upload::None) return Refuse(sender, "CmdSendBlocksStrength: sent again or out of order");
    // Only held for now: the strengths can be judged once the vehicle they belong to arrives.
    s.pendingStrengths = newValue;
    s.upload = Upload::Strengths;
}

void VehicleCommandRules::VehicleToServer(SyncVehicle& v, uint32_t sender, const std::string& stringArr) {
    State& s = Of(v);
    // Every check below comes before the first change, and a refusal leaves the step as it is. A
    // refused vehicle can therefore be sent again, but it is compared with the strengths already
    // held.
    if (s.upload != Upload::Strengths) return Refuse(sender, "CmdSendVehicleToServer: sent again or out of order");
    ReadResult<SaveArrVehicle> read = VehicleString::Read(stringArr);
    if (!read.ok()) return Refuse(sender, "CmdSendVehicleToServer: unreadable vehicle string");
    const SaveArrVehicle& record = *read;
    const size_t entries = record.EntryCount();
    // The cabin has no entry in the string but counts as a block, hence the + 1: with a limit of
    // 100, 99 entries would pass and 100 would not.
    if (entries + 1 > static_cast<size_t>(ModeLauncher::kOnlineMaxBlocks))
        return Refuse(sender, "CmdSendVehicleToServer: more blocks than online battles allow");
    int rockets = 0;
    for (const std::string& name : record.nameBlock) {
        auto found = BlockCatalog::Find(name);
        if (!found.ok()) return Refuse(sender, "CmdSendVehicleToServer: a block not in the catalogue");
        if ((*found)->gun && (*found)->gun->kind == WeaponKind::Rocket) ++rockets;
    }
    if (rockets > ModeLauncher::kOnlineMaxRockets)
        return Refuse(sender, "CmdSendVehicleToServer: more rocket turrets than online battles allow");
    // The strengths are worked out anew from the vehicle, and the client's text must equal them
    // exactly.
    const std::optional<std::string> expected = VehicleUploadStrings::StartingStrengths(record, entries);
    if (!expected || *expected != s.pendingStrengths)
        return Refuse(sender, "CmdSendVehicleToServer: block strengths that are not the catalogue's");

    // Slot 0 is the cabin and entry i goes to slot i. From "100|50|" slot 1 gets 100, at moves to
    // 4, and slot 2 gets 50.
    s.remaining.assign(entries + 1, 0);
    size_t at = 0;
    for (size_t i = 1; i <= entries; ++i) {
        const size_t bar = expected->find('|', at);
        s.remaining[i] = std::stoi(expected->substr(at, bar - at));
        at = bar + 1;
    }
    // The cabin's strength is not in the text; it comes from the synced value that CurStrength
    // sets.
    if (SyncVehicleStrength* strength = v.GetComponent<SyncVehicleStrength>())
        s.remaining[0] = strength->syncCurStrength.get();
    v.syncBlocksStrength.Set(s.pendingStrengths);
    v.syncAllBlocks.Set(stringArr);
    s.record.blocks = static_cast<int>(entries);
    s.upload = Upload::Vehicle;
}

void VehicleCommandRules::NamePlayer(SyncVehicle& v, uint32_t sender, const std::string& newName) {
    State& s = Of(v);
    // The last step, so a name can be set once and only after an accepted vehicle.
    if (s.upload != Upload::Vehicle) return Refuse(sender, "CmdSendNamePlayer: sent again or out of order");
    const std::optional<size_t> chars = PrintableChars(newName);
    if (!chars || *chars > kMaxNameChars) return Refuse(sender, "CmdSendNamePlayer: not a name of up to 24 characters");
    v.syncPlayerName.Set(newName);
    s.record.playerName = newName;
    s.upload = Upload::Name;
    Log::Info(v.gameObject()->name() + " is " + newName);
}

void VehicleCommandRules::Position(SyncVehicle& v, uint32_t sender, Vector3 pos, float speed) {
    // NaN and infinity are refused before anything is stored, and the speed may be negative down
    // to the same limit.
    if (!Finite(pos) || !Within(pos, kMaxCoordinate) || !std::isfinite(speed) || std::fabs(speed) > kMaxSpeed)
        return Refuse(sender, "CmdProvidePositionToServer: not a position and speed");
    v.SyncPosCar.Set(pos);
    v.SyncSpeedCar.Set(speed);
}

void VehicleCommandRules::Rotation(SyncVehicle& v, uint32_t sender, Quaternion rot) {
    // A NaN or infinite component makes the length non-finite too, so one test covers all four. A
    // true rotation has length 1; the range leaves room for rounding, and the value is stored as
    // sent, not normalised.
    const float length = std::sqrt(rot.x * rot.x + rot.y * rot.y + rot.z * rot.z + rot.w * rot.w);
    if (!std::isfinite(length) || length < SaveArrVehicle::kMinRotationLength || length > 2.0f)
        return Refuse(sender, "CmdProvideRotationToServer: not a rotation");
    v.SyncRotCar.Set(rot);
}

void VehicleCommandRules::DestBlock(SyncVehicle& v, uint32_t sender, const std::string&, int32_t serial) {
    // Only the sender's own vehicle loses a block, whatever the name says.
    State& s = Of(v);
    // Before the upload the list is empty and counts as size 1, so only serial 0, the cabin, is
    // accepted.
    if (serial < 0 || static_cast<size_t>(serial) >= std::max<size_t>(s.remaining.size(), 1))
        return Refuse(sender, "CmdDestBlock: an unknown serial number");
    // Must be read before the next line sets the slot to 0. It is false for a cabin already at 0,
    // so a repeated command does not end the vehicle twice.
    const bool cabinStood = serial == 0 && !s.remaining.empty() && s.remaining[0] > 0;
    if (static_cast<size_t>(serial) < s.remaining.size()) s.remaining[static_cast<size_t>(serial)] = 0;
    if (cabinStood) {
        // No hit ended this cabin: the owner destroyed its own vehicle (leaving by the pause
        // menu). Every copy falls apart as the owner's vehicle did; hits already show on them.
        s.record.strength = 0;
        if (SyncVehicleStrength* strength = v.GetComponent<SyncVehicleStrength>()) strength->syncCurStrength.Set(0);
    }
    ShowNewcomers(v, s);
}

void VehicleCommandRules::ShowNewcomers(SyncVehicle& v, const State& s) {
    // A player who joins later builds the vehicle as it stands now; the clients present keep
    // their copies current through the relayed hits and never see this change.
    if (s.remaining.empty()) return;
    // Slots {80, 100, 0} give "100|0|", the same form as the upload; the cabin's 80 travels
    // separately below.
    std::string strengths;
    for (size_t i = 1; i < s.remaining.size(); ++i) strengths += std::to_string(s.remaining[i]) + "|";
    v.syncBlocksStrength.SetForNewcomers(strengths);
    // The cabin's value is passed on only after its owner has reported a strength; until then slot
    // 0 is not a reported figure.
    if (SyncVehicleStrength* strength = v.GetComponent<SyncVehicleStrength>())
        if (s.strengthStartSet) strength->syncCurStrength.SetForNewcomers(s.remaining[0]);
}

bool VehicleCommandRules::TakeShot(State& shooter) {
    // The allowance grows with time and each shot takes 1. With 10 left, half a second adds 50,
    // and the shot leaves 59; after 2.5 seconds of rest it is full at 250. The time is stored on
    // refusals too, so no interval is counted twice.
    const auto now = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(now - shooter.refilled).count();
    shooter.refilled = now;
    shooter.shotTokens = std::min(kShotBurst, shooter.shotTokens + seconds * kShotsPerSecond);
    if (shooter.shotTokens < 1) return false;
    shooter.shotTokens -= 1;
    return true;
}

void VehicleCommandRules::VehicleShot(SyncVehicle& v, uint32_t sender, const std::string& PlayerID, int32_t serial,
                                      int32_t damage) {
    State& shooter = Of(v);
    SyncVehicle* target = SyncVehicle::Find(PlayerID);
    if (!target) return Refuse(sender, "CmdVehicleShot: no vehicle of that name");
    State& hit = Of(*target);
    // Before its upload a vehicle is its cabin alone.
    const size_t serials = std::max<size_t>(hit.remaining.size(), 1);
    if (serial < 0 || static_cast<size_t>(serial) >= serials) return Refuse(sender, "CmdVehicleShot: an unknown serial number");
    if (damage < 0 || damage > bound_.damage) return Refuse(sender, "CmdVehicleShot: more damage than one hit deals");
    // Comes after the other checks, so a shot refused above costs nothing, while a hit on a broken
    // block or one of 0 damage still uses up a shot.
    if (!TakeShot(shooter)) return Refuse(sender, "CmdVehicleShot: shots faster than weapons fire");
    // Before the target's upload there is nothing to subtract from; the hit is still relayed
    // below.
    if (!hit.remaining.empty()) {
        int32_t& left = hit.remaining[static_cast<size_t>(serial)];
        if (left <= 0) return;  // already broken: late, not forged
        // Stops at 0: 30 left and a hit of 45 gives 0, not -15.
        left = left > damage ? left - damage : 0;
        if (serial == 0) hit.record.strength = left;
    }
    if (damage == 0) return;
    // The relay first: it sends the vehicle's pending changes, which must not hold this hit yet.
    if (SyncVehicleStrength* strength = target->GetComponent<SyncVehicleStrength>())
        strength->RpcDamageBlockClient(serial, damage);
    ShowNewcomers(*target, hit);
}

void VehicleCommandRules::ChangeTarget(SyncVehicle& v, uint32_t sender, const std::string& nameTarget) {
    // An empty name clears the target and needs no lookup.
    if (!nameTarget.empty() && !SyncVehicle::Find(nameTarget))
        return Refuse(sender, "CmdChangeTarget: no vehicle of that name");
    v.syncNameTarget.Set(nameTarget);
}

void VehicleCommandRules::FireGun(SyncVehicle& v, uint32_t sender, int32_t aFM, int32_t aFR, int32_t aFG) {
    // The flags arrive as full integers, so other values are possible. Nothing is stored; they are
    // only relayed.
    auto flag = [](int32_t f) { return f == 0 || f == 1; };
    if (!flag(aFM) || !flag(aFR) || !flag(aFG)) return Refuse(sender, "CmdFireGun: fire flags other than 0 and 1");
    v.RpcClientFire(aFM, aFR, aFG);
}

void VehicleCommandRules::SendMessage(SyncVehicle& v, uint32_t sender, const std::string&,
                                      const std::string& messagePlayer) {
    // The line goes out under the sender's own name, whatever the arguments say.
    const std::optional<size_t> chars = PrintableChars(messagePlayer);
    if (!chars || *chars > kMaxChatChars) return Refuse(sender, "CmdSendMessage: not a chat line of up to 200 characters");
    v.RpcSend(v.syncPlayerName.get(), messagePlayer);
}

void VehicleCommandRules::CurStrength(SyncVehicleStrength& s, uint32_t, int32_t curStrength) {
    // Out-of-range values are pulled into the range, not refused.
    const int32_t value = std::clamp(curStrength, 0, SyncVehicleStrength::kMaxStrength);
    s.syncCurStrength.Set(value);
    SyncVehicle* v = s.GetComponent<SyncVehicle>();
    if (!v) return;
    State& state = Of(*v);
    // The first report also fixes the starting strength; later ones change only the current one.
    if (!state.strengthStartSet) {
        s.syncStrengthStart.Set(value);
        state.strengthStartSet = true;
    }
    // If the upload has not come yet, VehicleToServer picks the value up from syncCurStrength
    // instead, so slot 0 is filled in either order.
    if (!state.remaining.empty()) state.remaining[0] = value;
    state.record.strength = value;
}

}  // namespace game
