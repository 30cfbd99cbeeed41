// The opponent service's packets, both ways. The input is a byte stream cut into reads (first
// byte: the size of the reads, and which side reads): the frames the splitter cuts go to the
// game's packet handlers or to the service's conversation. Nothing a peer sends may crash
// either side; every answer of the service is one well-formed frame within the protocol's bound.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/net/packet_framer.h"
#include "fuzz_check.h"
#include "game/core/block_catalog.h"
#include "game/online/opponent_client.h"
#include "game/online/opponent_client_handle.h"
#include "game/online/opponent_packet.h"
#include "game/online/opponent_protocol.h"
#include "servers/common/database.h"
#include "servers/opponent_service/conversation.h"
#include "servers/opponent_service/opponent_store.h"
#include "servers/opponent_service/service_counters.h"

using namespace game::opponents;

namespace {
constexpr size_t kMaxStep = 64;
constexpr int32_t kClientId = 7;  // the identifier the fuzzed service greeted with

// What the game's handlers deliver.
class Listener : public ServiceListener {
public:
    void ConnectionConfirmation(const std::string& msg) override { statuses += msg.size(); }
    void SetPvpVehicle(int32_t, const std::string& vehicle, const std::string& name) override {
        opponents += vehicle.size() + name.size();
    }
    size_t statuses = 0, opponents = 0;
};

void ToGame(Client& client, std::vector<uint8_t>& body) {
    Packet packet(body);
    auto id = packet.ReadInt();
    if (!id) return;
    switch (static_cast<ServerPackets>(*id)) {
        case ServerPackets::authorization:
            return ClientHandle::Authorization(client, packet);
        case ServerPackets::statusVehicle:
            return ClientHandle::VehicleStatus(client, packet);
        case ServerPackets::setPvpVehicle:
            return ClientHandle::SetPvpVehicle(client, packet);
        case ServerPackets::message:
            return ClientHandle::Message(client, packet);
    }
}

servers::OpponentStore& Store() {
    static std::unique_ptr<servers::OpponentStore> store = [] {
        engine::Resources::SetRoot(BB_SOURCE_DIR "/assets");
        game::BlockCatalog::ClearCache();
        std::string error;
        auto db = servers::Database::Open("sqlite::memory:", error);
        FuzzCheck(db != nullptr, "an in-memory database opens");
        auto s = servers::OpponentStore::Open(std::move(db), error);
        FuzzCheck(s != nullptr, "the schema applies to an empty database");
        return s;
    }();
    return *store;
}

// Small, so the fuzzer also walks the path of vehicles read from the database per request.
servers::OpponentIndex& Index() {
    static servers::OpponentIndex index(64 << 10);
    return index;
}

void ToService(servers::Conversation& conversation, const std::vector<uint8_t>& body) {
    // The database job runs at once here, as a worker would run it.
    servers::Step step = conversation.Handle(body);
    std::vector<servers::Frame> replies = std::move(step.frames);
    if (step.job)
        for (auto& frame : conversation.Complete(step.job(Store()))) replies.push_back(std::move(frame));
    for (const servers::Frame& frame : replies) {
        const std::vector<uint8_t>& reply = *frame;
        FuzzCheck(reply.size() >= 8, "an answer holds its length and identifier");
        Packet p(reply);
        const auto length = p.ReadInt();
        FuzzCheck(length && *length == static_cast<int32_t>(reply.size() - 4),
                  "an answer's length is its size");
        FuzzCheck(reply.size() - 4 <= ProtocolLimits::kMaxFrameBody, "an answer fits the protocol's bound");
        const auto id = p.ReadInt();
        FuzzCheck(id && (*id == 2 || *id == 3), "the service answers with a status or an opponent");
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetEcho(false), true);
    (void)quiet;
    if (size == 0) return 0;
    const bool serviceSide = (data[0] & 0x80) != 0;
    const size_t step = (data[0] & 0x7F) % kMaxStep + 1;
    engine::PacketFramer framer(ProtocolLimits::kMaxFrameBody);
    Listener listener;
    Client client(listener);
    servers::ServiceCounters counters;
    servers::Conversation conversation(Index(), counters, kClientId, "fuzz");
    std::string error;
    for (size_t at = 1; at < size; at += step) {
        std::vector<std::vector<uint8_t>> frames;
        const bool ok = framer.Feed(data + at, std::min(step, size - at), frames, error);
        for (auto& body : frames) {
            FuzzCheck(body.size() <= ProtocolLimits::kMaxFrameBody, "no frame beyond the bound");
            if (serviceSide)
                ToService(conversation, body);
            else
                ToGame(client, body);
        }
        if (!ok) break;  // the connection is closed there
    }
    return 0;
}
