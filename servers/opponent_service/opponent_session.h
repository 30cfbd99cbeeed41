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
    void OnFrames(std::vector<std::vector<uint8_t>>& frames);
    void Queue(std::vector<uint8_t> frame);
    void Write();
    void WatchIdle();
    bool TakeToken();

    OpponentServer& server_;
    asio::ip::tcp::socket socket_;
    asio::steady_timer idleTimer_;
    Conversation conversation_;
    engine::PacketFramer framer_;
    std::vector<uint8_t> readBuffer_;
    std::deque<std::vector<uint8_t>> writes_;
    size_t queuedBytes_ = 0;
    std::chrono::steady_clock::time_point lastHeard_;
    std::chrono::steady_clock::time_point lastRefill_;
    double tokens_ = 0;
    std::string peer_;
    bool finishing_ = false;
    bool closed_ = false;
};

}  // namespace servers
