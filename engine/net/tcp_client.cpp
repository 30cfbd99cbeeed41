/*
 * Runs one TCP connection between two threads. Connect builds a fresh Impl and starts its thread,
 * where resolving, connecting, reading and writing run as a chain of asio handlers, each starting
 * the next. Results cross to the main thread as events in the mutex-guarded Inbox, and Poll turns
 * them into callbacks; in the other direction Send and Poll post work to the io_context.
 * Connection state inside Impl therefore needs no lock. Close stops and joins the thread before
 * freeing Impl, which is what keeps the raw Impl pointers in posted handlers valid.
 */
#include "engine/net/tcp_client.h"

#include <asio.hpp>
#include <deque>
#include <exception>
#include <optional>
#include <thread>

#include "engine/core/log.h"
#include "engine/net/packet_framer.h"

namespace engine {

using asio::ip::tcp;

namespace {
// What a queued packet costs besides its body: the event and the allocator's share.
constexpr size_t kPacketBookkeepingBytes = sizeof(TcpEvent) + 16;

// The fixed share makes even empty packets count, so a flood of tiny frames reaches the byte bound
// too. A 100-byte body costs 100 plus kPacketBookkeepingBytes.
size_t QueuedCost(const TcpEvent& e) {
    return e.packet.size() + kPacketBookkeepingBytes;
}
}  // namespace

void TcpClient::Inbox::Push(TcpEvent e) {
    std::lock_guard lock(mutex);
    // Only packets count towards the bounds; state changes and send failures are queued without
    // adding to them.
    if (e.kind == TcpEvent::Kind::Packet) {
        ++packets;
        bytes += QueuedCost(e);
    }
    events.push_back(std::move(e));
}

// Everything below runs on the I/O thread, except construction and Close.
struct TcpClient::Impl {
    // Moves only forward: Connecting to Open or Closed, and Open to Closed. Fail acts only in
    // Connecting and Drop only in Open, so repeated errors yield one event.
    enum class State { Connecting, Open, Closed };

    Impl(const TcpSettings& s, std::shared_ptr<Inbox> in)
        : settings(s), inbox(std::move(in)), framer(s.maxPacketSize), readBuffer(s.readBufferSize) {}

    TcpSettings settings;
    std::shared_ptr<Inbox> inbox;
    // Declared before the socket, resolver and timer, which use it and so must be destroyed first.
    asio::io_context io;
    // Keeps io.run() from returning when no operation is pending, as while reading is paused or
    // after a disconnect, so posted work still runs.
    asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(io);
    tcp::socket socket{io};
    tcp::resolver resolver{io};
    asio::steady_timer timer{io};
    std::thread thread;
    PacketFramer framer;
    std::vector<uint8_t> readBuffer;
    std::deque<std::vector<uint8_t>> writes;
    State state = State::Connecting;
    bool timedOut = false;
    bool pauseLogged = false;

    void Emit(TcpEvent::Kind kind, std::string error = {}, std::vector<uint8_t> packet = {}) {
        TcpEvent e;
        e.kind = kind;
        e.error = std::move(error);
        e.packet = std::move(packet);
        inbox->Push(std::move(e));
    }

    void Start(const std::string& host, int port) {
        // The setting is in seconds and may be fractional: 1.5 becomes 1500000 microseconds.
        timer.expires_after(std::chrono::microseconds(static_cast<long long>(settings.connectTimeout * 1e6)));
        timer.async_wait([this](const asio::error_code& ec) {
            if (ec || state != State::Connecting) return;
            // The flag is needed besides the cancelling, since a resolve or connect may have
            // finished already with its handler still waiting to run. Those handlers check it, and
            // Fail uses it to report a timeout instead of a cancelled operation.
            timedOut = true;
            resolver.cancel();
            asio::error_code ignored;
            socket.close(ignored);
        });
        resolver.async_resolve(
            host, std::to_string(port),
            [this](const asio::error_code& ec, tcp::resolver::results_type results) {
                if (ec) return Fail(ec);
                if (timedOut) return Fail(asio::error::timed_out);
                asio::async_connect(socket, results, [this](const asio::error_code& e, const tcp::endpoint&) {
                    if (e) return Fail(e);
                    OnConnected();
                });
            });
    }

    void Fail(const asio::error_code& ec) {
        if (state != State::Connecting) return;
        state = State::Closed;
        timer.cancel();
        asio::error_code ignored;
        socket.close(ignored);
        Emit(TcpEvent::Kind::ConnectFailed, timedOut ? std::string("connect timed out") : ec.message());
    }

    void OnConnected() {
        if (state != State::Connecting) return;
        timer.cancel();
        if (timedOut) return Fail(asio::error::timed_out);
        state = State::Open;
        asio::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
        Emit(TcpEvent::Kind::Connected);
        Read();
    }

    void Drop(std::string reason) {
        if (state != State::Open) return;
        state = State::Closed;
        asio::error_code ignored;
        socket.shutdown(tcp::socket::shutdown_both, ignored);
        socket.close(ignored);  // cancels the write under way before its buffer goes
        writes.clear();
        Emit(TcpEvent::Kind::Disconnected, std::move(reason));
    }

    void Read() {
        socket.async_read_some(asio::buffer(readBuffer), [this](const asio::error_code& ec, size_t n) {
            if (ec)
                return Drop(ec == asio::error::eof ? std::string("connection closed by the peer")
                                                   : ec.message());
            std::vector<std::vector<uint8_t>> frames;
            std::string error;
            bool ok = framer.Feed(readBuffer.data(), n, frames, error);
            // Frames completed ahead of an overlong one are still delivered, and they precede the
            // Disconnected event.
            for (auto& f : frames) Emit(TcpEvent::Kind::Packet, {}, std::move(f));
            if (!ok) return Drop(error);
            if (!PauseWhenFull()) Read();
        });
    }

    // Leaves the socket unread while the main thread is behind; Poll posts Resume.
    bool PauseWhenFull() {
        size_t packets = 0, bytes = 0;
        {
            // Testing the bounds and setting readingPaused under one lock keeps Poll from emptying
            // the queue in between, which would leave reading paused with nobody to resume it. The
            // test follows a whole read, so the queue can end up somewhat above the bounds.
            std::lock_guard lock(inbox->mutex);
            if (inbox->packets < settings.maxQueuedPackets && inbox->bytes < settings.maxQueuedBytes)
                return false;
            inbox->readingPaused = true;
            packets = inbox->packets;
            bytes = inbox->bytes;
        }
        if (!pauseLogged) {
            pauseLogged = true;
            Log::Info("TCP client: reading paused until the game takes its packets (" +
                      std::to_string(packets) + " packets, " + std::to_string(bytes) + " bytes queued)");
        }
        return true;
    }

    void Resume() {
        // The connection may have closed between Poll's post and this call.
        if (state == State::Open) Read();
    }

    void Queue(std::vector<uint8_t> bytes) {
        if (state != State::Open) return Emit(TcpEvent::Kind::SendFailed, "not connected");
        writes.push_back(std::move(bytes));
        // One write runs at a time, because overlapping async_write calls could mix their bytes.
        // The front entry stays in the deque as the live buffer until its write ends, and a longer
        // queue means WriteNext will reach the new entry itself.
        if (writes.size() == 1) WriteNext();
    }

    void WriteNext() {
        asio::async_write(socket, asio::buffer(writes.front()), [this](const asio::error_code& ec, size_t) {
            // Drop may have emptied the queue while this write was under way.
            if (state != State::Open || writes.empty()) return;
            if (ec) {
                writes.clear();
                Emit(TcpEvent::Kind::SendFailed, ec.message());
                return;  // the read side reports the broken connection
            }
            writes.pop_front();
            if (!writes.empty()) WriteNext();
        });
    }
};

TcpClient::TcpClient(TcpSettings settings) : settings_(settings), inbox_(std::make_shared<Inbox>()) {}

TcpClient::~TcpClient() {
    Close();
}

void TcpClient::Connect(const std::string& host, int port) {
    // Also advances the epoch and empties the inbox, so no event of the old connection reaches the
    // new one.
    Close();
    try {
        impl_ = std::make_unique<Impl>(settings_, inbox_);
        Impl* impl = impl_.get();
        // Queues the first operations before the thread exists; their handlers run once io.run()
        // starts.
        impl->Start(host, port);
        impl->thread = std::thread([impl] {
            // An exception that left the thread function would end the process, so it becomes an
            // event.
            try {
                impl->io.run();
            } catch (const std::exception& e) {
                impl->Emit(TcpEvent::Kind::Disconnected, std::string("I/O thread stopped: ") + e.what());
            }
        });
    } catch (const std::exception& e) {
        impl_.reset();
        TcpEvent ev;
        ev.kind = TcpEvent::Kind::ConnectFailed;
        ev.error = e.what();
        inbox_->Push(std::move(ev));
    }
}

void TcpClient::Send(std::vector<uint8_t> bytes) {
    // Reported through the inbox, so onSendFailed runs from Poll and not inside the caller's Send.
    if (!impl_) {
        TcpEvent ev;
        ev.kind = TcpEvent::Kind::SendFailed;
        ev.error = "not connected";
        inbox_->Push(std::move(ev));
        return;
    }
    Impl* impl = impl_.get();
    asio::post(impl->io, [impl, b = std::move(bytes)]() mutable { impl->Queue(std::move(b)); });
}

void TcpClient::SendPacket(const std::vector<uint8_t>& body) {
    std::vector<uint8_t> frame;
    frame.reserve(body.size() + 4);
    uint32_t n = static_cast<uint32_t>(body.size());
    // Lowest byte first: a body of 300 bytes gets the prefix 44, 1, 0, 0.
    for (int i = 0; i < 4; ++i) frame.push_back(static_cast<uint8_t>(n >> (8 * i)));
    frame.insert(frame.end(), body.begin(), body.end());
    Send(std::move(frame));
}

int TcpClient::Poll() {
    std::vector<TcpEvent> batch;
    bool resume = false;
    {
        std::lock_guard lock(inbox_->mutex);
        // Taking the whole batch keeps the lock short and lets callbacks run without it; they may
        // call Close, which takes the same mutex.
        batch.swap(inbox_->events);
        inbox_->packets = 0;
        inbox_->bytes = 0;
        resume = inbox_->readingPaused;
        inbox_->readingPaused = false;
    }
    // Before the callbacks: one of them may close the connection.
    if (resume && impl_) {
        Impl* impl = impl_.get();
        asio::post(impl->io, [impl] { impl->Resume(); });
    }
    const uint64_t epoch = epoch_;
    int ran = 0;
    for (auto& e : batch) {
        if (epoch != epoch_) break;  // a callback closed or reconnected
        ++ran;
        switch (e.kind) {
            case TcpEvent::Kind::Connected:
                // Set ahead of the callback, so that a Close made inside it has the last word.
                connected_ = true;
                if (onConnected) onConnected();
                break;
            case TcpEvent::Kind::ConnectFailed:
                if (onConnectFailed) onConnectFailed(e.error);
                break;
            case TcpEvent::Kind::Packet:
                if (onPacket) onPacket(e.packet);
                break;
            case TcpEvent::Kind::SendFailed:
                if (onSendFailed) onSendFailed(e.error);
                break;
            case TcpEvent::Kind::Disconnected:
                connected_ = false;
                if (onDisconnected) onDisconnected(e.error);
                break;
        }
    }
    return ran;
}

void TcpClient::Close() {
    ++epoch_;
    connected_ = false;
    if (impl_) {
        // Makes run() return without finishing queued writes, so bytes still waiting are lost. The
        // join requires that Close is not called on the I/O thread.
        impl_->io.stop();
        if (impl_->thread.joinable()) impl_->thread.join();
        impl_.reset();  // the socket closes with it
    }
    // With the thread joined nothing there can push any more, so the inbox stays empty for the
    // next Connect.
    std::lock_guard lock(inbox_->mutex);
    inbox_->events.clear();
    inbox_->packets = 0;
    inbox_->bytes = 0;
    inbox_->readingPaused = false;
}

// Drops to 0 as soon as Poll takes its batch, even while callbacks are still working through it.
size_t TcpClient::queuedPackets() const {
    std::lock_guard lock(inbox_->mutex);
    return inbox_->packets;
}

size_t TcpClient::queuedBytes() const {
    std::lock_guard lock(inbox_->mutex);
    return inbox_->bytes;
}

}  // namespace engine
