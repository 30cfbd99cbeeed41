/*
 * Each test gets a temporary folder, credentials made in it and a movable clock from
 * WebBackendTest, then builds a RunningWeb from them and talks to it through WebClient. RunningWeb
 * serves from its own thread and shares the test's clock by reference, so it has to be destroyed
 * before the fixture's members. The backend's name is the test parameter and decides only the
 * database URL, which lets one test body run on both databases.
 */
#pragma once
// The web service in the test's own process on loopback, over SQLite or the test script's
// PostgreSQL, with its own certificate and token made by scripts/local-services, a clock the
// test moves, and a client that trusts exactly that certificate.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "engine/net/http_client.h"
#include "servers/common/database.h"
#include "servers/web_service/store_pool.h"
#include "servers/web_service/web_handlers.h"
#include "servers/web_service/web_server.h"
#include "support/temp_folder.h"

namespace servers::testing {

// An unset variable becomes an empty string, which SetUp takes as the sign to skip.
inline std::string PostgresUrl() {
    const char* url = std::getenv("BB_TEST_POSTGRES_URL");
    return url ? url : "";
}

// The certificate, key and token of one test, made the way scripts/setup makes the local ones.
struct LocalFiles {
    explicit LocalFiles(const TempFolder& folder) : dir(folder.path() / "local") {
        // BB_SOURCE_DIR has to be a string literal, since it is joined to the path at compile
        // time.
        const std::string command =
            std::string(BB_SOURCE_DIR "/scripts/local-services ") + dir.string() + " >/dev/null";
        // A constructor cannot use ASSERT, so a failing script marks the test as failed and lets
        // it go on.
        EXPECT_EQ(std::system(command.c_str()), 0);
        std::ifstream in(dir / "directory.token");
        // getline drops the line ending, which would otherwise become part of the token sent in
        // the header.
        std::getline(in, token);
    }
    std::string cert() const { return (dir / "localhost.crt").string(); }
    std::string key() const { return (dir / "localhost.key").string(); }
    std::string tokenFile() const { return (dir / "directory.token").string(); }
    std::filesystem::path dir;
    std::string token;
};

// Drops the service's tables so a PostgreSQL run starts from nothing.
inline void EmptyTables(const std::string& url) {
    std::string error;
    auto db = Database::Open(url, error);
    ASSERT_TRUE(db) << error;
    // The tables themselves go, not just their rows, so opening the store afterwards has to create
    // them again.
    for (const std::string& table : WebStore::TableNames()) db->Run("DROP TABLE IF EXISTS " + table);
}

// Owns the whole service from construction to destruction. The members stand in order of
// dependence, so the server goes first, then the handlers, then the pool.
class RunningWeb {
public:
    RunningWeb(const std::string& dbUrl, const LocalFiles& files, std::atomic<int64_t>& clock,
               Campaigns campaigns = {}, const std::string& opponents = "127.0.0.1:26950") {
        // Port 0 lets the system pick a free one, so tests can run side by side. Ask port() or
        // base() for the real number.
        options_.port = 0;
        options_.bind = "127.0.0.1";
        options_.cert = files.cert();
        options_.key = files.key();
        options_.opponents = opponents;
        options_.threads = 8;
        options_.databaseConnections = 2;
        std::string error;
        pool_ = StorePool::Open(dbUrl, options_.databaseConnections, error);
        // After a failure no thread is started and base() reports port 0. pool() must not be used
        // then, as there is nothing behind it.
        if (!pool_) {
            ADD_FAILURE() << error;
            return;
        }
        // The clock is captured by reference, so a change the test makes is seen by the next
        // request that asks the time.
        handlers_ = std::make_unique<WebHandlers>(options_, *pool_, std::move(campaigns), files.token,
                                                  [&clock] { return clock.load(); });
        server_ = std::make_unique<WebServer>(options_, *handlers_);
        // Listening happens here and not on the new thread, so the port is known and clients can
        // connect as soon as the constructor returns.
        if (!server_->Listen(error)) {
            ADD_FAILURE() << error;
            return;
        }
        thread_ = std::thread([this] { server_->Run(); });
    }
    ~RunningWeb() {
        // Not joinable when construction failed early. Otherwise Stop has to come before join, or
        // join would wait for Run forever, and destroying an unjoined thread would end the
        // process.
        if (thread_.joinable()) {
            server_->Stop();
            thread_.join();
        }
    }
    std::string base() const { return "https://127.0.0.1:" + std::to_string(server_ ? server_->port() : 0); }
    int port() const { return server_ ? server_->port() : 0; }
    StorePool& pool() { return *pool_; }

private:
    WebOptions options_;
    std::unique_ptr<StorePool> pool_;
    std::unique_ptr<WebHandlers> handlers_;
    std::unique_ptr<WebServer> server_;
    std::thread thread_;
};

// Blocking requests that trust the test's certificate only.
class WebClient {
public:
    explicit WebClient(std::string base, std::string ca) : base_(std::move(base)) {
        settings_.extraCaFile = std::move(ca);
        // Bounds each request, so a service that hangs fails the test instead of blocking it.
        settings_.totalTimeout = 10;
    }
    engine::HttpResponse Post(const std::string& path, const engine::FormFields& fields,
                              const engine::HttpHeaders& headers = {}) const {
        return engine::HttpClient::Perform(settings_, "POST", base_ + path, engine::FormEncode(fields),
                                           "application/x-www-form-urlencoded", headers);
    }
    // Leaves body and content type to the caller, which lets a test send a type the service must
    // refuse.
    engine::HttpResponse PostRaw(const std::string& path, const std::string& body,
                                 const std::string& type) const {
        return engine::HttpClient::Perform(settings_, "POST", base_ + path, body, type);
    }
    engine::HttpResponse Get(const std::string& path) const {
        return engine::HttpClient::Perform(settings_, "GET", base_ + path, {}, {});
    }

private:
    std::string base_;
    engine::HttpSettings settings_;
};

// GoogleTest builds a new fixture for each test, so folder, certificate, token and clock are never
// shared between tests.
class WebBackendTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        // SQLite needs no clearing, because its file lies in the test's new folder. A skip here
        // keeps the test body from running.
        if (GetParam() == "postgresql") {
            if (PostgresUrl().empty())
                GTEST_SKIP() << "no PostgreSQL here: the postgresql suite (tests/servers/postgres_suite.sh) "
                                "runs these";
            EmptyTables(PostgresUrl());
        }
    }
    std::string DatabaseUrl() const {
        return GetParam() == "sqlite" ? "sqlite:" + (folder_.path() / "web.sqlite3").string() : PostgresUrl();
    }
    TempFolder folder_{"bb-web"};
    // Must stay below folder_: members are built in order of declaration, and the script writes
    // into that folder.
    LocalFiles files_{folder_};
    // Atomic because the service's threads read it while the test may change it.
    std::atomic<int64_t> clock_{1'800'000'000};
};

// Gives the readable ending of a test's name. GoogleTest allows no punctuation there, and any
// parameter other than sqlite is named Postgres.
inline std::string BackendName(const ::testing::TestParamInfo<std::string>& info) {
    return info.param == "sqlite" ? "Sqlite" : "Postgres";
}

// One heartbeat's fields.
inline engine::FormFields Beat(const std::string& name, int port, int players, int max = 16,
                               const std::string& version = "1.7", const std::string& address = "127.0.0.1") {
    return {{"name", name},
            {"address", address},
            {"port", std::to_string(port)},
            {"players", std::to_string(players)},
            {"max", std::to_string(max)},
            {"version", version}};
}

}  // namespace servers::testing
