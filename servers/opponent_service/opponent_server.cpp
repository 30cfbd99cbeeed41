/*
 * Accepts connections, gives each a client number and a session, and winds everything down on
 * Stop. Its handlers run on the io context and share sessions_, counters_ and stopping_ without a
 * lock, so that context must be run by one thread. Accept re-arms itself after each connection;
 * sessions stay in sessions_ until Forget removes them, and the last one to go after Stop ends the
 * io context.
 */
#include "servers/opponent_service/opponent_server.h"

#include "engine/core/log.h"
#include "servers/opponent_service/opponent_session.h"

namespace servers {

using asio::ip::tcp;

OpponentServer::OpponentServer(asio::io_context& io, OpponentIndex& index, DatabaseWorkers& workers,
                               const ServiceOptions& options)
    : io_(io),
      index_(index),
      workers_(workers),
      follower_(io, workers, index),
      options_(options),
      acceptor_(io),
      stopTimer_(io) {}

OpponentServer::~OpponentServer() = default;

bool OpponentServer::Listen(std::string& error) {
    // The index is filled before the port opens, so no early client is answered from a partly
    // loaded one.
    if (!follower_.LoadAll(error)) return false;
    asio::error_code ec;
    const auto address = asio::ip::make_address(options_.bind, ec);
    if (ec) {
        error = "--bind: not an address: " + options_.bind;
        return false;
    }
    const tcp::endpoint endpoint(address, static_cast<unsigned short>(options_.port));
    acceptor_.open(endpoint.protocol(), ec);
    // Each step runs only if the one before it worked, so ec still holds the first failure.
    if (!ec) acceptor_.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) acceptor_.bind(endpoint, ec);
    if (!ec) acceptor_.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        error = options_.bind + ":" + std::to_string(options_.port) + ": " + ec.message();
        return false;
    }
    // Read back from the socket, because port 0 lets the system choose one.
    port_ = acceptor_.local_endpoint().port();
    engine::Log::Info("listening on " + std::to_string(port_));
    follower_.Start();
    Accept();
    return true;
}

void OpponentServer::Accept() {
    acceptor_.async_accept([this](const asio::error_code& ec, tcp::socket socket) {
        if (stopping_) return;
        if (ec) {
            // An aborted accept means the acceptor was closed and ends the loop; other errors are
            // logged and accepting goes on.
            if (ec != asio::error::operation_aborted) {
                engine::Log::Warning(std::string("accept: ") + ec.message());
                Accept();
            }
            return;
        }
        asio::error_code peerError;
        // The client may already be gone; the error code form reports that without throwing.
        const auto remote = socket.remote_endpoint(peerError);
        const std::string peer =
            peerError ? std::string("unknown peer") : remote.address().to_string() + ":" + std::to_string(remote.port());
        if (sessions_.size() >= static_cast<size_t>(options_.maxConnections)) {
            ++counters_.refused;
            engine::Log::Info("refused connection from " + peer + ": " + std::to_string(sessions_.size()) +
                              " connections open");
            asio::error_code ignored;
            socket.close(ignored);
        } else {
            ++counters_.connections;
            const int32_t id = nextClientId_++;
            if (nextClientId_ <= 0) nextClientId_ = 1;
            engine::Log::Info("connection " + std::to_string(id) + " from " + peer);
            auto session = std::make_shared<OpponentSession>(*this, std::move(socket), id, peer);
            // The set's shared pointer keeps the session alive until Forget.
            sessions_.insert(session);
            session->Start();
        }
        Accept();
    });
}

void OpponentServer::Forget(const std::shared_ptr<OpponentSession>& session) {
    sessions_.erase(session);
    if (stopping_ && sessions_.empty()) io_.stop();
}

void OpponentServer::Stop() {
    // A second call does nothing.
    if (stopping_) return;
    stopping_ = true;
    engine::Log::Info("stopping: " + std::to_string(sessions_.size()) + " connections to finish");
    asio::error_code ignored;
    acceptor_.close(ignored);
    follower_.Stop();
    // With no session left to call Forget, the io context must be stopped here.
    if (sessions_.empty()) {
        io_.stop();
        return;
    }
    auto open = sessions_;  // Finish may close and forget at once
    for (auto& s : open) s->Finish();
    // Sessions that have not finished within the grace time are closed by force, so one slow
    // client can't hold up the shutdown.
    stopTimer_.expires_after(std::chrono::milliseconds(static_cast<int>(kStopGraceSeconds * 1000)));
    stopTimer_.async_wait([this](const asio::error_code& ec) {
        if (ec) return;
        auto left = sessions_;
        for (auto& s : left) s->Close("service stopped");
        io_.stop();
    });
}

}  // namespace servers
