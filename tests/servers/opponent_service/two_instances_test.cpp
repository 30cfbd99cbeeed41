// Past one machine: two services on different ports over one database serve each other's uploads.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "service_fixture.h"

using namespace servers;
using namespace servers::testing;

namespace {

class TwoInstances : public BackendTest {};

TEST_P(TwoInstances, StartTogetherOnAnEmptyDatabaseAndShareUploads) {
    const std::string url = EmptyDatabase(GetParam(), folder_);  // drops what an earlier run left
    // Both create the schema at the same moment.
    auto first = std::async(std::launch::async, [&] { return std::make_unique<RunningService>(url); });
    auto second = std::async(std::launch::async, [&] { return std::make_unique<RunningService>(url); });
    auto one = first.get();
    auto two = second.get();
    ASSERT_NE(one->port(), 0);
    ASSERT_NE(two->port(), 0);
    ASSERT_NE(one->port(), two->port());

    WireClient uploader(one->port());
    uploader.Greet();
    uploader.Send(Registration(uploader.myId, "Far", "uid-far"));
    uploader.Send(Upload(uploader.myId, "uid-far", BlockRow(3)));
    EXPECT_EQ(StatusOf(uploader.Receive()), "Successfully registered");
    EXPECT_EQ(StatusOf(uploader.Receive()), "Vehicle received");

    // The other instance serves it once it has followed the table, within about one interval.
    WireClient asker(two->port());
    asker.Greet();
    const auto asked = std::chrono::steady_clock::now();
    Opponent o;
    while (o.name != "Far" && std::chrono::steady_clock::now() - asked < std::chrono::seconds(5)) {
        asker.Send(Request(asker.myId, 170));
        o = OpponentOf(asker.Receive());
        if (o.name != "Far") std::this_thread::sleep_for(IndexFollower::kInterval / 2);
    }
    EXPECT_EQ(o.name, "Far");
    EXPECT_EQ(o.vehicle, BlockRow(3));
    EXPECT_EQ(o.strength, 175);

    // A later upload through the second instance replaces the vehicle in the first one too.
    WireClient again(two->port());
    again.Greet();
    again.Send(Registration(again.myId, "Far", "uid-far"));
    again.Send(Upload(again.myId, "uid-far", BlockRow(5)));
    EXPECT_EQ(StatusOf(again.Receive()), "User already registered");
    EXPECT_EQ(StatusOf(again.Receive()), "Vehicle received");
    WireClient firstAsker(one->port());
    firstAsker.Greet();
    const auto replaced = std::chrono::steady_clock::now();
    while (o.vehicle != BlockRow(5) &&
           std::chrono::steady_clock::now() - replaced < std::chrono::seconds(5)) {
        firstAsker.Send(Request(firstAsker.myId, 170));
        o = OpponentOf(firstAsker.Receive());
        if (o.vehicle != BlockRow(5)) std::this_thread::sleep_for(IndexFollower::kInterval / 2);
    }
    EXPECT_EQ(o.vehicle, BlockRow(5));
}

// Uploads through both instances at once: each instance's index ends up with every one of
// them, so the follower never steps over a write that committed late.
TEST_P(TwoInstances, EveryUploadOfEitherReachesBoth) {
    const std::string url = EmptyDatabase(GetParam(), folder_);
    RunningService one(url), two(url);
    constexpr int kClients = 3, kUploads = 25;
    std::vector<std::thread> clients;
    for (RunningService* service : {&one, &two})
        for (int c = 0; c < kClients; ++c)
            clients.emplace_back(
                [port = service->port(), tag = std::to_string(service->port()) + "-" + std::to_string(c)] {
                    WireClient w(port);
                    w.Greet();
                    for (int i = 0; i < kUploads; ++i) {
                        const std::string uid = "uid-" + tag + "-" + std::to_string(i);
                        w.Send(Registration(w.myId, "P" + std::to_string(i), uid));
                        w.Send(Upload(w.myId, uid, BlockRow(1 + i % 7)));
                        EXPECT_EQ(StatusOf(w.Receive()), "Successfully registered");
                        EXPECT_EQ(StatusOf(w.Receive()), "Vehicle received");
                    }
                });
    for (auto& t : clients) t.join();
    const size_t all = 2 * kClients * kUploads;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while ((one.indexed() < all || two.indexed() < all) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(IndexFollower::kInterval);
    EXPECT_EQ(one.indexed(), all);
    EXPECT_EQ(two.indexed(), all);
}

INSTANTIATE_TEST_SUITE_P(Backends, TwoInstances, ::testing::Values("sqlite", "postgresql"), BackendName);

}  // namespace
