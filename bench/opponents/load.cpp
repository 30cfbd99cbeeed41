// opponents-load: the opponent service's load benchmark in three parts.
//   seed URL N            stores N players, each with one of the game's own vehicles (the
//                         starter and the built-in computer vehicles), as an upload would
//   echo BYTES            a raw loopback server speaking the same frames: a greeting, then one
//                         reply of BYTES bytes of body for every frame; the reference
//   run PORT CLIENTS SECONDS
//                         CLIENTS connections, each asking for an opponent and waiting for the
//                         answer, over and over; prints requests, requests per second, p99 and
//                         the mean reply size as one JSON line
#include <algorithm>
#include <asio.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "game/core/atomic_file.h"
#include "game/core/save_arr_vehicle.h"
#include "game/core/vehicle_string.h"
#include "game/online/opponent_packet.h"
#include "servers/common/database.h"
#include "servers/opponent_service/opponent_store.h"
#include "servers/opponent_service/vehicle_upload_check.h"

using asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

// The length goes in last, over a finished body, so callers must hand over a packet they have
// stopped writing to.
std::vector<uint8_t> FrameOf(game::opponents::Packet p) {
    p.WriteLength();
    return p.ToArray();
}

// ---- seed ----------------------------------------------------------------------------------

int Seed(const std::string& url, int count, const std::string& assets) {
    engine::Resources::SetRoot(assets);
    std::vector<std::pair<std::string, int32_t>> vehicles;
    // The starter leads the list, but the directory iterator gives no fixed order for the rest, so
    // which player gets which vehicle can differ between machines.
    std::vector<std::filesystem::path> files{std::filesystem::path(assets) /
                                             "VehicleStart/Vehicle_start.json"};
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(assets) / "VehicleAI"))
        files.push_back(e.path());
    for (const auto& f : files) {
        auto text = game::AtomicFile::Read(f, game::SaveArrVehicle::kMaxTextBytes);
        // An unreadable file becomes a failed result, so the one test below skips both unreadable
        // and unparsable files.
        auto record =
            text ? game::SaveArrVehicle::FromJson(*text) : game::ReadResult<game::SaveArrVehicle>::Fail("");
        if (!record) continue;
        const std::string s = game::VehicleString::Write(*record);
        const servers::UploadVerdict verdict = servers::CheckUploadedVehicle(s);
        // The strength stored with a vehicle is the one the upload check worked out, not a value
        // read from the file.
        if (verdict.ok) vehicles.emplace_back(s, verdict.strength);
    }
    // This also guards the seeding loop, whose modulo would otherwise divide by zero.
    if (vehicles.empty()) {
        std::cerr << "opponents-load: no vehicle of the game passes the service's check\n";
        return 1;
    }
    std::string error;
    // Both steps report into the same string, so the message below belongs to whichever failed.
    // The store takes over the connection.
    auto db = servers::Database::Open(url, error);
    auto store = db ? servers::OpponentStore::Open(std::move(db), error) : nullptr;
    if (!store) {
        std::cerr << "opponents-load: " << error << "\n";
        return 1;
    }
    for (int i = 0; i < count; ++i) {
        // Vehicles are dealt out in turn: with 3 of them, players 0 to 4 get vehicles 0, 1, 2, 0,
        // 1.
        const auto& [text, strength] = vehicles[static_cast<size_t>(i) % vehicles.size()];
        const std::string uid = "bench-" + std::to_string(i);
        // Only a failed registration stops the run; every other outcome goes on to store the
        // vehicle. The first error ends seeding, and nothing here undoes the players before it.
        if (store->Register(uid, "Bench" + std::to_string(i), "bench", 0) ==
                servers::OpponentStore::Registration::Failed ||
            !store->StoreVehicle(uid, text, strength, "bench")) {
            std::cerr << "opponents-load: " << store->lastError() << "\n";
            return 1;
        }
    }
    std::cout << "seeded " << count << " players over " << vehicles.size() << " vehicles\n";
    return 0;
}

// ---- echo ----------------------------------------------------------------------------------

class EchoSession : public std::enable_shared_from_this<EchoSession> {
public:
    // Both frames are built once and kept as members, so answering costs no packet building and
    // the buffers outlive the writes that point at them.
    EchoSession(tcp::socket s, size_t replyBytes) : socket_(std::move(s)) {
        game::opponents::Packet greeting(1);
        greeting.WriteString("Successful connection");
        greeting.WriteInt(1);
        greeting_ = FrameOf(std::move(greeting));
        game::opponents::Packet reply(3);
        // Four bytes are left for the number that opens a packet: 1000 asks for 996 bytes of
        // filler. Sizes up to 4 ask for none, which keeps the unsigned subtraction from wrapping.
        reply.WriteBytes(std::vector<uint8_t>(replyBytes > 4 ? replyBytes - 4 : 0, 'x'));
        reply_ = FrameOf(std::move(reply));
    }
    // The session must already be owned by a shared_ptr. Each pending handler holds a reference,
    // so the session lives until a handler returns without starting another operation, and the
    // socket then closes.
    void Start() {
        socket_.set_option(tcp::no_delay(true));
        asio::async_write(socket_, asio::buffer(greeting_), [self = shared_from_this()](auto ec, size_t) {
            if (!ec) self->ReadHead();
        });
    }

private:
    void ReadHead() {
        asio::async_read(socket_, asio::buffer(head_), [self = shared_from_this()](auto ec, size_t) {
            if (ec) return;
            // The length is little-endian: bytes 16, 1, 0, 0 give 16 + 256 = 272. The top byte is
            // widened first because a shift by 24 could reach the sign bit of an int.
            const uint32_t n = self->head_[0] | self->head_[1] << 8 | self->head_[2] << 16 |
                               static_cast<uint32_t>(self->head_[3]) << 24;
            // Returning here drops the last reference and so ends the connection; the limit also
            // bounds the resize below.
            if (n == 0 || n > 4096) return;
            // The body is never looked at, but it must be read off the stream so that the next
            // head starts on a frame boundary.
            self->body_.resize(n);
            asio::async_read(self->socket_, asio::buffer(self->body_), [self](auto ec2, size_t) {
                if (ec2) return;
                asio::async_write(self->socket_, asio::buffer(self->reply_), [self](auto ec3, size_t) {
                    if (!ec3) self->ReadHead();
                });
            });
        });
    }
    tcp::socket socket_;
    std::vector<uint8_t> greeting_, reply_, body_;
    uint8_t head_[4]{};
};

// Each completion starts the next accept, so the loop ends only when the io_context stops. The
// acceptor is held by reference and must outlive it.
void Accept(tcp::acceptor& acceptor, size_t replyBytes) {
    acceptor.async_accept([&acceptor, replyBytes](auto ec, tcp::socket s) {
        if (!ec) std::make_shared<EchoSession>(std::move(s), replyBytes)->Start();
        Accept(acceptor, replyBytes);
    });
}

int Echo(size_t replyBytes) {
    asio::io_context io;
    // Port 0 lets the system pick a free port. The line below is how a caller learns it, flushed
    // because io.run() then blocks.
    tcp::acceptor acceptor(io, {asio::ip::address_v4::loopback(), 0});
    std::cout << "listening on " << acceptor.local_endpoint().port() << std::endl;
    Accept(acceptor, replyBytes);
    asio::signal_set signals(io, SIGTERM, SIGINT);
    signals.async_wait([&io](auto, int) { io.stop(); });
    io.run();
    return 0;
}

// ---- run -----------------------------------------------------------------------------------

struct Totals {
    // All clients append here without a lock, which holds only while a single thread runs the
    // io_context.
    std::vector<double> latencies;  // milliseconds
    size_t replyBytes = 0;          // all answers' bodies together
    // Counts connections, not requests: a client stops at its first error.
    int failures = 0;
};

// One connection with at most one request in flight: connect, read the greeting, then ask and read
// in turn. The number of clients is therefore the number of concurrent requests.
class LoadClient : public std::enable_shared_from_this<LoadClient> {
public:
    LoadClient(asio::io_context& io, int port, Clock::time_point until, Totals& totals, unsigned seed)
        : socket_(io), port_(port), until_(until), totals_(totals), rng_(seed) {}
    void Start() {
        socket_.async_connect({asio::ip::address_v4::loopback(), static_cast<unsigned short>(port_)},
                              [self = shared_from_this()](auto ec) {
                                  if (ec) return self->Fail();
                                  self->socket_.set_option(tcp::no_delay(true));
                                  self->ReadFrame(true);
                              });
    }

private:
    void Fail() { ++totals_.failures; }
    void ReadFrame(bool greeting) {
        asio::async_read(
            socket_, asio::buffer(head_), [self = shared_from_this(), greeting](auto ec, size_t) {
                if (ec) return self->Fail();
                const uint32_t n = self->head_[0] | self->head_[1] << 8 | self->head_[2] << 16 |
                                   static_cast<uint32_t>(self->head_[3]) << 24;
                self->body_.resize(n);
                asio::async_read(
                    self->socket_, asio::buffer(self->body_), [self, greeting, n](auto ec2, size_t) {
                        if (ec2) return self->Fail();
                        if (greeting) {
                            // The greeting's fields must be read in order, packet number and text
                            // first, to reach the id that later requests carry.
                            game::opponents::Packet p(self->body_);
                            p.ReadInt();
                            p.ReadString();
                            self->myId_ = p.ReadInt().value_or(0);
                        } else {
                            // Runs from just before the request's write to the last byte of the
                            // answer; greetings are not timed.
                            self->totals_.latencies.push_back(
                                std::chrono::duration<double, std::milli>(Clock::now() - self->sent_)
                                    .count());
                            self->totals_.replyBytes += n;
                        }
                        self->Ask();
                    });
            });
    }
    void Ask() {
        // The deadline is checked only before sending, so a request under way is still finished
        // and counted.
        if (Clock::now() >= until_) return;
        game::opponents::Packet p(3);
        p.WriteInt(myId_);
        // The generator is seeded per client, so a repeated run asks for the same sequence of
        // values.
        p.WriteInt(std::uniform_int_distribution<int32_t>(100, 3000)(rng_));
        request_ = FrameOf(std::move(p));
        sent_ = Clock::now();
        asio::async_write(socket_, asio::buffer(request_), [self = shared_from_this()](auto ec, size_t) {
            if (ec) return self->Fail();
            self->ReadFrame(false);
        });
    }
    tcp::socket socket_;
    int port_;
    Clock::time_point until_, sent_;
    Totals& totals_;
    std::mt19937 rng_;
    int32_t myId_ = 0;
    uint8_t head_[4]{};
    std::vector<uint8_t> body_, request_;
};

int Run(int port, int clients, double seconds) {
    asio::io_context io;
    Totals totals;
    const auto start = Clock::now();
    const auto until =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    // Only the pending handlers keep the clients alive, and io.run() returns by itself once the
    // last one has finished.
    for (int i = 0; i < clients; ++i)
        std::make_shared<LoadClient>(io, port, until, totals, static_cast<unsigned>(i + 1))->Start();
    io.run();
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    std::sort(totals.latencies.begin(), totals.latencies.end());
    // Needs the sorted list. With 1000 samples the index is 990 - 1 = 989, the 990th smallest;
    // with 50 it is 49, the largest.
    const double p99 =
        totals.latencies.empty()
            ? 0
            : totals
                  .latencies[(totals.latencies.size() * 99) / 100 - (totals.latencies.size() >= 100 ? 1 : 0)];
    // The echo answers every frame with the mean of the service's answers.
    const size_t meanReply = totals.latencies.empty() ? 0 : totals.replyBytes / totals.latencies.size();
    std::printf("{\"requests\":%zu,\"rps\":%.0f,\"p99ms\":%.3f,\"replyBytes\":%zu,\"failures\":%d}\n",
                totals.latencies.size(), static_cast<double>(totals.latencies.size()) / elapsed, p99,
                meanReply, totals.failures);
    // The figures are printed even after failures, so a caller must check the exit code as well.
    return totals.failures > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetEcho(false);
    const std::vector<std::string> a(argv + 1, argv + argc);
    // Malformed numbers and errors thrown by the filesystem or asio end here with code 2, as wrong
    // usage does; code 1 means the work itself failed.
    try {
        if (a.size() == 4 && a[0] == "seed") return Seed(a[1], std::stoi(a[2]), a[3]);
        if (a.size() == 2 && a[0] == "echo") return Echo(static_cast<size_t>(std::stoul(a[1])));
        if (a.size() == 4 && a[0] == "run") return Run(std::stoi(a[1]), std::stoi(a[2]), std::stod(a[3]));
    } catch (const std::exception& e) {
        std::cerr << "opponents-load: " << e.what() << "\n";
        return 2;
    }
    std::cerr << "usage: opponents-load seed URL N ASSETS | echo REPLY_BYTES | run PORT CLIENTS SECONDS\n";
    return 2;
}
