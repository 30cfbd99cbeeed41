// Analytics: the events of the garage's buttons, the JSON-lines file with its bounds, and
// batched uploads to a loopback web service.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/log.h"
#include "game/services/analytics_service.h"
#include "services_fixture.h"
#include "support/temp_folder.h"

using namespace std::chrono_literals;

namespace {

// Follows an event from Log through a bounded queue into a JSON-lines file and on to a web server,
// and checks what is kept when a step fails. Tests set the options, call Start and Log, then
// Flush, and only afterwards read files and counters, because a worker thread does the writing and
// sending. UploadServer can refuse an upload or hold back its answer, which stands for a service
// that is down or slow. Its handler runs on another thread, so tests change the failing switch and
// read the received bodies under its mutex.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// The time is fixed, so two calls with the same value give the same JSON line, and single-digit
// values all give lines of equal length.
AnalyticsEvent Event(int value) {
    return {"loot_box", "loot", value, "2024-03-15 12:00:00Z"};
}

// A web service on loopback that keeps every upload; it fails while `failing` is set.
class UploadServer {
public:
    UploadServer() {
        server.Post("/events", [this](const httplib::Request& req, httplib::Response& res) {
            std::unique_lock lock(mutex);
            // Waiting gives up the mutex, so Release and the test itself can still take it while
            // an answer is held back.
            released.wait(lock, [this] { return !hanging; });
            // A refused upload returns before it is stored, so bodies holds accepted ones only and
            // a retry does not appear twice.
            if (failing) {
                res.status = 503;
                return;
            }
            contentTypes.push_back(req.get_header_value("Content-Type"));
            bodies.push_back(req.body);
            res.set_content("ok", "text/plain");
        });
        // Bound before the thread starts, so the port the system picked is known by the time a
        // test asks for Url().
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~UploadServer() {
        // Release comes first: a handler still waiting for it would never return, and the join
        // below would hang.
        Release();
        server.stop();
        thread.join();
    }
    void Release() {
        {
            std::lock_guard lock(mutex);
            hanging = false;
        }
        // Notified after the lock is dropped, so a woken handler does not run straight into a
        // mutex still held.
        released.notify_all();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/events"; }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    std::condition_variable released;
    bool failing = false;
    bool hanging = false;  // answers wait until Release()
    std::vector<std::string> bodies, contentTypes;
};

}  // namespace

TEST_F(ServicesFixture, GarageButtonsLogLevelStartsIntoTheDataFoldersFile) {
    Answered();
    StartGarage();
    ASSERT_TRUE(Click("ButtonPlay"));
    world->RunSeconds(1.2f);
    ASSERT_TRUE(Click("ButtonDerby"));
    ASSERT_NE(Firecasts::Current(), nullptr);
    // The worker writes the file, so it is read only once Flush has confirmed that the lines are
    // out.
    ASSERT_TRUE(Firecasts::Current()->service()->Flush());
    EXPECT_TRUE(Firecasts::Current()->collectionEnabled());
    std::vector<int> starts;
    for (const auto& line : ReadLines(dataDir / Firecasts::kFileName)) {
        EXPECT_TRUE(engine::Clock::ParseUniversalSortable(line.at("time").get<std::string>()));
        if (line.at("name") == Firecasts::kLevelStart && line.at("parameter") == Firecasts::kLevelParameter)
            starts.push_back(line.at("value").get<int>());
    }
    // Each button with its number, then the derby's own start with its scene's index.
    EXPECT_EQ(starts, (std::vector<int>{0, 2, 2}));
}

TEST(AnalyticsService, TheQueueAndTheFileStayWithinTheirBounds) {
    TempFolder folder("bb-analytics");
    AnalyticsService::Options options;
    options.file = folder.path() / "events" / "analytics.jsonl";  // the folder is made
    options.maxQueued = 4;
    // One byte more for the newline. The values 0 to 5 have one digit each, so every line is this
    // long and the limit below is exactly three lines.
    const size_t lineBytes = AnalyticsService::ToJsonLine(Event(0)).size() + 1;
    options.maxFileBytes = 3 * lineBytes;
    AnalyticsService service(options);
    for (int i = 0; i < 6; ++i) service.Log(Event(i));  // before the worker runs: two are dropped
    EXPECT_EQ(service.droppedEvents(), 2u);
    bool checked = false;
    service.Start([&](bool usable) { checked = usable; });
    ASSERT_TRUE(service.Flush());
    EXPECT_TRUE(checked);
    // Four events of three lines' room: the file turned over once, keeping the newest whole.
    const auto current = ReadLines(options.file);
    const auto previous = ReadLines(service.previousFile());
    // How the four divide between the two files is left open; only their sum and the bound on each
    // file are fixed. The last line being 5 shows that the newest event was not among the dropped.
    ASSERT_EQ(previous.size() + current.size(), 4u);
    EXPECT_EQ(current.back().at("value"), 5);
    for (const auto* part : {&previous, &current}) EXPECT_LE(part->size() * lineBytes, options.maxFileBytes);
}

TEST(AnalyticsService, UploadsGoInBatchesAndAFailedOneIsTriedAgain) {
    TempFolder folder("bb-analytics");
    UploadServer server;
    AnalyticsService::Options options;
    options.file = folder.path() / "analytics.jsonl";
    options.uploadUrl = server.Url();
    options.batchSize = 2;
    options.uploadIntervalSeconds = 3600;  // only full batches and flushes send
    AnalyticsService service(options);
    {
        std::lock_guard lock(server.mutex);
        server.failing = true;
    }
    service.Start();
    for (int i = 0; i < 3; ++i) service.Log(Event(i));
    // True although the server answers 503: a refused upload ends the flush, and its events wait
    // for the next one.
    ASSERT_TRUE(service.Flush());
    EXPECT_EQ(service.uploadedEvents(), 0u);
    {
        std::lock_guard lock(server.mutex);
        server.failing = false;
    }
    ASSERT_TRUE(service.Flush());  // the kept events go now
    EXPECT_EQ(service.uploadedEvents(), 3u);
    // Declared last, so the lock is released before the service and then the server are destroyed,
    // both of which may still need the handler to run.
    std::lock_guard lock(server.mutex);
    ASSERT_EQ(server.bodies.size(), 2u);  // a batch of two, then the rest
    EXPECT_EQ(server.contentTypes[0], AnalyticsService::kContentType);
    // A body is the file's own lines in the order logged, each with its newline, the last one
    // included.
    EXPECT_EQ(server.bodies[0],
              AnalyticsService::ToJsonLine(Event(0)) + "\n" + AnalyticsService::ToJsonLine(Event(1)) + "\n");
    EXPECT_EQ(server.bodies[1], AnalyticsService::ToJsonLine(Event(2)) + "\n");
    EXPECT_EQ(ReadLines(options.file).size(), 3u);  // the file keeps every event either way
}

TEST(AnalyticsService, EventsNotUploadedWhenTheGameClosesGoOnTheNextRun) {
    TempFolder folder("bb-analytics");
    UploadServer server;
    {
        std::lock_guard lock(server.mutex);
        server.failing = true;
    }
    AnalyticsService::Options options;
    options.file = folder.path() / "analytics.jsonl";
    options.uploadUrl = server.Url();
    {
        // The inner scope plays the game closing: the destructor runs at its end, and the pending
        // file is looked at only after that.
        AnalyticsService closing(options);
        closing.Start();
        closing.Log(Event(7));
        ASSERT_TRUE(closing.Flush());
        EXPECT_EQ(closing.uploadedEvents(), 0u);
    }
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "analytics.pending.jsonl"));
    {
        std::lock_guard lock(server.mutex);
        server.failing = false;
    }
    AnalyticsService next(options);
    next.Start();
    // This run logs nothing itself, so the one uploaded event can only have come from the pending
    // file.
    ASSERT_TRUE(next.Flush());
    EXPECT_EQ(next.uploadedEvents(), 1u);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "analytics.pending.jsonl"));
    std::lock_guard lock(server.mutex);
    ASSERT_EQ(server.bodies.size(), 1u);
    EXPECT_EQ(server.bodies[0], AnalyticsService::ToJsonLine(Event(7)) + "\n");
}

TEST(AnalyticsService, AnUploadInFlightHoldsTheExitAboutASecondAndItsEventsStayPending) {
    TempFolder folder("bb-analytics");
    UploadServer server;
    // Set without the mutex, as no service exists yet to send a request that would read it.
    server.hanging = true;
    AnalyticsService::Options options;
    options.file = folder.path() / "analytics.jsonl";
    options.uploadUrl = server.Url();
    // Much longer than the 10 seconds allowed below, so a quick exit cannot be put down to the
    // request timing out by itself.
    options.http.readTimeout = options.http.totalTimeout = 60;
    std::chrono::steady_clock::time_point closing;
    {
        AnalyticsService service(options);
        service.Start();
        service.Log(Event(3));
        EXPECT_FALSE(service.Flush(0.3));  // the answer never comes while the server hangs
        // Taken as the last step inside the scope, so the difference measures the destructor
        // alone.
        closing = std::chrono::steady_clock::now();
    }
    // Far below the request's own time-outs: the exit gave up on the answer.
    EXPECT_LT(std::chrono::steady_clock::now() - closing, 10s);
    server.Release();
    std::ifstream pending(folder.path() / "analytics.pending.jsonl");
    std::string line;
    // An upload without an answer counts as unsent, so its event must be on disk even though the
    // server had received the request.
    ASSERT_TRUE(std::getline(pending, line));
    EXPECT_EQ(line, AnalyticsService::ToJsonLine(Event(3)));
}

TEST(AnalyticsService, APendingFileIsReadWithABoundPerLineAndInTotal) {
    TempFolder folder("bb-analytics");
    UploadServer server;
    AnalyticsService::Options options;
    options.file = folder.path() / "analytics.jsonl";
    options.uploadUrl = server.Url();
    options.maxUnsent = 3;
    {
        // Binary mode keeps each newline a single byte on Windows too.
        std::ofstream out(folder.path() / "analytics.pending.jsonl", std::ios::binary);
        out << AnalyticsService::ToJsonLine(Event(1)) << '\n'
            << std::string(2 * AnalyticsService::kMaxPendingLineBytes, '[') << '\n'  // one huge line
            << "not json\n"
            << AnalyticsService::ToJsonLine(Event(2)) << '\n';
        for (int i = 0; i < 100; ++i) out << AnalyticsService::ToJsonLine(Event(100 + i)) << '\n';
        out << std::string(8u << 20, 'x');  // and a tail with no newline at all
    }
    // Set up before the service, so that messages logged while the pending file is read are
    // caught.
    engine::LogCapture log;
    AnalyticsService service(options);
    service.Start();
    ASSERT_TRUE(service.Flush());
    EXPECT_EQ(service.uploadedEvents(), 3u);  // at most maxUnsent are taken back
    EXPECT_TRUE(log.Contains("отброшено строк")) << "the oversized line is dropped with a log line";
    EXPECT_TRUE(log.Contains("прочитано только начало")) << "and the file read only up to its bound";
    std::lock_guard lock(server.mutex);
    ASSERT_FALSE(server.bodies.empty());
    // Lines that cannot be used do not count towards the three: the huge one and the broken one
    // are passed over, and 1, 2 and 100 are the first three good events.
    EXPECT_EQ(server.bodies[0], AnalyticsService::ToJsonLine(Event(1)) + "\n" +
                                    AnalyticsService::ToJsonLine(Event(2)) + "\n" +
                                    AnalyticsService::ToJsonLine(Event(100)) + "\n");
    // Events 101 to 199 are beyond the bound and are not put back: the file is gone once the three
    // are accepted.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "analytics.pending.jsonl"));
}

TEST(ServiceSettings, CommandLineTakesItsOwnFlagsAndRefusesBadValues) {
    // The settings are static, so they are reset before the test and again after it.
    ServiceSettings::Reset();
    // A flag can be applied, refused and returned, or passed over as belonging to someone else;
    // the four arguments cover all three outcomes.
    const auto refused = ServiceSettings::ApplyCommandLine(
        {"ads-fill=0", "analytics-url=http://127.0.0.1:9/e", "store-url=file:///etc/passwd", "quality=1"});
    EXPECT_FALSE(ServiceSettings::adsFill);
    EXPECT_EQ(ServiceSettings::analyticsUrl, "http://127.0.0.1:9/e");
    EXPECT_EQ(refused.size(), 1u);  // the store address is no web address; --quality is not ours
    EXPECT_NE(ServiceSettings::storeUrl, "file:///etc/passwd");
    ServiceSettings::Reset();
}
