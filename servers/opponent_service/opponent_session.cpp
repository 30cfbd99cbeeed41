/*
 * Carries one client connection from greeting to close. Bytes read are cut into frames, which wait
 * in pending_ until the conversation answers them, and the answers leave through writes_ one at a
 * time. Read leads to Pump, and Pump reads again only when nothing is pending and no database job
 * is out. A job runs on a worker, which posts the outcome back to the socket's executor, so the
 * flags and queues here are changed there and need no lock. Each handler holds a shared pointer to
 * the session, which keeps it alive after the server has forgotten it.
 */
#include "servers/opponent_service/opponent_session.h"

#include "engine/core/log.h"
#include "game/online/opponent_protocol.h"
#include "servers/opponent_service/opponent_server.h"

namespace servers {

namespace {
constexpr size_t kReadBufferBytes = 4096;
using Clock = std::chrono::steady_clock;
}  // namespace

// Members are initialised in the header's order, not this list's: idleTimer_ needs socket_ before
// it, and conversation_ must copy peer before peer_ moves it away.
OpponentSession::OpponentSession(OpponentServer& server, asio::ip::tcp::socket socket, int32_t clientId,
                                 std::string peer)
    : server_(server),
      socket_(std::move(socket)),
      idleTimer_(socket_.get_executor()),
      conversation_(server.index(), server.counters(), clientId, peer),
      framer_(game::opponents::ProtocolLimits::kMaxFrameBody),
      readBuffer_(kReadBufferBytes),
      peer_(std::move(peer)) {
    lastHeard_ = lastRefill_ = Clock::now();
    // A new client starts with a full bucket: at 50 packets a second it may send 100 at once.
    tokens_ = 2.0 * server_.options().maxPacketsPerSecond;
}

void OpponentSession::Start() {
    asio::error_code ignored;
    socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
    // Queued before the first read, so the greeting goes out ahead of any answer.
    Queue(conversation_.Greeting());
    Read();
    WatchIdle();
}

void OpponentSession::Read() {
    // One read at a time, because they would share readBuffer_.
    if (closed_ || finishing_ || reading_) return;
    reading_ = true;
    socket_.async_read_some(asio::buffer(readBuffer_), [self = shared_from_this()](const asio::error_code& ec, size_t n) {
        self->reading_ = false;
        if (self->closed_) return;
        if (ec) {
            // A reachability check connects and drops the line without a word.
            const bool hungUp = ec == asio::error::eof || ec == asio::error::connection_reset;
            if (hungUp && !self->heardPacket_) return self->Close("closed by the client before any packet");
            return self->Close(ec == asio::error::eof ? "closed by the client" : ec.message());
        }
        self->lastHeard_ = Clock::now();
        std::vector<std::vector<uint8_t>> frames;
        std::string error;
        const bool whole = self->framer_.Feed(self->readBuffer_.data(), n, frames, error);
        for (auto& body : frames) {
            // Each frame costs a token, even when several arrive in one read.
            if (!self->TakeToken()) {
                ++self->server_.counters().refused;
                engine::Log::Info("refused client " + std::to_string(self->conversation_.clientId()) + " (" +
                                  self->peer_ + "): more than " +
                                  std::to_string(self->server_.options().maxPacketsPerSecond) + " packets a second");
                return self->Close("flooding");
            }
            self->heardPacket_ = true;
            self->pending_.push_back(std::move(body));
        }
        if (!whole) {
            ++self->server_.counters().refused;
            engine::Log::Info("refused client " + std::to_string(self->conversation_.clientId()) + " (" +
                              self->peer_ + "): frame cut off: " + error);
            // Closing here skips Pump, so frames taken from the same read stay unanswered.
            return self->Close("oversized frame");
        }
        self->Pump();
    });
}

// Runs after each read and after each finished job. The loop looks at closed_ every time round
// because Queue may close the session.
void OpponentSession::Pump() {
    while (!closed_ && !waiting_ && !pending_.empty()) {
        Step step = conversation_.Handle(pending_.front());
        // Handle works on the front frame in place, so it is removed only afterwards.
        pending_.pop_front();
        for (auto& frame : step.frames) Queue(std::move(frame));
        if (!step.job) continue;
        waiting_ = true;
        server_.workers().Post([self = shared_from_this(), job = std::move(step.job)](OpponentStore& store) {
            asio::post(self->socket_.get_executor(), [self, outcome = job(store)]() mutable {
                self->waiting_ = false;
                // Counted even when the client has gone: the database holds what it sent.
                for (auto& frame : self->conversation_.Complete(std::move(outcome))) self->Queue(std::move(frame));
                self->Pump();
            });
        });
    }
    // Past this line pending_ is empty. Reading only now means a client that sends faster than it
    // is answered is held back by TCP instead of filling memory.
    if (closed_ || waiting_) return;
    if (!finishing_)
        Read();
    else if (Done())
        Close("service stopping");
}

bool OpponentSession::TakeToken() {
    const double rate = server_.options().maxPacketsPerSecond;
    const auto now = Clock::now();
    // Refills by the time passed, up to two seconds' worth. At a rate of 50, a tenth of a second
    // gives back 5 tokens, and the bucket stops at 100.
    tokens_ = std::min(2.0 * rate, tokens_ + rate * std::chrono::duration<double>(now - lastRefill_).count());
    lastRefill_ = now;
    if (tokens_ < 1) return false;
    tokens_ -= 1;
    return true;
}

void OpponentSession::Queue(Frame frame) {
    if (closed_) return;
    // The frame being written still counts here; Write takes its bytes off only once it is sent.
    queuedBytes_ += frame->size();
    if (queuedBytes_ > OpponentServer::kMaxQueuedReplyBytes) {
        ++server_.counters().refused;
        engine::Log::Info("refused client " + std::to_string(conversation_.clientId()) + " (" + peer_ +
                          "): does not read its replies");
        return Close("replies not read");
    }
    writes_.push_back(std::move(frame));
    // A size of one means no write was under way. Otherwise the running write's handler goes on to
    // this frame, as overlapping writes could mix their bytes.
    if (writes_.size() == 1) Write();
}

void OpponentSession::Write() {
    // The buffer does not own the bytes, so the frame stays at the front of writes_ until the
    // handler runs.
    asio::async_write(socket_, asio::buffer(*writes_.front()), [self = shared_from_this()](const asio::error_code& ec, size_t) {
        if (self->closed_) return;
        if (ec) return self->Close(ec.message());
        self->queuedBytes_ -= self->writes_.front()->size();
        self->writes_.pop_front();
        if (!self->writes_.empty())
            self->Write();
        else if (self->finishing_ && self->Done())
            self->Close("service stopping");
    });
}

void OpponentSession::WatchIdle() {
    // A short poll saves resetting the timer on every read; an idle client is closed at most about
    // a quarter of a second late.
    idleTimer_.expires_after(std::chrono::milliseconds(250));
    idleTimer_.async_wait([self = shared_from_this()](const asio::error_code& ec) {
        if (ec || self->closed_) return;
        const double silent = std::chrono::duration<double>(Clock::now() - self->lastHeard_).count();
        // Waiting for the database is not the client's silence.
        if (self->waiting_) self->lastHeard_ = Clock::now();
        if (silent >= self->server_.options().idleSeconds && !self->waiting_) return self->Close("idle");
        self->WatchIdle();
    });
}

// May close at once, and so call the server's Forget before it returns. Otherwise the last write
// or Pump closes the session when Done() holds.
void OpponentSession::Finish() {
    finishing_ = true;
    if (Done()) Close("service stopping");
}

void OpponentSession::Close(const std::string& reason) {
    if (closed_) return;
    // Set before the socket closes: the cancelled handlers still run, see the flag and return.
    // Later calls do nothing, so the first reason is the one logged.
    closed_ = true;
    asio::error_code ignored;
    idleTimer_.cancel();
    socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
    engine::Log::Info("client " + std::to_string(conversation_.clientId()) + " (" + peer_ + ") closed: " + reason);
    server_.Forget(shared_from_this());
}

}  // namespace servers
