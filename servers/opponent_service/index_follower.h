#pragma once
// Keeps the opponent index in step with the vehicles table, which other instances may write
// too: reads everything once at start, then every kInterval what was written after the last
// revision it read. An upload through another instance is therefore served here within about
// one interval; this instance's own uploads are in the index before their answer goes out.
#include <asio.hpp>
#include <chrono>
#include <cstdint>
#include <string>

#include "servers/opponent_service/database_workers.h"
#include "servers/opponent_service/opponent_index.h"

namespace servers {

class IndexFollower {
public:
    static constexpr std::chrono::milliseconds kInterval{50};

    IndexFollower(asio::io_context& io, DatabaseWorkers& workers, OpponentIndex& index);

    // Reads every stored vehicle into the index, waiting for it; false with the reason on failure.
    bool LoadAll(std::string& error);
    // Follows the table from the io context's thread until Stop.
    void Start();
    void Stop();

private:
    void Schedule();
    void Poll();

    asio::steady_timer timer_;
    DatabaseWorkers& workers_;
    OpponentIndex& index_;
    // Only the one poll out at a time touches these, so they need no lock.
    int64_t seen_ = -1;  // the last revision read from the table; rows from before revisions are 0
    bool failing_ = false;
    bool stopped_ = false;
};

}  // namespace servers
