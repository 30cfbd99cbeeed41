/*
 * Runs an asio loop on its own thread, which the constructor starts and the destructor stops and
 * joins. Connections are accepted and read on that thread, and each one's bytes pile up under its
 * index. Calls that look at the recorded state take the mutex, while those that write to or close
 * a socket are posted to the loop. A test should wait until connections() has counted its client
 * before it uses that index.
 */
#pragma once
// A stand-in for the opponent service on loopback: it records every byte each connection sends
// and writes whatever the test hands it, so a test sees the game's packets exactly and can cut
// the service's frames where it likes.
#include <asio.hpp>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/online/opponent_packet.h"

class FakeOpponentService {
public:
    // Port 0 lets the system pick a free one, which port() then reports. The thread starts in the
    // body because the mutex and lists are declared after it and must exist before a handler runs.
    FakeOpponentService() : acceptor_(io_, {asio::ip::address_v4::loopback(), 0}) {
        Accept();
        thread_ = std::thread([this] { io_.run(); });
    }
    ~FakeOpponentService() {
        io_.stop();
        thread_.join();
    }
    int port() const { return acceptor_.local_endpoint().port(); }

    // Bytes to connection `index` (in accept order), in one write.
    void Write(size_t index, std::vector<uint8_t> bytes) {
        asio::post(io_, [this, index, b = std::move(bytes)]() mutable {
            // The index is checked when the posted work runs, and bytes for a connection not yet
            // accepted are dropped silently.
            if (index >= connections_.size()) return;
            auto c = connections_[index];
            // async_write does not copy its buffer, so the handler holds the bytes until the write
            // has finished.
            auto held = std::make_shared<std::vector<uint8_t>>(std::move(b));
            asio::async_write(c->socket, asio::buffer(*held), [held](const asio::error_code&, size_t) {});
        });
    }
    void Close(size_t index) {
        asio::post(io_, [this, index] {
            if (index < connections_.size()) connections_[index]->socket.close();
        });
    }
    size_t connections() {
        std::lock_guard lock(mutex_);
        return accepted_;
    }
    // The frame bodies connection `index` has sent so far.
    std::vector<std::vector<uint8_t>> Frames(size_t index) {
        std::lock_guard lock(mutex_);
        std::vector<std::vector<uint8_t>> out;
        if (index >= received_.size()) return out;
        const auto& b = received_[index];
        // A frame is a four-byte length, lowest byte first, and then the body. From 3 0 0 0 a b c
        // 1 0 this returns one body of three bytes and leaves the unfinished frame for a later
        // call.
        for (size_t at = 0; at + 4 <= b.size();) {
            const uint32_t n =
                b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
            if (at + 4 + n > b.size()) break;
            out.emplace_back(b.begin() + static_cast<long>(at + 4),
                             b.begin() + static_cast<long>(at + 4 + n));
            at += 4 + n;
        }
        return out;
    }
    // True once a read has ended with an error of whatever kind, so it also turns true after
    // Close.
    bool PeerClosed(size_t index) {
        std::lock_guard lock(mutex_);
        return index < closed_.size() && closed_[index];
    }

    static std::vector<uint8_t> Frame(game::opponents::Packet p) {
        p.WriteLength();
        return p.ToArray();
    }
    static std::vector<uint8_t> Greeting(int32_t id) {
        game::opponents::Packet p(1);
        p.WriteString("Successful connection");
        p.WriteInt(id);
        return Frame(std::move(p));
    }
    static std::vector<uint8_t> Status(const std::string& text) {
        game::opponents::Packet p(2);
        p.WriteString(text);
        return Frame(std::move(p));
    }
    static std::vector<uint8_t> Opponent(int32_t strength, const std::string& vehicle,
                                         const std::string& name) {
        game::opponents::Packet p(3);
        p.WriteInt(strength);
        p.WriteString(vehicle);
        p.WriteString(name);
        return Frame(std::move(p));
    }

private:
    struct Connection {
        explicit Connection(asio::ip::tcp::socket s) : socket(std::move(s)) {}
        asio::ip::tcp::socket socket;
        uint8_t buffer[4096];
        size_t index = 0;
    };
    void Accept() {
        acceptor_.async_accept([this](const asio::error_code& ec, asio::ip::tcp::socket s) {
            if (ec) return;
            auto c = std::make_shared<Connection>(std::move(s));
            {
                // The lists grow together in this one handler, so the same index fits them all.
                std::lock_guard lock(mutex_);
                c->index = received_.size();
                received_.emplace_back();
                closed_.push_back(false);
                ++accepted_;
            }
            connections_.push_back(c);
            Read(c);
            Accept();
        });
    }
    void Read(std::shared_ptr<Connection> c) {
        // Capturing the shared pointer keeps the socket and its buffer alive while the read is
        // pending.
        c->socket.async_read_some(asio::buffer(c->buffer), [this, c](const asio::error_code& ec, size_t n) {
            std::lock_guard lock(mutex_);
            if (ec) {
                closed_[c->index] = true;
                return;
            }
            received_[c->index].insert(received_[c->index].end(), c->buffer, c->buffer + n);
            asio::post(io_, [this, c] { Read(c); });
        });
    }

    asio::io_context io_;
    // Keeps run() from returning when no handler is waiting, so later posts still get carried out.
    asio::executor_work_guard<asio::io_context::executor_type> workGuard_ = asio::make_work_guard(io_);
    asio::ip::tcp::acceptor acceptor_;
    std::thread thread_;
    std::vector<std::shared_ptr<Connection>> connections_;  // service thread only
    std::mutex mutex_;
    std::vector<std::vector<uint8_t>> received_;
    std::vector<bool> closed_;
    size_t accepted_ = 0;
};
