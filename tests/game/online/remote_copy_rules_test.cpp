// What a remote copy builds from the two uploaded strings, where it stands after its owner's
// reports, and how often the owner's fire reports go out.
#include <gtest/gtest.h>

#include "game/online/fire_report_gate.h"
#include "game/online/remote_copy_plan.h"
#include "game/online/remote_placement.h"

using namespace game;
using engine::Quaternion;
using engine::Vector3;

namespace {

const char* kThreeBlocks =
    "Block_x1:0,00:0,00:1,00:0,00:0,00:0,00:1,00|"
    "Block_x2:0,00:0,00:2,00:0,00:0,00:0,00:1,00|"
    "Wheel_ordinary:1,00:0,00:0,00:0,00:0,00:0,00:1,00|";

TEST(RemoteCopyPlan, SkippedStrengthsKeepTheSerialNumbersOfTheRecordsAfterThem) {
    struct Case {
        const char* strengths;
        std::vector<int32_t> serials;     // built, in order
        std::vector<int32_t> strengthOf;  // of each built block
    } cases[] = {
        {"40|80|25|", {1, 2, 3}, {40, 80, 25}},
        {"40|0|25|", {1, 3}, {40, 25}},
        {"-5|80|25|", {2, 3}, {80, 25}},
        {"40|8x|25|", {1, 3}, {40, 25}},  // not a number: nothing to build it with
        {"40|80|", {1, 2}, {40, 80}},     // a short strength string builds what it names
        {"", {}, {}},
    };
    for (const Case& c : cases) {
        const RemoteCopyPlan plan = RemoteCopyPlan::Make(kThreeBlocks, c.strengths);
        EXPECT_EQ(plan.records, 3u) << c.strengths;  // a wait for every record, skipped or not
        std::vector<int32_t> serials, strengths;
        for (const auto& b : plan.blocks) {
            serials.push_back(b.serial);
            strengths.push_back(b.strength);
        }
        EXPECT_EQ(serials, c.serials) << c.strengths;
        EXPECT_EQ(strengths, c.strengthOf) << c.strengths;
    }
    const RemoteCopyPlan plan = RemoteCopyPlan::Make(kThreeBlocks, "40|80|25|");
    EXPECT_EQ(plan.blocks[2].name, "Wheel_ordinary");
    EXPECT_EQ(plan.blocks[1].position, Vector3(0, 0, 2));
    EXPECT_EQ(plan.Find(2), &plan.blocks[1]);
    EXPECT_EQ(plan.Find(4), nullptr);
}

TEST(RemoteCopyPlan, ACabinAloneOrAnUnreadableStringBuildsNothing) {
    const RemoteCopyPlan cabin = RemoteCopyPlan::Make("", "");
    EXPECT_EQ(cabin.records, 0u);
    EXPECT_TRUE(cabin.refusal.empty());
    const RemoteCopyPlan broken = RemoteCopyPlan::Make("Block_x1:0,00:1|", "40|");
    EXPECT_EQ(broken.records, 0u);
    EXPECT_FALSE(broken.refusal.empty());
    // The final "|" leaves an empty piece that adds no record.
    EXPECT_EQ(RemoteCopyPlan::Make("Block_x1:0,00:0,00:0,00:0,00:0,00:0,00:1,00|", "40|").records, 1u);
}

TEST(RemotePlacement, CreepsNearTheReportJumpsFromAfarAndFarFromTheCameraTakesItExactly) {
    const Quaternion turned = engine::math::Euler(0, 90, 0);
    struct Case {
        const char* what;
        Vector3 from;
        Vector3 report;
        float speed;
        float cameraDistance;
        Vector3 to;
    } cases[] = {
        {"creeps by speed x 0.01", {0, 0, 0}, {10, 0, 0}, 50, 10, {0.5f, 0, 0}},
        {"reaches a report nearer than a step", {9.8f, 0, 0}, {10, 0, 0}, 50, 10, {10, 0, 0}},
        {"stands at speed 0", {0, 0, 0}, {10, 0, 0}, 0, 10, {0, 0, 0}},
        {"19.9 units still creeps", {0, 0, 0}, {19.9f, 0, 0}, 10, 10, {0.1f, 0, 0}},
        {"20 units jumps", {0, 0, 0}, {20, 0, 0}, 10, 10, {20, 0, 0}},
        {"250 from the camera is placed", {0, 0, 0}, {5, 0, 0}, 0, 250, {5, 0, 0}},
        {"a negative speed does not back away", {0, 0, 0}, {10, 0, 0}, -50, 10, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        RemotePlacement now;
        now.position = c.from;
        const RemotePlacement next = RemotePlacement::Step(now, c.report, c.speed, turned, c.cameraDistance);
        EXPECT_NEAR(engine::math::Distance(next.position, c.to), 0, 1e-4f) << c.what;
        // Near the camera the turn is taken part of the way; far off, all of it.
        const float left = engine::math::Angle(next.rotation, turned);
        if (c.cameraDistance >= RemotePlacement::kDirectDistance)
            EXPECT_NEAR(left, 0, 0.01f) << c.what;
        else
            EXPECT_GT(left, 50) << c.what;
    }
    // A rotation never reported (all zero) leaves the copy's own.
    RemotePlacement now;
    const RemotePlacement next = RemotePlacement::Step(now, {1, 0, 0}, 1000, Quaternion(0, 0, 0, 0), 10);
    EXPECT_NEAR(engine::math::Angle(next.rotation, now.rotation), 0, 0.01f);
}

TEST(FireReportGate, MachineGunReportsWaitARocketReportAlwaysGoesAndRestartsTheWait) {
    FireReportGate gate;
    EXPECT_TRUE(gate.Pass(true, 1.0));
    EXPECT_FALSE(gate.Pass(true, 1.2));   // 0.2 s later: held back
    EXPECT_TRUE(gate.Pass(false, 1.25));  // a rocket goes out and restarts the wait
    EXPECT_FALSE(gate.Pass(true, 1.5));
    EXPECT_TRUE(gate.Pass(true, 1.56));
    EXPECT_TRUE(gate.Pass(false, 1.57));  // rockets never wait
}

}  // namespace
