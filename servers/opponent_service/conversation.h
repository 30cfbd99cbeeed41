#pragma once
// One connection's side of the service: reads each packet with bounds, checks that the sender
// may send it and answers. No sockets and no threads here: an answer the index has is given
// at once; one that needs the database comes back as a job, which the session runs on a
// database worker and hands back through Complete.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "servers/opponent_service/opponent_index.h"
#include "servers/opponent_service/opponent_store.h"
#include "servers/opponent_service/service_counters.h"

namespace servers {

// What a database job hands back to its connection.
struct Outcome {
    std::vector<Frame> frames;
    std::string uid;  // when set, the connection now speaks for this player
    int registered = 0;
    int uploads = 0;
    int refused = 0;
};

struct Step {
    std::vector<Frame> frames;                     // answered at once
    std::function<Outcome(OpponentStore&)> job;  // or this first; empty when there is none
};

class Conversation {
public:
    Conversation(OpponentIndex& index, ServiceCounters& counters, int32_t clientId, std::string peer);

    // The greeting: status "Successful connection" and the client identifier, as one frame.
    Frame Greeting() const;
    // Answers one frame body.
    Step Handle(std::span<const uint8_t> body);
    // Takes a job's outcome on the connection's thread; gives the frames to send.
    std::vector<Frame> Complete(Outcome outcome);

    int32_t clientId() const { return clientId_; }
    // The uid this connection registered or uploaded for, if any; never answered with its vehicle.
    const std::string& uid() const { return uid_; }

    // The first characters of a uid, enough to tell players apart in a log, never the whole.
    static std::string MaskedUid(const std::string& uid);

private:
    void Refuse(const std::string& why);
    Step Register(const std::string& name, const std::string& uid, const std::string& app, int32_t money);
    Step Upload(const std::string& uid, const std::string& vehicle, int32_t claimed, const std::string& app);
    Step Request(int32_t strength);

    OpponentIndex& index_;
    ServiceCounters& counters_;
    int32_t clientId_;
    std::string peer_;
    std::string uid_;
};

}  // namespace servers
