#pragma once
// The opponent service in the test's own process, on loopback, over either database; and a
// plain blocking client that speaks frames, so a test sees exactly the bytes on the wire.
#include <gtest/gtest.h>

#include <asio.hpp>
#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/resources.h"
#include "game/core/block_catalog.h"
#include "game/online/opponent_packet.h"
#include "servers/common/database.h"
#include "servers/opponent_service/opponent_server.h"
#include "servers/opponent_service/opponent_store.h"
#include "support/temp_folder.h"

namespace servers::testing {

// The PostgreSQL address the test script's throw-away cluster gives, or empty.
inline std::string PostgresUrl() {
    const char* url = std::getenv("BB_TEST_POSTGRES_URL");
    return url ? url : "";
}

inline std::string DatabaseUrl(const std::string& kind, const TempFolder& folder,
                               const std::string& file = "opponents.sqlite3") {
    return kind == "sqlite" ? "sqlite:" + (folder.path() / file).string() : PostgresUrl();
}

// The address of an empty database of the kind. PostgreSQL: the tables are dropped first.
inline std::string EmptyDatabase(const std::string& kind, const TempFolder& folder,
                                 const std::string& file = "opponents.sqlite3") {
    const std::string url = DatabaseUrl(kind, folder, file);
    if (kind == "postgresql") {
        std::string error;
        auto db = Database::Open(url, error);
        EXPECT_TRUE(db) << error;
        if (db)
            for (const char* table : {"players", "vehicles", "vehicle_revision"})
                db->Run(std::string("DROP TABLE IF EXISTS ") + table);
    }
    return url;
}

// Runs each test once per database; the PostgreSQL runs need the test script's cluster.
class BackendTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(BB_SOURCE_DIR "/assets");
        game::BlockCatalog::ClearCache();
        if (GetParam() == "postgresql" && PostgresUrl().empty())
            GTEST_SKIP()
                << "no PostgreSQL here: the postgresql suite (tests/servers/postgres_suite.sh) runs these";
    }
    TempFolder folder_{"bb-opponents"};
};

inline std::string BackendName(const ::testing::TestParamInfo<std::string>& info) {
    return info.param == "sqlite" ? "Sqlite" : "Postgres";
}

class RunningService {
public:
    explicit RunningService(const std::string& url, ServiceOptions options = Defaults())
        : index_(static_cast<size_t>(options.memoryMegabytes) << 20) {
        std::string error;
        if (!workers_.Start(static_cast<size_t>(options.databaseWorkers), OpponentStore::Opener(url),
                            error) ||
            !(store_ = OpponentStore::Opener(url)(error))) {
            ADD_FAILURE() << error;
            return;
        }
        server_ = std::make_unique<OpponentServer>(io_, index_, workers_, options);
        if (!server_->Listen(error)) ADD_FAILURE() << error;
        thread_ = std::thread([this] { io_.run(); });
    }
    ~RunningService() {
        if (thread_.joinable()) {
            Stop();
            thread_.join();
        }
        workers_.Stop();
    }
    static ServiceOptions Defaults() {
        ServiceOptions o;
        o.port = 0;
        o.bind = "127.0.0.1";
        return o;
    }
    int port() const { return server_ ? server_->port() : 0; }
    void Stop() {
        asio::post(io_, [this] { server_->Stop(); });
    }
    void Join() { thread_.join(); }
    // Read on the service's own thread, so nothing races with it.
    template <class F>
    auto OnServiceThread(F f) {
        std::promise<decltype(f())> result;
        asio::post(io_, [&] { result.set_value(f()); });
        return result.get_future().get();
    }
    ServiceCounters counters() {
        return OnServiceThread([this] { return server_->counters(); });
    }
    size_t indexed() const { return index_.size(); }
    // A connection of the test's own to the service's database.
    OpponentStore& store() { return *store_; }

private:
    asio::io_context io_;
    OpponentIndex index_;
    DatabaseWorkers workers_;
    std::unique_ptr<OpponentStore> store_;
    std::unique_ptr<OpponentServer> server_;
    std::thread thread_;
};

// A blocking client with a receive time-out.
class WireClient {
public:
    explicit WireClient(int port) : socket_(io_) {
        asio::error_code ec;
        socket_.connect({asio::ip::address_v4::loopback(), static_cast<unsigned short>(port)}, ec);
        EXPECT_FALSE(ec) << ec.message();
        timeval tv{5, 0};
        setsockopt(socket_.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    }
    void SendRaw(const std::vector<uint8_t>& bytes) {
        asio::error_code ec;
        asio::write(socket_, asio::buffer(bytes), ec);
    }
    void Send(game::opponents::Packet packet) {
        packet.WriteLength();
        SendRaw(packet.ToArray());
    }
    // The next frame's body, or nothing when the service closed the connection (or 5 s passed).
    std::optional<std::vector<uint8_t>> Receive() {
        uint8_t head[4];
        if (!ReadExactly(head, 4)) return std::nullopt;
        const uint32_t n = head[0] | head[1] << 8 | head[2] << 16 | static_cast<uint32_t>(head[3]) << 24;
        std::vector<uint8_t> body(n);
        if (n > 0 && !ReadExactly(body.data(), n)) return std::nullopt;
        return body;
    }
    // Reads the greeting and keeps the client identifier it gives.
    int32_t Greet() {
        auto body = Receive();
        if (!body) return -1;
        game::opponents::Packet p(*body);
        p.ReadInt();
        p.ReadString();
        myId = p.ReadInt().value_or(-1);
        return myId;
    }
    // True once the service has closed its side.
    bool ClosedByService() {
        uint8_t b;
        asio::error_code ec;
        socket_.read_some(asio::buffer(&b, 1), ec);
        return ec == asio::error::eof || ec == asio::error::connection_reset;
    }
    void Close() {
        asio::error_code ec;
        socket_.close(ec);
    }
    int32_t myId = 0;

private:
    bool ReadExactly(uint8_t* out, size_t n) {
        asio::error_code ec;
        asio::read(socket_, asio::buffer(out, n), ec);
        return !ec;
    }
    asio::io_context io_;
    asio::ip::tcp::socket socket_;
};

// Packets as the game builds them.
inline game::opponents::Packet Registration(int32_t myId, const std::string& name, const std::string& uid,
                                            int32_t money = 100, const std::string& app = "com.blockbrawl") {
    game::opponents::Packet p(1);
    p.WriteInt(myId);
    p.WriteString(name);
    p.WriteString(uid);
    p.WriteString(app);
    p.WriteInt(money);
    return p;
}
inline game::opponents::Packet Upload(int32_t myId, const std::string& uid, const std::string& vehicle,
                                      int32_t strength = 0, const std::string& app = "com.blockbrawl") {
    game::opponents::Packet p(2);
    p.WriteInt(myId);
    p.WriteString(uid);
    p.WriteString(vehicle);
    p.WriteInt(strength);
    p.WriteString(app);
    return p;
}
inline game::opponents::Packet Request(int32_t myId, int32_t strength) {
    game::opponents::Packet p(3);
    p.WriteInt(myId);
    p.WriteInt(strength);
    return p;
}

// The status text of a packet 2, or "" for anything else.
inline std::string StatusOf(const std::optional<std::vector<uint8_t>>& body) {
    if (!body) return "(closed)";
    game::opponents::Packet p(*body);
    if (p.ReadInt() != 2) return "";
    return p.ReadString().value_or("");
}

struct Opponent {
    int32_t strength = -1;
    std::string vehicle, name;
};
inline Opponent OpponentOf(const std::optional<std::vector<uint8_t>>& body) {
    Opponent o;
    if (!body) return o;
    game::opponents::Packet p(*body);
    if (p.ReadInt() != 3) return o;
    o.strength = p.ReadInt().value_or(-1);
    o.vehicle = p.ReadString().value_or("?");
    o.name = p.ReadString().value_or("?");
    return o;
}

// A vehicle string of `count` frame blocks in a row behind the cabin.
inline std::string BlockRow(int count, const char* block = "Block_x1") {
    std::string s;
    for (int i = 0; i < count; ++i)
        s += std::string(block) + ":0,00:0,00:" + std::to_string(i + 1) + ",00:0,00:0,00:0,00:1,00|";
    return s;
}

}  // namespace servers::testing
