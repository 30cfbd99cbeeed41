#include "servers/opponent_service/opponent_session.h"

#include "engine/core/log.h"
#include "game/online/opponent_protocol.h"
#include "servers/opponent_service/opponent_server.h"

namespace servers {

namespace {
constexpr size_t kReadBufferBytes = 4096;
using Clock = std::chrono::steady_clock;
}  // namespace

OpponentSession::OpponentSession(OpponentServer& server, asio::ip::tcp::socket socket, int32_t clientId,
                                 std::string peer)
    : server_(server),
      socket_(std::move(socket)),
      idleTimer_(socket_.get_executor()),
      conversation_(server.store(), server.counters(), clientId, peer),
      framer_(game::opponents::ProtocolLimits::kMaxFrameBody),
      readBuffer_(kReadBufferBytes),
      peer_(std::move(peer)) {
    lastHeard_ = lastRefill_ = Clock::now();
    tokens_ = 2.0 * server_.options().maxPacketsPerSecond;
}

void OpponentSession::Start() {
    asio::error_code ignored;
    socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
    Queue(conversation_.Greeting());
    Read();
    WatchIdle();
}

void OpponentSession::Read() {
    if (closed_ || finishing_) return;
    socket_.async_read_some(asio::buffer(readBuffer_), [self = shared_from_this()](const asio::error_code& ec, size_t n) {
        if (self->closed_) return;
        if (ec) return self->Close(ec == asio::error::eof ? "closed by the client" : ec.message());
        self->lastHeard_ = Clock::now();
        std::vector<std::vector<uint8_t>> frames;
        std::string error;
        if (!self->framer_.Feed(self->readBuffer_.data(), n, frames, error)) {
            ++self->server_.counters().refused;
            engine::Log::Info("refused client " + std::to_string(self->conversation_.clientId()) + " (" +
                              self->peer_ + "): frame cut off: " + error);
            return self->Close("oversized frame");
        }
        self->OnFrames(frames);
        self->Read();
    });
}

bool OpponentSession::TakeToken() {
    const double rate = server_.options().maxPacketsPerSecond;
    const auto now = Clock::now();
    tokens_ = std::min(2.0 * rate, tokens_ + rate * std::chrono::duration<double>(now - lastRefill_).count());
    lastRefill_ = now;
    if (tokens_ < 1) return false;
    tokens_ -= 1;
    return true;
}

void OpponentSession::OnFrames(std::vector<std::vector<uint8_t>>& frames) {
    for (auto& body : frames) {
        if (closed_) return;
        if (!TakeToken()) {
            ++server_.counters().refused;
            engine::Log::Info("refused client " + std::to_string(conversation_.clientId()) + " (" + peer_ +
                              "): more than " + std::to_string(server_.options().maxPacketsPerSecond) +
                              " packets a second");
            return Close("flooding");
        }
        for (auto& reply : conversation_.Handle(body)) Queue(std::move(reply));
    }
}

void OpponentSession::Queue(std::vector<uint8_t> frame) {
    if (closed_) return;
    queuedBytes_ += frame.size();
    if (queuedBytes_ > OpponentServer::kMaxQueuedReplyBytes) {
        ++server_.counters().refused;
        engine::Log::Info("refused client " + std::to_string(conversation_.clientId()) + " (" + peer_ +
                          "): does not read its replies");
        return Close("replies not read");
    }
    writes_.push_back(std::move(frame));
    if (writes_.size() == 1) Write();
}

void OpponentSession::Write() {
    asio::async_write(socket_, asio::buffer(writes_.front()), [self = shared_from_this()](const asio::error_code& ec, size_t) {
        if (self->closed_) return;
        if (ec) return self->Close(ec.message());
        self->queuedBytes_ -= self->writes_.front().size();
        self->writes_.pop_front();
        if (!self->writes_.empty())
            self->Write();
        else if (self->finishing_)
            self->Close("service stopping");
    });
}

void OpponentSession::WatchIdle() {
    idleTimer_.expires_after(std::chrono::milliseconds(250));
    idleTimer_.async_wait([self = shared_from_this()](const asio::error_code& ec) {
        if (ec || self->closed_) return;
        const double silent = std::chrono::duration<double>(Clock::now() - self->lastHeard_).count();
        if (silent >= self->server_.options().idleSeconds) return self->Close("idle");
        self->WatchIdle();
    });
}

void OpponentSession::Finish() {
    finishing_ = true;
    if (writes_.empty()) Close("service stopping");
}

void OpponentSession::Close(const std::string& reason) {
    if (closed_) return;
    closed_ = true;
    asio::error_code ignored;
    idleTimer_.cancel();
    socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
    engine::Log::Info("client " + std::to_string(conversation_.clientId()) + " (" + peer_ + ") closed: " + reason);
    server_.Forget(shared_from_this());
}

}  // namespace servers
