#pragma once
// One connection's side of the service: reads each packet with bounds, checks that the sender
// may send it, answers through the store. No sockets here; the session feeds it frame bodies
// and writes back what it returns.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "servers/opponent_service/opponent_store.h"
#include "servers/opponent_service/service_counters.h"

namespace servers {

class Conversation {
public:
    Conversation(OpponentStore& store, ServiceCounters& counters, int32_t clientId, std::string peer);

    // The greeting: status "Successful connection" and the client identifier, as one frame.
    std::vector<uint8_t> Greeting() const;
    // Answers one frame body with zero or more frames (each with its length).
    std::vector<std::vector<uint8_t>> Handle(std::span<const uint8_t> body);

    int32_t clientId() const { return clientId_; }
    // The uid this connection registered or uploaded for, if any; never answered with its vehicle.
    const std::string& uid() const { return uid_; }

    // The first characters of a uid, enough to tell players apart in a log, never the whole.
    static std::string MaskedUid(const std::string& uid);

private:
    void Refuse(const std::string& why);

    OpponentStore& store_;
    ServiceCounters& counters_;
    int32_t clientId_;
    std::string peer_;
    std::string uid_;
};

}  // namespace servers
