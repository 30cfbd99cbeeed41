#pragma once
// One TCP connection whose socket work runs on its own I/O thread. Received bytes are cut into
// length-prefixed frames there; every frame and every state change goes into one locked queue
// that the owner drains on the main thread with Poll() (once a frame, from Update), where the
// callbacks run. When packets pile up past the settings' bounds the I/O thread stops reading
// until Poll takes them (TCP then slows the peer down). Nothing here throws into the caller.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/net/tcp_event.h"
#include "engine/net/tcp_settings.h"

namespace engine {

class TcpClient {
public:
    explicit TcpClient(TcpSettings settings = {});
    ~TcpClient();
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;

    // Main-thread callbacks, run from Poll().
    std::function<void()> onConnected;
    std::function<void(const std::string& error)> onConnectFailed;
    std::function<void(std::vector<uint8_t>& packet)> onPacket;  // frame body, length stripped
    std::function<void(const std::string& error)> onSendFailed;
    std::function<void(const std::string& reason)> onDisconnected;

    // Starts over with a new socket; an earlier connection is closed first.
    void Connect(const std::string& host, int port);
    // Writes the bytes as they are (a frame that already carries its length); does not wait.
    void Send(std::vector<uint8_t> bytes);
    // Writes body behind its int32 little-endian length.
    void SendPacket(const std::vector<uint8_t>& body);
    // Runs queued events in arrival order; returns how many ran.
    int Poll();
    // Closes the socket and joins the I/O thread; queued events are dropped, no callback runs.
    void Close();

    bool connected() const { return connected_; }  // as the main thread has seen it
    const TcpSettings& settings() const { return settings_; }
    // Received packets waiting for Poll, and what they count against maxQueuedBytes.
    size_t queuedPackets() const;
    size_t queuedBytes() const;

    struct Inbox {
        std::mutex mutex;
        std::vector<TcpEvent> events;
        size_t packets = 0;
        size_t bytes = 0;
        bool readingPaused = false;  // the I/O thread waits for Poll to resume it
        void Push(TcpEvent e);
    };

private:
    struct Impl;
    TcpSettings settings_;
    std::shared_ptr<Inbox> inbox_;
    std::unique_ptr<Impl> impl_;
    uint64_t epoch_ = 0;  // changes on Close/Connect so a running Poll stops delivering old events
    bool connected_ = false;
};

}  // namespace engine
