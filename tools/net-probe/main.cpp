// net-probe: throws hostile traffic at a game server, for tests and for trying one out.
//   garbage HOST:PORT N   N random UDP datagrams (not ENet at all)
//   junk HOST:PORT N      N ENet packets with random payloads: first without a handshake, then
//                         after one (reconnecting whenever the server drops the peer)
//   forge HOST:PORT       joins as a player and sends commands it may not send: one on another
//                         player's object, a shot with 10^6 damage, a shot at an unknown serial
//                         number and a player name of 10 000 characters; then a chat line
//                         under another player's name, and prints the name the server relays
// Every mode is bounded in time (at most 20 s) and prints what it sent.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/app_options.h"
#include "engine/net/net_buffer.h"
#include "engine/net/net_messages.h"
#include "engine/net/net_transport.h"
#include "game/online/sync_vehicle.h"

using namespace engine;

namespace {

constexpr double kMaxSeconds = 20;
constexpr int kMaxCount = 100000;
constexpr size_t kMaxDatagram = 1200;
constexpr uint8_t kSyncVehicleComponent = 0;  // the vehicle template's first networked component

int Usage() {
    std::cerr << "usage: net-probe garbage HOST:PORT N\n"
                 "       net-probe junk HOST:PORT N\n"
                 "       net-probe forge HOST:PORT\n";
    return 2;
}

std::vector<uint8_t> RandomBytes(std::mt19937& rng, size_t most) {
    std::uniform_int_distribution<size_t> len(1, most);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<uint8_t> out(len(rng));
    for (auto& b : out) b = static_cast<uint8_t>(byte(rng));
    return out;
}

int Garbage(const HostPort& to, int count) {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) return 1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(to.port);
    if (inet_pton(AF_INET, to.host.c_str(), &addr.sin_addr) != 1) {
        std::cerr << "net-probe: garbage needs an IPv4 address\n";
        close(fd);
        return 2;
    }
    std::mt19937 rng(7);
    int sent = 0;
    for (int i = 0; i < count; ++i) {
        const std::vector<uint8_t> d = RandomBytes(rng, kMaxDatagram);
        if (sendto(fd, d.data(), d.size(), 0, reinterpret_cast<sockaddr*>(&addr), sizeof addr) > 0) ++sent;
        if (i % 100 == 99) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    close(fd);
    std::cout << "garbage datagrams sent: " << sent << "\n";
    return 0;
}

// One ENet connection driven by hand: Poll until `done` or the time is up.
struct Link {
    std::unique_ptr<NetTransport> t;
    uint32_t server = 0;
    bool gone = false;
    std::vector<net::ClientMessage> received;

    bool Open(const HostPort& to) {
        std::string error;
        t = NetTransport::Connect(to.host, to.port, error);
        if (!t) std::cerr << "net-probe: " << error << "\n";
        server = 0;
        gone = false;
        return t != nullptr;
    }
    void Pump() {
        std::vector<NetEvent> events;
        t->Poll(events);
        for (auto& e : events) {
            if (e.type == NetEvent::Type::Connected) server = e.peer;
            if (e.type == NetEvent::Type::Disconnected) gone = true;
            if (e.type == NetEvent::Type::Received)
                if (auto m = net::ReadToClient(e.data)) received.push_back(std::move(*m));
        }
        t->Flush();
    }
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            Pump();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    void Send(const std::vector<uint8_t>& bytes, net::Channel channel = net::Channel::Reliable) {
        if (server) t->Send(server, channel, bytes);
    }
    bool Welcomed() const {
        for (const auto& m : received)
            if (m.kind == net::Kind::Welcome) return true;
        return false;
    }
    void Hello() { Send(net::Encode(net::Hello{net::kProtocolVersion, BB_VERSION})); }
};

int Junk(const HostPort& to, int count) {
    std::mt19937 rng(11);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kMaxSeconds);
    int sent = 0, connections = 0;
    bool handshake = false;  // the first connection sends junk at once, the later ones say hello first
    while (sent < count && std::chrono::steady_clock::now() < deadline) {
        Link link;
        if (!link.Open(to) || !link.RunUntil([&] { return link.server != 0; }, 3)) break;
        ++connections;
        // Whether the server lets it in or not (it may be full), junk follows the handshake.
        if (handshake) link.Hello();
        while (sent < count && !link.gone && std::chrono::steady_clock::now() < deadline) {
            link.Send(RandomBytes(rng, 300), sent % 2 ? net::Channel::Unreliable : net::Channel::Reliable);
            ++sent;
            link.Pump();
            if (sent % 20 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        link.RunUntil([&] { return link.gone; }, 1.0);
        handshake = true;
    }
    std::cout << "junk packets sent: " << sent << " over " << connections << " connections\n";
    return sent == count ? 0 : 1;
}

int Forge(const HostPort& to) {
    Link link;
    if (!link.Open(to) || !link.RunUntil([&] { return link.server != 0; }, 3)) return 1;
    link.Hello();
    if (!link.RunUntil([&] { return link.Welcomed() || link.gone; }, 3) || link.gone) {
        std::cerr << "net-probe: not let in\n";
        return 1;
    }
    link.RunUntil([] { return false; }, 0.5);  // the others' objects arrive
    uint32_t own = 0, other = 0;
    for (const auto& m : link.received)
        if (m.kind == net::Kind::Spawn) {
            const auto& s = std::get<net::Spawn>(m.message);
            (s.owned ? own : other) = s.netId;
        }
    if (!own || !other) {
        std::cerr << "net-probe: forge needs another player on the server\n";
        return 1;
    }
    using game::SyncVehicle;
    auto command = [&](uint32_t netId, uint8_t index, NetWriter args) {
        link.Send(net::EncodeCommand({netId, kSyncVehicleComponent, index, args.Take()}));
    };
    int forged = 0;
    {  // a target change on another player's object
        NetWriter w;
        w.String("");
        command(other, SyncVehicle::kCmdChangeTarget, std::move(w));
        ++forged;
    }
    const std::string target = SyncVehicle::ObjectName(other);
    for (int32_t serial : {1, 9999}) {  // 10^6 damage; then an unknown serial number
        NetWriter w;
        w.String(target);
        w.I32(serial);
        w.I32(serial == 1 ? 1000000 : 1);
        command(own, SyncVehicle::kCmdVehicleShot, std::move(w));
        ++forged;
    }
    {  // the uploads in order, then a name of 10 000 characters
        NetWriter strengths, vehicle, name;
        strengths.String("");
        vehicle.String("");
        name.String(std::string(10000, 'x'));
        command(own, SyncVehicle::kCmdSendBlocksStrength, std::move(strengths));
        command(own, SyncVehicle::kCmdSendVehicleToServer, std::move(vehicle));
        command(own, SyncVehicle::kCmdSendNamePlayer, std::move(name));
        ++forged;
    }
    {  // a fair name, then a chat line that claims another player's name
        NetWriter name, chat;
        name.String("Probe");
        chat.String("Target");
        chat.String("hello");
        command(own, SyncVehicle::kCmdSendNamePlayer, std::move(name));
        command(own, SyncVehicle::kCmdSendMessage, std::move(chat));
    }
    std::string relayedAs;
    link.RunUntil(
        [&] {
            for (const auto& m : link.received)
                if (m.kind == net::Kind::Rpc) {
                    const auto& c = std::get<net::ComponentMessage>(m.message);
                    if (c.netId != own || c.index != SyncVehicle::kRpcSend) continue;
                    NetReader r(c.payload);
                    relayedAs = r.String(64);
                    return true;
                }
            return false;
        },
        2);
    std::cout << "forged commands sent: " << forged << "\n";
    std::cout << "chat relayed as: " << relayedAs << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string mode = argv[1];
    const std::optional<HostPort> to = SplitHostPort(argv[2]);
    if (!to) return Usage();
    int count = 0;
    if (mode == "garbage" || mode == "junk") {
        if (argc != 4) return Usage();
        count = std::atoi(argv[3]);
        if (count < 1 || count > kMaxCount) {
            std::cerr << "net-probe: N must be 1 to " << kMaxCount << "\n";
            return 2;
        }
    } else if (mode != "forge" || argc != 3) {
        return Usage();
    }
    if (mode == "garbage") return Garbage(*to, count);
    if (mode == "junk") return Junk(*to, count);
    return Forge(*to);
}
