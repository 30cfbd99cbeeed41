// blockbrawl-web: the maker's web service over HTTPS — the live server directory, the
// opponent service's address, cross-promotion, install reports and analytics intake, and an
// operator's status page.
#include <pthread.h>

#include <csignal>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "engine/core/log.h"
#include "engine/net/local_services.h"
#include "engine/platform/platform.h"
#include "servers/common/database.h"
#include "servers/web_service/campaigns.h"
#include "servers/web_service/store_pool.h"
#include "servers/web_service/web_handlers.h"
#include "servers/web_service/web_options.h"
#include "servers/web_service/web_server.h"

namespace {
constexpr size_t kMinTokenBytes = 16;
constexpr size_t kMaxTokenBytes = 4096;

// The token's first line; nothing when the file is missing or the token is too short to guess.
std::optional<std::string> ReadToken(const std::string& path) {
    std::ifstream in(path);
    std::string token;
    if (!in || !std::getline(in, token)) return std::nullopt;
    while (!token.empty() && (token.back() == '\r' || token.back() == ' ')) token.pop_back();
    if (token.size() < kMinTokenBytes || token.size() > kMaxTokenBytes) return std::nullopt;
    return token;
}
}  // namespace

int main(int argc, char** argv) {
    using namespace servers;
    std::string error;
    auto options = WebOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "blockbrawl-web: " << error << "\n" << WebOptions::Usage();
        return 2;
    }
    if (options->help) {
        std::cout << WebOptions::Usage();
        return 0;
    }
    if (options->cert.empty()) options->cert = engine::LocalServices::CertificateFile();
    if (options->key.empty()) options->key = engine::LocalServices::KeyFile();
    if (options->directoryToken.empty())
        options->directoryToken = engine::LocalServices::DirectoryTokenFile();
    const auto token = ReadToken(options->directoryToken);
    if (!token) {
        std::cerr << "blockbrawl-web: no directory token of at least " << kMinTokenBytes << " characters in "
                  << options->directoryToken << " (scripts/setup makes the local one)\n";
        return 1;
    }
    Campaigns campaigns;
    if (!options->campaigns.empty()) {
        auto loaded = Campaigns::Load(options->campaigns, error);
        if (!loaded) {
            std::cerr << "blockbrawl-web: " << error << "\n";
            return 1;
        }
        campaigns = std::move(*loaded);
    }
    std::string url = options->db;
    if (url.empty()) url = "sqlite:" + (engine::Platform::persistentDataPath() / "web.sqlite3").string();
    auto pool = StorePool::Open(url, options->databaseConnections, error);
    if (!pool) {
        std::cerr << "blockbrawl-web: " << error << "\n";
        return 1;
    }
    engine::Log::Info("database " + Database::Redacted(url));

    // The signals wait for one thread of their own; the request threads never see them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    WebHandlers handlers(*options, *pool, std::move(campaigns), *token);
    WebServer server(*options, handlers);
    if (!server.Listen(error)) {
        std::cerr << "blockbrawl-web: " << error << "\n";
        return 1;
    }
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        engine::Log::Info(signal == SIGTERM ? "stopping: SIGTERM" : "stopping: SIGINT");
        server.Stop();
    });
    server.Run();
    // Run ends only after Stop, or when serving failed; either way the stopper must end too.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    engine::Log::Info("stopped");
    return 0;
}
