/*
 * Turns one client's packets into answers about stored vehicles. Handle checks the sender and
 * reads the fields within their limits, then either answers at once or returns a job for the
 * database. Jobs run on a worker thread, so they capture copies rather than the conversation; what
 * they learn travels back in an Outcome, which Complete merges into uid_ and the counters on the
 * connection's side. A successful registration or upload sets uid_, and Request later excludes
 * that player from the search.
 */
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
// Call it after the last field is written, as the length covers the whole packet. The bytes are
// const from here on, so one frame can be shared by several holders without copying.
Frame Finished(Packet& packet) {
    packet.WriteLength();
    return std::make_shared<const std::vector<uint8_t>>(packet.ToArray());
}

Frame StatusFrame(const char* text) {
    Packet p(static_cast<int32_t>(ServerPackets::statusVehicle));
    p.WriteString(text);
    return Finished(p);
}

// Same packet type and field order as OpponentIndex::AnswerFrame: strength 0, the status text in
// the vehicle's place and an empty name. A client can therefore read both answers the same way.
Frame NoOpponentFrame() {
    Packet p(static_cast<int32_t>(ServerPackets::setPvpVehicle));
    p.WriteInt(0);
    p.WriteString(status::kNoOpponent);
    p.WriteString("");
    return Finished(p);
}

// Code points of well-formed UTF-8, or -1 for bytes that are not.
long Utf8Length(const std::string& s) {
    long count = 0;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the sequence length: 0xC3 >> 5 is 0x6, so the two bytes C3
        // A9 count as one character. A stray continuation byte matches no pattern and gives 0.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // The length is checked against the end first, so the loop below stays inside the string
        // when the last character is cut short.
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
        // Unsigned, because a negative char would index before the start of the hex table. A
        // newline, 0x0A, comes out as \x0a.
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c < 0x7F) {
            out.push_back(static_cast<char>(c));
        } else {
            out += "\\x";
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    // The cut counts input bytes; the output may be up to four times as long where bytes are
    // escaped.
    if (s.size() > 64) out += "...";
    return out;
}

// Database jobs run away from the connection, so they log refusals themselves and count them
// in their outcome.
void LogRefusal(int32_t clientId, const std::string& peer, const std::string& why) {
    engine::Log::Info("refused client " + std::to_string(clientId) + " (" + peer + "): " + why);
}
}  // namespace

Conversation::Conversation(OpponentIndex& index, ServiceCounters& counters, int32_t clientId, std::string peer)
    : index_(index), counters_(counters), clientId_(clientId), peer_(std::move(peer)) {}

// Keeps the first four bytes and the full length: a uid "abcdef12" is logged as abcd…(8).
// Printable runs after the cut, so a multi-byte character split by it shows up as escaped bytes.
std::string Conversation::MaskedUid(const std::string& uid) {
    return Printable(uid.substr(0, 4)) + "…(" + std::to_string(uid.size()) + ")";
}

Frame Conversation::Greeting() const {
    Packet p(static_cast<int32_t>(ServerPackets::authorization));
    p.WriteString(status::kConnected);
    p.WriteInt(clientId_);
    return Finished(p);
}

// For refusals found on the connection's side, where the shared counters may be changed directly.
// It only logs and counts; the client is told nothing unless the caller adds a frame.
void Conversation::Refuse(const std::string& why) {
    ++counters_.refused;
    LogRefusal(clientId_, peer_, why);
}

std::vector<Frame> Conversation::Complete(Outcome outcome) {
    // A job fills in the uid only when it succeeded, so a refused or failed one leaves the
    // connection with the player it had.
    if (!outcome.uid.empty()) uid_ = std::move(outcome.uid);
    counters_.registered += outcome.registered;
    counters_.uploads += outcome.uploads;
    counters_.refused += outcome.refused;
    return std::move(outcome.frames);
}

// The fields are read strictly in packet order, since each read starts where the last one ended.
// Every refusal in here returns an empty Step: the client gets no answer and no job is started.
Step Conversation::Handle(std::span<const uint8_t> body) {
    Packet r(body);
    auto id = r.ReadInt();
    // The sender is read only after the packet number was, so the single test below covers both
    // values and either may be dereferenced after it.
    auto sender = id ? r.ReadInt() : std::nullopt;
    if (!sender) {
        Refuse("unreadable packet: " + r.error());
        return {};
    }
    // Each packet must repeat the identifier that Greeting gave to this connection.
    if (*sender != clientId_) {
        Refuse("packet " + std::to_string(*id) + " claims client " + std::to_string(*sender));
        return {};
    }
    // Tests for a failed read before it looks at the size. The limit is inclusive: a text of
    // exactly maxBytes passes. It logs the refusal itself, so callers just return.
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
            // The byte limit was checked above; this one counts characters, which may be fewer.
            // Both an empty name (0) and malformed bytes (-1) fall under chars <= 0.
            const long chars = Utf8Length(*name);
            if (chars <= 0 || static_cast<size_t>(chars) > ProtocolLimits::kMaxNameCharacters || uid->empty()) {
                // The reasons are tried in this order, so an empty name with a valid uid is
                // reported as "name of 0 characters".
                Refuse(chars < 0      ? "name is no UTF-8"
                       : uid->empty() ? "empty uid"
                                      : "name of " + std::to_string(chars) + " characters");
                return {};
            }
            return Register(*name, *uid, *app, *money);
        }
        case ClientPackets::sendVehicle: {
            auto uid = r.ReadString();
            if (!textWithin(uid, ProtocolLimits::kMaxUidBytes, "uid")) return {};
            auto vehicle = r.ReadString();
            if (!textWithin(vehicle, ProtocolLimits::kMaxVehicleText, "vehicle string")) return {};
            auto claimed = r.ReadInt();
            // After a failed strength read nothing more is read, so r.error() in the refusal below
            // still speaks of the strength.
            auto app = claimed ? r.ReadString() : std::nullopt;
            if (!claimed) {
                Refuse("unreadable strength: " + r.error());
                return {};
            }
            if (!textWithin(app, ProtocolLimits::kMaxApplicationIdBytes, "application identifier")) return {};
            return Upload(*uid, *vehicle, *claimed, *app);
        }
        case ClientPackets::getPvpVehicle: {
            auto strength = r.ReadInt();
            if (!strength) {
                Refuse("unreadable strength: " + r.error());
                return {};
            }
            return Request(*strength);
        }
        case ClientPackets::message: {
            auto text = r.ReadString();
            if (!textWithin(text, ProtocolLimits::kMaxMessageBytes, "message")) return {};
            // Logged and nothing else: no answer goes out and the connection's state stays as it
            // was.
            engine::Log::Info("message from client " + std::to_string(clientId_) + ": " + Printable(*text));
            return {};
        }
    }
    // Each case above returns by itself, so only numbers that match no case get here.
    Refuse("unknown packet " + std::to_string(*id));
    return {};
}

// Builds the job without running it. The arguments are captured by value because Handle and its
// packet are gone by the time a worker gets to it.
Step Conversation::Register(const std::string& name, const std::string& uid, const std::string& app,
                            int32_t money) {
    return {{}, [name, uid, app, money, client = clientId_](OpponentStore& store) {
                Outcome o;
                const auto outcome = store.Register(uid, name, app, money);
                if (outcome == OpponentStore::Registration::Failed) {
                    engine::Log::Error("database: " + store.lastError());
                    o.frames.push_back(StatusFrame(status::kNotRegistered));
                    return o;
                }
                const bool added = outcome == OpponentStore::Registration::Added;
                // Set for a known uid as well as a new one, so a returning player is also bound to
                // this connection; only a new one counts as registered.
                o.uid = uid;
                o.registered = added ? 1 : 0;
                engine::Log::Info("client " + std::to_string(client) + " registered " + MaskedUid(uid) +
                                  (added ? " (new)" : " (known)"));
                o.frames.push_back(StatusFrame(added ? status::kRegistered : status::kAlreadyRegistered));
                return o;
            }};
}

// The job goes from the cheap test to the lasting change: is the uid registered, does the vehicle
// pass the check, then store, index and answer. The index is captured by pointer and must outlive
// every queued job.
Step Conversation::Upload(const std::string& uid, const std::string& vehicle, int32_t claimed,
                          const std::string& app) {
    return {{}, [uid, vehicle, claimed, app, index = &index_, client = clientId_, peer = peer_](OpponentStore& store) {
                Outcome o;
                // Both helpers add the answer to o and return it, so "return refuse(...)" ends the
                // job. Only refuse raises the refused count; a database failure is logged as an
                // error instead.
                auto refuse = [&](const std::string& why, const char* status) {
                    ++o.refused;
                    LogRefusal(client, peer, why);
                    o.frames.push_back(StatusFrame(status));
                    return o;
                };
                auto failed = [&] {
                    engine::Log::Error("database: " + store.lastError());
                    o.frames.push_back(StatusFrame(status::kVehicleRefused));
                    return o;
                };
                if (!store.IsRegistered(uid)) {
                    // IsRegistered gives false for an unknown uid and for a failed query alike;
                    // lastError tells them apart.
                    if (!store.lastError().empty()) return failed();
                    return refuse("upload for an unregistered uid " + MaskedUid(uid), status::kNotRegistered);
                }
                const UploadVerdict verdict = CheckUploadedVehicle(vehicle);
                if (!verdict.ok)
                    return refuse("vehicle of " + MaskedUid(uid) + ": " + verdict.reason, status::kVehicleRefused);
                // A wrong claim is no ground for refusal. If a client claims 500 and the check
                // finds 430, the difference is logged, and 430 is what gets stored and indexed.
                if (verdict.strength != claimed)
                    engine::Log::Info("client " + std::to_string(client) + " claimed strength " +
                                      std::to_string(claimed) + ", the vehicle has " +
                                      std::to_string(verdict.strength));
                auto stored = store.StoreVehicle(uid, vehicle, verdict.strength, app);
                if (!stored) {
                    // The same distinction as above: no row and no error means the uid is not
                    // registered.
                    if (!store.lastError().empty()) return failed();
                    return refuse("upload for an unregistered uid " + MaskedUid(uid), status::kNotRegistered);
                }
                // Before the answer goes out, so this instance serves the vehicle from now on.
                index->Apply(*stored);
                o.uid = uid;
                o.uploads = 1;
                engine::Log::Info("client " + std::to_string(client) + " uploaded for " + MaskedUid(uid) +
                                  ", strength " + std::to_string(verdict.strength));
                o.frames.push_back(StatusFrame(status::kVehicleReceived));
                return o;
            }};
}

// Counts the request whatever the outcome. A frame kept by the index is sent as it is, by sharing
// its pointer; otherwise the job builds one from the stored row.
Step Conversation::Request(int32_t strength) {
    ++counters_.requests;
    auto found = index_.Nearest(strength, uid_);
    if (!found) return {{NoOpponentFrame()}, {}};
    if (found->answer) return {{found->answer}, {}};
    // Beyond the index's budget: the vehicle itself comes from the database.
    return {{}, [uid = found->uid, exclude = uid_](OpponentStore& store) {
                Outcome o;
                auto row = store.VehicleOf(uid);
                // Strength, vehicle and name all come from the row just read, so the frame agrees
                // with itself even if the vehicle was replaced after the index was searched.
                if (row && row->uid != exclude) {
                    o.frames.push_back(OpponentIndex::AnswerFrame(row->strength, row->vehicle, row->name));
                } else {
                    // A missing row and a failed query both still give the client an answer; only
                    // the failure is logged.
                    if (!store.lastError().empty()) engine::Log::Error("database: " + store.lastError());
                    o.frames.push_back(NoOpponentFrame());
                }
                return o;
            }};
}

}  // namespace servers
