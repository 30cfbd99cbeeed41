// blockbrawl-opponents: stores the vehicles players upload and answers each request for an
// opponent with another player's vehicle of about the asked strength.
#include <asio.hpp>
#include <fstream>
#include <iostream>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/platform/platform.h"
#include "game/core/block_catalog.h"
#include "servers/common/database.h"
#include "servers/opponent_service/database_workers.h"
#include "servers/opponent_service/opponent_index.h"
#include "servers/opponent_service/opponent_server.h"
#include "servers/opponent_service/opponent_store.h"
#include "servers/opponent_service/service_options.h"

// Runs the service from the command line to its final report. It parses the options, checks the
// block catalogue, opens the database workers and lets the server load its index and listen; then
// io.run() blocks until a signal leads the server to stop the io context. The index and the
// workers are declared before the server, which holds references to them, so they are destroyed
// after it. The exit code is 2 for bad options, 1 for a failure while starting or writing the
// report, and 0 otherwise.
int main(int argc, char** argv) {
    using namespace servers;
    std::string error;
    auto options = ServiceOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "blockbrawl-opponents: " << error << "\n" << ServiceOptions::Usage();
        return 2;
    }
    if (options->help) {
        std::cout << ServiceOptions::Usage();
        return 0;
    }
    // Set before the catalogue is asked for, since it is looked up under this root.
    if (!options->assets.empty()) engine::Resources::SetRoot(options->assets);
    if (game::BlockCatalog::Names().empty()) {
        std::cerr << "blockbrawl-opponents: no block catalogue under " << engine::Resources::Root() << "\n";
        return 1;
    }
    std::string url = options->db;
    if (url.empty()) url = "sqlite:" + (engine::Platform::persistentDataPath() / "opponents.sqlite3").string();
    asio::io_context io;
    // Megabytes to bytes: 64 << 20 is 67108864.
    OpponentIndex index(static_cast<size_t>(options->memoryMegabytes) << 20);
    DatabaseWorkers workers;
    if (!workers.Start(static_cast<size_t>(options->databaseWorkers), OpponentStore::Opener(url), error)) {
        std::cerr << "blockbrawl-opponents: " << error << "\n";
        return 1;
    }
    // A database URL can carry a password, so only its redacted form is logged.
    engine::Log::Info("database " + Database::Redacted(url) + ", " + std::to_string(workers.size()) +
                      " connections");
    OpponentServer server(io, index, workers, *options);
    if (!server.Listen(error)) {
        std::cerr << "blockbrawl-opponents: " << error << "\n";
        return 1;
    }
    asio::signal_set signals(io, SIGTERM, SIGINT);
    signals.async_wait([&server](const asio::error_code& ec, int) {
        if (!ec) server.Stop();
    });
    io.run();
    workers.Stop();  // the jobs still out finish before the server they answer to goes

    // With io.run() returned and the workers joined, nothing changes the counters any more.
    const ServiceCounters& c = server.counters();
    engine::Log::Info("stopped: " + std::to_string(c.connections) + " connections, " + std::to_string(c.uploads) +
                      " uploads, " + std::to_string(c.requests) + " requests, " + std::to_string(c.refused) +
                      " refused");
    if (!options->report.empty()) {
        std::ofstream out(options->report, std::ios::trunc);
        out << c.ToJson();
        if (!out) {
            std::cerr << "blockbrawl-opponents: cannot write " << options->report << "\n";
            return 1;
        }
    }
    return 0;
}
