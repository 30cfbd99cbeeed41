// Past one machine: two services on different ports over one database serve each other's uploads.
#include <gtest/gtest.h>

#include <future>

#include "service_fixture.h"

using namespace servers;
using namespace servers::testing;

namespace {

class TwoInstances : public BackendTest {};

TEST_P(TwoInstances, StartTogetherOnAnEmptyDatabaseAndShareUploads) {
    EmptyDatabase(GetParam(), folder_);  // drops what an earlier run left
    // Both create the schema at the same moment.
    auto open = [&] {
        std::string error;
        auto db = Database::Open(DatabaseUrl(GetParam(), folder_), error);
        EXPECT_TRUE(db) << error;
        return db;
    };
    auto first = std::async(std::launch::async, [&] { return std::make_unique<RunningService>(open()); });
    auto second = std::async(std::launch::async, [&] { return std::make_unique<RunningService>(open()); });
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

    WireClient asker(two->port());
    asker.Greet();
    asker.Send(Request(asker.myId, 170));
    Opponent o = OpponentOf(asker.Receive());
    EXPECT_EQ(o.name, "Far");
    EXPECT_EQ(o.vehicle, BlockRow(3));
    EXPECT_EQ(o.strength, 175);
}

INSTANTIATE_TEST_SUITE_P(Backends, TwoInstances, ::testing::Values("sqlite", "postgresql"), BackendName);

}  // namespace
