#pragma once
// One client connection of the opponent service.
#include <asio.hpp>
#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/packet_framer.h"
#include "servers/opponent_service/conversation.h"

namespace servers {

class OpponentServer;

class OpponentSession : public std::enable_shared_from_this<OpponentSession> {
public:
    OpponentSession(OpponentServer& server, asio::ip::tcp::socket socket, int32_t clientId, std::string peer);

    void Start();
    // Reads no more; closes once the replies already queued are written.
    void Finish();
    void Close(const std::string& reason);

private:
    void Read();
    // Answers the frames that arrived, in order, with at most one database job out at a time;
    // reads on once they are all answered.
    void Pump();
    void Queue(Frame frame);
    void Write();
    void WatchIdle();
    bool TakeToken();
    bool Done() const { return !waiting_ && pending_.empty() && writes_.empty(); }

    OpponentServer& server_;
    asio::ip::tcp::socket socket_;
    asio::steady_timer idleTimer_;
    Conversation conversation_;
    engine::PacketFramer framer_;
    std::vector<uint8_t> readBuffer_;
    std::deque<std::vector<uint8_t>> pending_;  // frames read, not yet answered
    std::deque<Frame> writes_;
    size_t queuedBytes_ = 0;
    std::chrono::steady_clock::time_point lastHeard_;
    std::chrono::steady_clock::time_point lastRefill_;
    double tokens_ = 0;
    std::string peer_;
    bool reading_ = false;
    bool waiting_ = false;  // for this connection's database job
    bool heardPacket_ = false;
    bool finishing_ = false;
    bool closed_ = false;
};

}  // namespace servers
