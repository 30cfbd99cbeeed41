#include "servers/opponent_service/conversation.h"

#include "engine/core/log.h"
#include "game/online/opponent_packet.h"
#include "game/online/opponent_protocol.h"
#include "servers/opponent_service/vehicle_upload_check.h"

namespace servers {

using game::opponents::ClientPackets;
using game::opponents::Packet;
using game::opponents::ProtocolLimits;
using game::opponents::ServerPackets;
namespace status = game::opponents::status;

namespace {
std::vector<uint8_t> Frame(Packet& packet) {
    packet.WriteLength();
    return packet.ToArray();
}

std::vector<uint8_t> StatusFrame(const char* text) {
    Packet p(static_cast<int32_t>(ServerPackets::statusVehicle));
    p.WriteString(text);
    return Frame(p);
}

// Code points of well-formed UTF-8, or -1 for bytes that are not.
long Utf8Length(const std::string& s) {
    long count = 0;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > s.size()) return -1;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return -1;
        i += n;
        ++count;
    }
    return count;
}

// Outside text in a log line: printable ASCII kept, the rest as \xNN, cut at 64 bytes.
std::string Printable(const std::string& s) {
    std::string out;
    static const char* hex = "0123456789abcdef";
    for (size_t i = 0; i < s.size() && i < 64; ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c < 0x7F) {
            out.push_back(static_cast<char>(c));
        } else {
            out += "\\x";
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    if (s.size() > 64) out += "...";
    return out;
}
}  // namespace

Conversation::Conversation(OpponentStore& store, ServiceCounters& counters, int32_t clientId, std::string peer)
    : store_(store), counters_(counters), clientId_(clientId), peer_(std::move(peer)) {}

std::string Conversation::MaskedUid(const std::string& uid) {
    return Printable(uid.substr(0, 4)) + "…(" + std::to_string(uid.size()) + ")";
}

std::vector<uint8_t> Conversation::Greeting() const {
    Packet p(static_cast<int32_t>(ServerPackets::authorization));
    p.WriteString(status::kConnected);
    p.WriteInt(clientId_);
    return Frame(p);
}

void Conversation::Refuse(const std::string& why) {
    ++counters_.refused;
    engine::Log::Info("refused client " + std::to_string(clientId_) + " (" + peer_ + "): " + why);
}

std::vector<std::vector<uint8_t>> Conversation::Handle(std::span<const uint8_t> body) {
    Packet r(body);
    auto id = r.ReadInt();
    auto sender = id ? r.ReadInt() : std::nullopt;
    if (!sender) {
        Refuse("unreadable packet: " + r.error());
        return {};
    }
    if (*sender != clientId_) {
        Refuse("packet " + std::to_string(*id) + " claims client " + std::to_string(*sender));
        return {};
    }
    auto textWithin = [&](const std::optional<std::string>& text, size_t maxBytes, const char* what) {
        if (!text) {
            Refuse(std::string("unreadable ") + what + ": " + r.error());
            return false;
        }
        if (text->size() > maxBytes) {
            Refuse(std::string(what) + " of " + std::to_string(text->size()) + " bytes");
            return false;
        }
        return true;
    };

    switch (static_cast<ClientPackets>(*id)) {
        case ClientPackets::authorization: {
            auto name = r.ReadString();
            if (!textWithin(name, ProtocolLimits::kMaxNameBytes, "name")) return {};
            auto uid = r.ReadString();
            if (!textWithin(uid, ProtocolLimits::kMaxUidBytes, "uid")) return {};
            auto app = r.ReadString();
            if (!textWithin(app, ProtocolLimits::kMaxApplicationIdBytes, "application identifier")) return {};
            auto money = r.ReadInt();
            if (!money) {
                Refuse("unreadable money: " + r.error());
                return {};
            }
            const long chars = Utf8Length(*name);
            if (chars <= 0 || static_cast<size_t>(chars) > ProtocolLimits::kMaxNameCharacters || uid->empty()) {
                Refuse(chars < 0 ? "name is no UTF-8" : uid->empty() ? "empty uid" : "name of " + std::to_string(chars) + " characters");
                return {};
            }
            auto outcome = store_.Register(*uid, *name, *app, *money);
            if (outcome == OpponentStore::Registration::Failed) {
                engine::Log::Error("database: " + store_.lastError());
                return {StatusFrame(status::kNotRegistered)};
            }
            uid_ = *uid;
            if (outcome == OpponentStore::Registration::Added) ++counters_.registered;
            engine::Log::Info("client " + std::to_string(clientId_) + " registered " + MaskedUid(*uid) +
                              (outcome == OpponentStore::Registration::Added ? " (new)" : " (known)"));
            return {StatusFrame(outcome == OpponentStore::Registration::Added ? status::kRegistered
                                                                              : status::kAlreadyRegistered)};
        }
        case ClientPackets::sendVehicle: {
            auto uid = r.ReadString();
            if (!textWithin(uid, ProtocolLimits::kMaxUidBytes, "uid")) return {};
            auto vehicle = r.ReadString();
            if (!textWithin(vehicle, ProtocolLimits::kMaxVehicleText, "vehicle string")) return {};
            auto claimed = r.ReadInt();
            auto app = claimed ? r.ReadString() : std::nullopt;
            if (!claimed) {
                Refuse("unreadable strength: " + r.error());
                return {};
            }
            if (!textWithin(app, ProtocolLimits::kMaxApplicationIdBytes, "application identifier")) return {};
            if (!store_.IsRegistered(*uid)) {
                Refuse("upload for an unregistered uid " + MaskedUid(*uid));
                return {StatusFrame(status::kNotRegistered)};
            }
            UploadVerdict verdict = CheckUploadedVehicle(*vehicle);
            if (!verdict.ok) {
                Refuse("vehicle of " + MaskedUid(*uid) + ": " + verdict.reason);
                return {StatusFrame(status::kVehicleRefused)};
            }
            if (verdict.strength != *claimed)
                engine::Log::Info("client " + std::to_string(clientId_) + " claimed strength " +
                                  std::to_string(*claimed) + ", the vehicle has " + std::to_string(verdict.strength));
            if (!store_.StoreVehicle(*uid, *vehicle, verdict.strength, *app)) {
                engine::Log::Error("database: " + store_.lastError());
                return {StatusFrame(status::kVehicleRefused)};
            }
            uid_ = *uid;
            ++counters_.uploads;
            engine::Log::Info("client " + std::to_string(clientId_) + " uploaded for " + MaskedUid(*uid) +
                              ", strength " + std::to_string(verdict.strength));
            return {StatusFrame(status::kVehicleReceived)};
        }
        case ClientPackets::getPvpVehicle: {
            auto strength = r.ReadInt();
            if (!strength) {
                Refuse("unreadable strength: " + r.error());
                return {};
            }
            ++counters_.requests;
            auto found = store_.FindOpponent(*strength, uid_);
            Packet p(static_cast<int32_t>(ServerPackets::setPvpVehicle));
            if (found) {
                p.WriteInt(found->strength);
                p.WriteString(found->vehicle);
                p.WriteString(found->name);
            } else {
                if (!store_.lastError().empty()) engine::Log::Error("database: " + store_.lastError());
                p.WriteInt(0);
                p.WriteString(status::kNoOpponent);
                p.WriteString("");
            }
            return {Frame(p)};
        }
        case ClientPackets::message: {
            auto text = r.ReadString();
            if (!textWithin(text, ProtocolLimits::kMaxMessageBytes, "message")) return {};
            engine::Log::Info("message from client " + std::to_string(clientId_) + ": " + Printable(*text));
            return {};
        }
    }
    Refuse("unknown packet " + std::to_string(*id));
    return {};
}

}  // namespace servers
