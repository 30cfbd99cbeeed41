// Installs, daily activity and banner clicks: answered once stored, a repeat counted once.
#include <gtest/gtest.h>

#include "web_fixture.h"

using namespace servers;
using namespace servers::testing;

namespace {

// Reports are posted as the game sends them, and the database is then read through the service's
// own pool to see what was counted. The answer to a repeat is the same as to the first report, so
// only the stored counts tell the two apart. An installId is what lets the service recognise a
// repeat; a report without one is counted each time. The second case sends malformed reports and
// checks that they leave no trace in any of the three statistics.
const std::string kReports = "/myScripts/GameInstal.php";
const std::string kAds = "/myAds/sendClickAds.php";

class Reports : public WebBackendTest {};

// Adds up the days, for checks where only the overall number matters.
int64_t Total(const std::vector<DayCount>& days) {
    int64_t n = 0;
    for (const DayCount& d : days) n += d.count;
    return n;
}

TEST_P(Reports, ARepeatedReportIsConfirmedAgainButCountedOnce) {
    RunningWeb web(DatabaseUrl(), files_, clock_);
    WebClient client(web.base(), files_.cert());
    // The same form is posted twice unchanged, identifier included, which is what makes the second
    // one a repeat.
    const engine::FormFields install = {{"command", "regInstal"},
                                        {"nameGame", "Blockbrawl"},
                                        {"dateInst", "30.12.26"},
                                        {"installId", "a1b2c3d4-0001"}};
    // The game's first answer got lost: it asks again at its next start.
    EXPECT_EQ(client.Post(kReports, install).body, "instReg");
    EXPECT_EQ(client.Post(kReports, install).body, "instReg");
    // Only the day varies. Three posts over two days therefore come to 2: the 30th once, though
    // sent twice, and the 31st once.
    auto activity = [](const char* day) {
        return engine::FormFields{{"command", "dailyActivity"},
                                  {"nameGame", "Blockbrawl"},
                                  {"dateActivity", day},
                                  {"installId", "a1b2c3d4-0001"}};
    };
    EXPECT_EQ(client.Post(kReports, activity("30.12.26")).body, "activityReg");
    EXPECT_EQ(client.Post(kReports, activity("30.12.26")).body, "activityReg");
    EXPECT_EQ(client.Post(kReports, activity("31.12.26")).body, "activityReg");
    // Without an identifier every report counts.
    const engine::FormFields anonymous = {
        {"command", "regInstal"}, {"nameGame", "Blockbrawl"}, {"dateInst", "31.12.26"}};
    EXPECT_EQ(client.Post(kReports, anonymous).body, "instReg");
    EXPECT_EQ(client.Post(kReports, anonymous).body, "instReg");

    const engine::FormFields click = {{"command", "clickAds"},
                                      {"fromGame", "com.blockbrawl"},
                                      {"numberAdsServer", "3"},
                                      {"numberLine", "1"},
                                      {"installId", "a1b2c3d4-0001"}};
    EXPECT_EQ(client.Post(kAds, click).body, "clickReg");
    EXPECT_EQ(client.Post(kAds, click).body, "clickReg");

    // Borrowed from the running service's pool, so it reads the very database the requests wrote
    // to.
    auto store = web.pool().Borrow();
    ASSERT_TRUE(store);
    const auto installs = store->InstallsPerDay(14);
    ASSERT_EQ(installs.size(), 2u);
    // Sent as 30.12.26 and stored year first. The earlier day comes first in the result.
    EXPECT_EQ(installs[0].day, "2026-12-30");
    EXPECT_EQ(installs[0].count, 1);
    // The 31st holds the two anonymous installs, while the identified one on the 30th counted once
    // for its two posts.
    EXPECT_EQ(installs[1].count, 2);
    EXPECT_EQ(Total(store->ActivityPerDay(14)), 2);
    const auto clicks = store->ClicksPerCampaign();
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].line, 1);
    EXPECT_EQ(clicks[0].campaign, 3);
    EXPECT_EQ(clicks[0].clicks, 1);
}

TEST_P(Reports, RefusesWhatIsNoReport) {
    RunningWeb web(DatabaseUrl(), files_, clock_);
    WebClient client(web.base(), files_.cert());
    const std::pair<std::string, engine::FormFields> refused[] = {
        {kReports, {{"command", "regInstal"}, {"nameGame", "Blockbrawl"}, {"dateInst", "31.13.26"}}},
        {kReports, {{"command", "regInstal"}, {"nameGame", "Blockbrawl"}, {"dateInst", "2026-12-31"}}},
        {kReports, {{"command", "regInstal"}, {"nameGame", ""}, {"dateInst", "31.12.26"}}},
        {kReports, {{"command", "regInstal"}, {"nameGame", std::string(65, 'g')}, {"dateInst", "31.12.26"}}},
        {kReports,
         {{"command", "dailyActivity"},
          {"nameGame", "B"},
          {"dateActivity", "31.12.26"},
          {"installId", "'; DROP x"}}},
        {kReports, {{"command", "deleteAll"}, {"nameGame", "Blockbrawl"}}},
        {kAds,
         {{"command", "clickAds"},
          {"fromGame", "com.blockbrawl"},
          {"numberAdsServer", "x"},
          {"numberLine", "0"}}},
        {kAds,
         {{"command", "clickAds"},
          {"fromGame", "com.blockbrawl"},
          {"numberAdsServer", "1"},
          {"numberLine", "10"}}},
    };
    for (const auto& [path, fields] : refused)
        EXPECT_EQ(client.Post(path, fields).status, 400) << fields[0].second;
    // A form far beyond any report's size is refused before it is read as one.
    EXPECT_EQ(client.Post(kReports, {{"command", "regInstal"}, {"nameGame", std::string(9000, 'g')}}).status,
              413);

    auto store = web.pool().Borrow();
    // A 400 alone would not prove that nothing was written before the refusal.
    EXPECT_TRUE(store->InstallsPerDay(14).empty());
    EXPECT_TRUE(store->ActivityPerDay(14).empty());
    EXPECT_TRUE(store->ClicksPerCampaign().empty());
}

// Both databases must count alike. The fixture clears PostgreSQL before each test, so totals never
// carry over from the one before.
INSTANTIATE_TEST_SUITE_P(Backends, Reports, ::testing::Values("sqlite", "postgresql"), BackendName);

}  // namespace
