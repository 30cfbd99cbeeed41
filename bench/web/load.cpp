// Load generator for the web service (bench/web_load.sh):
//   web-load seed BASE CA TOKEN_FILE COUNT      registers COUNT game servers in the directory
//   web-load run BASE CA PATH FORM CLIENTS SECONDS
// "run" keeps CLIENTS keep-alive HTTPS connections busy for SECONDS (closed loop: each sends
// its next request when the answer is in) with a GET of PATH, or a form post of FORM when it
// is not "-", and prints {"rps":R,"p99ms":P,"requests":N,"failures":F}.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;
constexpr int kMaxClients = 500;
constexpr double kMaxSeconds = 120;

std::unique_ptr<httplib::SSLClient> Connect(const std::string& base, const std::string& ca) {
    // base is https://HOST:PORT
    const std::string hostPort = base.substr(base.find("://") + 3);
    const size_t colon = hostPort.rfind(':');
    auto client = std::make_unique<httplib::SSLClient>(hostPort.substr(0, colon),
                                                       std::stoi(hostPort.substr(colon + 1)));
    client->set_ca_cert_path(ca.c_str());
    client->enable_server_certificate_verification(true);
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);
    client->set_read_timeout(10, 0);
    return client;
}

int Seed(const std::string& base, const std::string& ca, const std::string& tokenFile, int count) {
    std::ifstream in(tokenFile);
    std::string token;
    std::getline(in, token);
    auto client = Connect(base, ca);
    for (int i = 0; i < count; ++i) {
        httplib::Params form = {
            {"name", "Server " + std::to_string(i + 1)},
            {"address", "10.0." + std::to_string(i / 250) + "." + std::to_string(i % 250 + 1)},
            {"port", std::to_string(7000 + i)},
            {"players", std::to_string(i % 17)},
            {"max", "16"},
            {"version", "1.7"}};
        auto res = client->Post("/directory/heartbeat", {{"X-Directory-Token", token}}, form);
        if (!res || res->status != 200) {
            std::fprintf(stderr, "web-load: heartbeat %d failed\n", i);
            return 1;
        }
    }
    return 0;
}

int Run(const std::string& base, const std::string& ca, const std::string& path, const std::string& form,
        int clients, double seconds) {
    std::atomic<long> failures{0};
    std::vector<std::vector<double>> latencies(static_cast<size_t>(clients));
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            auto client = Connect(base, ca);
            auto& mine = latencies[static_cast<size_t>(c)];
            while (Clock::now() < end) {
                const auto start = Clock::now();
                auto res = form == "-"
                               ? client->Get(path.c_str())
                               : client->Post(path.c_str(), form, "application/x-www-form-urlencoded");
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                if (!res || res->status != 200 || res->body.empty()) {
                    ++failures;
                    continue;
                }
                mine.push_back(ms);
            }
        });
    }
    for (auto& t : threads) t.join();
    std::vector<double> all;
    for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    const double p99 = all.empty() ? 0 : all[std::min(all.size() - 1, all.size() * 99 / 100)];
    std::printf("{\"rps\":%.0f,\"p99ms\":%.3f,\"requests\":%zu,\"failures\":%ld}\n",
                static_cast<double>(all.size()) / seconds, p99, all.size(), failures.load());
    return all.empty() ? 1 : 0;
}
}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> a(argv + 1, argv + argc);
    if (a.size() == 5 && a[0] == "seed") return Seed(a[1], a[2], a[3], std::clamp(std::stoi(a[4]), 1, 10000));
    if (a.size() == 7 && a[0] == "run")
        return Run(a[1], a[2], a[3], a[4], std::clamp(std::stoi(a[5]), 1, kMaxClients),
                   std::clamp(std::stod(a[6]), 0.5, kMaxSeconds));
    std::fprintf(stderr,
                 "usage: web-load seed BASE CA TOKEN_FILE COUNT\n"
                 "       web-load run BASE CA PATH FORM|- CLIENTS SECONDS\n");
    return 2;
}
