/*
 * Tests TcpClient against a real server on loopback. PacketServer does its socket work on a thread
 * of its own and writes bytes cut up as the test likes; the client hands its events over when the
 * test thread calls Poll(), and Recorder keeps them as lines of text in order. Connection ties
 * these together and waits until both ends see the connection, so its events begin with
 * "connected". Tests then write, close or stop polling, wait with PollUntil(), and compare the
 * outcome. A frame is a 4-byte length, lowest byte first, followed by the body.
 */
#include "engine/net/tcp_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <asio.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/world.h"

using namespace engine;
using namespace std::chrono_literals;
using asio::ip::tcp;

namespace {

std::vector<uint8_t> Frame(const std::string& body) {
    // Sized once and filled in place: growing a 4-byte vector by insert() trips GCC 12's
    // -O3 array-bounds check on the inlined move of the old bytes.
    uint32_t n = static_cast<uint32_t>(body.size());
    std::vector<uint8_t> out(sizeof(n) + body.size());
    // Shifting gives the same bytes on any machine: a body of 1025 bytes starts 0x01, 0x04, 0, 0,
    // as 1025 = 4 * 256 + 1.
    for (size_t i = 0; i < sizeof(n); ++i) out[i] = uint8_t(n >> (8 * i));
    std::copy(body.begin(), body.end(), out.begin() + sizeof(n));
    return out;
}

std::string Text(const std::vector<uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// A one-connection server on loopback whose socket work runs on its own thread.
class PacketServer {
public:
    // Port 0 picks a free port, and the acceptor is bound here, so port() can be asked for as soon
    // as the constructor returns.
    PacketServer() : acceptor_(io_, {asio::ip::address_v4::loopback(), 0}) {
        acceptor_.async_accept([this](const asio::error_code& ec, tcp::socket s) {
            if (ec) return;
            peer_.emplace(std::move(s));
            peer_->set_option(tcp::no_delay(true));
            // Set only after peer_ is filled. Write() and ClosePeer() use peer_ without a test, so
            // they may be called only once accepted() is true.
            accepted_ = true;
            Read();
        });
        thread_ = std::thread([this] { io_.run(); });
    }
    ~PacketServer() {
        // run() must have returned before the members it uses go, and a std::thread that is still
        // joinable would end the program when destroyed.
        work_.reset();
        io_.stop();
        thread_.join();
    }
    int port() const { return acceptor_.local_endpoint().port(); }
    bool accepted() const { return accepted_; }
    bool peerClosed() const { return peerClosed_; }
    void Write(std::vector<uint8_t> bytes) {
        // Blocks the server's thread until all bytes are handed to the system, and nothing is read
        // meanwhile; a large stream goes through WriteInBackground().
        asio::post(io_, [this, b = std::move(bytes)] {
            asio::error_code ec;
            asio::write(*peer_, asio::buffer(b), ec);
        });
        std::this_thread::sleep_for(20ms);  // so separate writes reach the client as separate reads
    }
    // One long write that completes only as the client reads.
    void WriteInBackground(std::vector<uint8_t> bytes) {
        // asio doesn't copy the buffer; the handler's share in it keeps the bytes alive until the
        // write is done.
        auto shared = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
        asio::post(io_, [this, shared] {
            asio::async_write(*peer_, asio::buffer(*shared), [shared](const asio::error_code&, size_t) {});
        });
    }
    void ClosePeer() {
        // Queued behind earlier Write() calls on the same thread, so their bytes go out before the
        // close.
        asio::post(io_, [this] {
            asio::error_code ec;
            peer_->shutdown(tcp::socket::shutdown_both, ec);
            peer_->close(ec);
        });
    }
    std::vector<uint8_t> Received() {
        // received_ is filled on the server's thread and read on the test's, hence the lock and
        // the copy.
        std::lock_guard lock(mutex_);
        return received_;
    }

private:
    void Read() {
        peer_->async_read_some(asio::buffer(buffer_), [this](const asio::error_code& ec, size_t n) {
            if (ec) {
                peerClosed_ = true;
                return;
            }
            {
                std::lock_guard lock(mutex_);
                received_.insert(received_.end(), buffer_, buffer_ + n);
            }
            Read();
        });
    }
    asio::io_context io_;
    // Keeps run() going while nothing is pending, for instance after the peer has closed, so
    // posted work still gets done.
    asio::executor_work_guard<asio::io_context::executor_type> work_ = asio::make_work_guard(io_);
    tcp::acceptor acceptor_;
    std::optional<tcp::socket> peer_;
    uint8_t buffer_[4096];
    std::mutex mutex_;
    std::vector<uint8_t> received_;
    std::atomic<bool> accepted_{false};
    std::atomic<bool> peerClosed_{false};
    std::thread thread_;
};

// Records what the client hands over, checking it arrives on the main thread.
struct Recorder {
    std::vector<std::string> events;
    bool allOnMain = true;
    // The callbacks hold this recorder's address, so it must not move while the client can call
    // them.
    void Attach(TcpClient& c) {
        auto note = [this](std::string e) {
            allOnMain = allOnMain && MainThread::IsMain();
            events.push_back(std::move(e));
        };
        c.onConnected = [note] { note("connected"); };
        c.onConnectFailed = [note](const std::string& e) { note("connect failed: " + e); };
        c.onPacket = [note](std::vector<uint8_t>& p) { note("packet " + Text(p)); };
        c.onSendFailed = [note](const std::string& e) { note("send failed: " + e); };
        c.onDisconnected = [note](const std::string& e) { note("disconnected: " + e); };
    }
};

// The condition is tested before each Poll(), so one that already holds delivers nothing more.
bool PollUntil(TcpClient& client, const std::function<bool()>& done,
               std::chrono::steady_clock::duration limit = 3s) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        client.Poll();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

struct Connection {
    World world;  // makes this thread the main one
    PacketServer server;
    TcpClient client;
    Recorder rec;
    explicit Connection(TcpSettings settings = {}) : client(settings) {
        rec.Attach(client);
        client.Connect("127.0.0.1", server.port());
        // The two ends learn of the connection on different threads in either order; waiting for
        // both lets tests write at once.
        EXPECT_TRUE(PollUntil(client, [&] { return client.connected() && server.accepted(); }));
    }
};

}  // namespace

TEST(TcpClient, SplitAndJoinedFramesReassembleExactly) {
    Connection c;
    auto a = Frame("first packet");
    // The length field itself is split, then the body.
    c.server.Write({a.begin(), a.begin() + 2});
    c.server.Write({a.begin() + 2, a.begin() + 7});
    c.server.Write({a.begin() + 7, a.end()});
    auto joined = Frame("second");
    // The length is passed because the text holds a zero byte, at which a plain literal would end.
    auto third = Frame(std::string("3\0rd", 4));
    joined.insert(joined.end(), third.begin(), third.end());
    c.server.Write(joined);
    ASSERT_TRUE(PollUntil(c.client, [&] { return c.rec.events.size() >= 4; }));
    std::vector<std::string> expected{"connected", "packet first packet", "packet second",
                                      std::string("packet 3\0rd", 11)};
    EXPECT_EQ(c.rec.events, expected);
    EXPECT_TRUE(c.rec.allOnMain);
}

TEST(TcpClient, SentBytesArriveInOrder) {
    Connection c;
    c.client.SendPacket({'a', 'b', 'c'});
    c.client.Send({9, 8, 7});
    std::vector<uint8_t> expected{3, 0, 0, 0, 'a', 'b', 'c', 9, 8, 7};
    EXPECT_TRUE(PollUntil(c.client, [&] { return c.server.Received().size() >= expected.size(); }));
    EXPECT_EQ(c.server.Received(), expected);
}

TEST(TcpClient, OversizedLengthClosesWithAnError) {
    TcpSettings s;
    s.maxPacketSize = 1024;
    Connection c(s);
    c.server.Write(Frame("fits"));
    // Only one body byte follows, so the client must refuse on the length alone, without waiting
    // for the body.
    c.server.Write({0x01, 0x04, 0x00, 0x00, 'x'});  // 1025 announced
    ASSERT_TRUE(PollUntil(c.client, [&] { return !c.client.connected(); }));
    ASSERT_EQ(c.rec.events.size(), 3u);
    EXPECT_EQ(c.rec.events[1], "packet fits");
    EXPECT_NE(c.rec.events[2].find("disconnected: packet of 1025 bytes exceeds the limit"), std::string::npos)
        << c.rec.events[2];
    EXPECT_TRUE(PollUntil(c.client, [&] { return c.server.peerClosed(); }));
    c.client.Send({1});
    EXPECT_TRUE(PollUntil(c.client, [&] { return c.rec.events.back() == "send failed: not connected"; }));
}

TEST(TcpClient, ServerClosingGivesOneDisconnectedEvent) {
    Connection c;
    c.server.Write(Frame("bye"));
    c.server.ClosePeer();
    ASSERT_TRUE(PollUntil(c.client, [&] { return !c.client.connected(); }));
    // Leaves time for a second disconnected event, which the exact comparison would catch.
    std::this_thread::sleep_for(20ms);
    c.client.Poll();
    std::vector<std::string> expected{"connected", "packet bye",
                                      "disconnected: connection closed by the peer"};
    EXPECT_EQ(c.rec.events, expected);
    EXPECT_TRUE(c.rec.allOnMain);
}

// The peer hangs up while the client still has packets going out: a write that finishes after
// the connection dropped must leave the emptied send queue alone. Many rounds, as the order of
// the two completions is up to the machine.
TEST(TcpClient, PeerHangingUpDuringWritesGivesOneDisconnectedEvent) {
    for (int round = 0; round < 40; ++round) {
        Connection c;
        c.server.ClosePeer();
        const auto until = std::chrono::steady_clock::now() + 20s;
        while (c.client.connected() && std::chrono::steady_clock::now() < until) {
            // Keeps writes under way while the close comes in from the server's thread.
            for (int i = 0; i < 16; ++i) c.client.SendPacket({'x'});
            c.client.Poll();
        }
        ASSERT_FALSE(c.client.connected()) << "round " << round;
        c.client.Poll();
        // Counted rather than compared as a whole, since the other events may vary from round to
        // round.
        const auto disconnects =
            std::count_if(c.rec.events.begin(), c.rec.events.end(),
                          [](const std::string& e) { return e.rfind("disconnected", 0) == 0; });
        EXPECT_EQ(disconnects, 1) << "round " << round;
    }
}

TEST(TcpClient, ConnectToClosedPortFailsWithAnError) {
    World world;
    int port = 0;
    {
        // The acceptor gives its port back at the end of this block, leaving a port number on
        // which nobody should be listening.
        asio::io_context io;
        tcp::acceptor acceptor(io, {asio::ip::address_v4::loopback(), 0});
        port = acceptor.local_endpoint().port();
    }
    TcpClient client;
    Recorder rec;
    rec.Attach(client);
    client.Connect("127.0.0.1", port);
    ASSERT_TRUE(PollUntil(client, [&] { return !rec.events.empty(); }));
    EXPECT_EQ(rec.events[0].rfind("connect failed: ", 0), 0u) << rec.events[0];
    EXPECT_GT(rec.events[0].size(), std::string("connect failed: ").size());
    EXPECT_FALSE(client.connected());
}

TEST(TcpClient, CloseJoinsAndDropsWhatIsQueued) {
    Connection c;
    c.server.Write(Frame("unread"));
    c.client.Close();
    // The packet was sent but never polled; after Close() it must not come out any more.
    EXPECT_EQ(c.client.Poll(), 0);
    EXPECT_FALSE(c.client.connected());
    EXPECT_TRUE(PollUntil(c.client, [&] { return c.server.peerClosed(); }));
    // The same client connects again to a fresh server.
    PacketServer again;
    c.client.Connect("127.0.0.1", again.port());
    EXPECT_TRUE(PollUntil(c.client, [&] { return c.client.connected(); }));
}

TEST(TcpClient, ClosingFromACallbackStopsDelivery) {
    Connection c;
    int packets = 0;
    c.client.onPacket = [&](std::vector<uint8_t>&) {
        ++packets;
        c.client.Close();
    };
    auto two = Frame("one");
    auto b = Frame("two");
    // Both frames go in one write, so the second is likely queued already when the callback closes
    // the client from within Poll().
    two.insert(two.end(), b.begin(), b.end());
    c.server.Write(two);
    EXPECT_TRUE(PollUntil(c.client, [&] { return packets > 0; }));
    c.client.Poll();
    EXPECT_EQ(packets, 1);
}

// A main thread that stops polling must not let the I/O thread queue without end: reading
// pauses at the bounds, and once the game polls again every packet arrives, none lost.
TEST(TcpClient, StalledPollingPausesReadingAndLosesNothing) {
    TcpSettings s;
    s.maxQueuedPackets = 1000;
    s.maxQueuedBytes = 1u << 20;
    Connection c(s);
    int received = 0;
    bool inOrder = true;
    c.client.onPacket = [&](std::vector<uint8_t>& p) {
        // The number wraps at 256, as it does in the stream: packet 256 carries 0.
        inOrder = inOrder && p.size() == 1 && p[0] == static_cast<uint8_t>(received);
        ++received;
    };
    constexpr int kPackets = 400000;  // 2 MB of one-byte packets
    std::vector<uint8_t> stream;
    stream.reserve(kPackets * 5);
    for (int i = 0; i < kPackets; ++i) {
        const uint8_t frame[] = {1, 0, 0, 0, static_cast<uint8_t>(i)};
        stream.insert(stream.end(), std::begin(frame), std::end(frame));
    }
    c.server.WriteInBackground(std::move(stream));

    // Without polling, wait until the queue stops growing.
    size_t queued = 0;
    for (auto until = std::chrono::steady_clock::now() + 3s; std::chrono::steady_clock::now() < until;) {
        std::this_thread::sleep_for(100ms);
        size_t now = c.client.queuedPackets();
        // Two equal counts 100 ms apart, above zero, are taken as the pause.
        if (now == queued && now > 0) break;
        queued = now;
    }
    // The bounds may be passed by one read: frames take 5 bytes, so a read of n bytes ends at most
    // n/5 + 1 of them, the extra one begun in an earlier read.
    const size_t oneRead = s.readBufferSize / 5 + 1;
    EXPECT_GT(c.client.queuedPackets(), 0u);
    EXPECT_LE(c.client.queuedPackets(), s.maxQueuedPackets + oneRead);
    EXPECT_LE(c.client.queuedBytes(), s.maxQueuedBytes + oneRead * 64);

    EXPECT_TRUE(PollUntil(
        c.client, [&] { return received == kPackets; }, 20s))
        << received;
    EXPECT_TRUE(inOrder);
    EXPECT_TRUE(c.client.connected());
}
