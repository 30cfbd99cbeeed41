#pragma once
// The opponent service's network side: accepts connections on one Asio thread, greets each,
// cuts frames, bounds everything a client sends and hands packets to its conversation, whose
// database work runs on the workers. A client that floods, stalls its reads or goes silent is
// closed; everyone else is served on.
#include <asio.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "servers/opponent_service/database_workers.h"
#include "servers/opponent_service/index_follower.h"
#include "servers/opponent_service/opponent_index.h"
#include "servers/opponent_service/service_counters.h"
#include "servers/opponent_service/service_options.h"

namespace servers {

class OpponentSession;

class OpponentServer {
public:
    static constexpr size_t kMaxQueuedReplyBytes = 4u << 20;  // a client that stops reading is closed
    static constexpr double kStopGraceSeconds = 3;            // replies in flight get this long on stop

    // The workers must be started; the index is filled and followed by the server.
    OpponentServer(asio::io_context& io, OpponentIndex& index, DatabaseWorkers& workers,
                   const ServiceOptions& options);
    ~OpponentServer();

    // Reads the stored vehicles into the index, then listens; false with the reason when the
    // database cannot be read or the address cannot be taken.
    bool Listen(std::string& error);
    int port() const { return port_; }
    // Stops accepting, lets every connection finish what it was answering, then ends run().
    void Stop();

    ServiceCounters& counters() { return counters_; }
    OpponentIndex& index() { return index_; }
    DatabaseWorkers& workers() { return workers_; }
    const ServiceOptions& options() const { return options_; }
    size_t openConnections() const { return sessions_.size(); }
    bool stopping() const { return stopping_; }
    void Forget(const std::shared_ptr<OpponentSession>& session);

private:
    void Accept();

    asio::io_context& io_;
    OpponentIndex& index_;
    DatabaseWorkers& workers_;
    IndexFollower follower_;
    ServiceOptions options_;
    asio::ip::tcp::acceptor acceptor_;
    asio::steady_timer stopTimer_;
    std::set<std::shared_ptr<OpponentSession>> sessions_;
    ServiceCounters counters_;
    int32_t nextClientId_ = 1;
    int port_ = 0;
    bool stopping_ = false;
};

}  // namespace servers
