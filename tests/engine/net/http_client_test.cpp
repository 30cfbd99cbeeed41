/*
 * Runs the HTTP client against a small server on the loopback address and checks answers, form
 * encoding, limits, redirects and failures. The server answers on its own thread, the client hands
 * back a Future, and Await steps the world until a routine waiting on that future has resumed with
 * the response. Failures arrive as an HttpResponse with an error text and not as exceptions, so
 * one table can cover good and bad requests alike. Each test starts its own server, and TearDown
 * frees a held handler before it stops the server.
 */
#include "engine/net/http_client.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <asio.hpp>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/world.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// result is set last, so once it has a value resumedOnMain is valid as well.
struct Awaiter : Component {
    std::optional<HttpResponse> result;
    bool resumedOnMain = false;
    // Takes the future by value, so the routine's own copy stays alive while it is suspended.
    Routine Wait(Future<HttpResponse> f) {
        HttpResponse r = co_await f;
        resumedOnMain = MainThread::IsMain();
        result = std::move(r);
    }
};

// Frames run until the routine has its answer, bounded in real time.
HttpResponse Await(World& world, Future<HttpResponse> future) {
    auto* a = GameObject::Create("awaiter")->AddComponent<Awaiter>();
    a->StartCoroutine(a->Wait(future));
    // 5 s is longer than the 3 s for which /slow may hold a request, so a late answer from there
    // still fits in.
    auto until = std::chrono::steady_clock::now() + 5s;
    while (!a->result && std::chrono::steady_clock::now() < until) {
        world.Step(1.0f / 60);
        // Stepping is what resumes the routine; the sleep gives the network real time between
        // frames.
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(a->resumedOnMain);
    // Without an answer the caller gets status 0 and an error text, which its own checks then
    // report.
    return a->result.value_or(HttpResponse{0, "", "no answer in time"});
}

int ClosedPort() {
    asio::io_context io;
    // Port 0 lets the system pick a free one. The number is read before the acceptor closes, and
    // after that this test has nothing listening there, so a connection should fail.
    asio::ip::tcp::acceptor acceptor(io, {asio::ip::address_v4::loopback(), 0});
    return acceptor.local_endpoint().port();  // closed again when the acceptor goes
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // Echoes the content type, the raw body and then the decoded fields, which httplib
            // keeps sorted by key.
            std::string out = req.get_header_value("Content-Type") + "\n" + req.body + "\n";
            for (const auto& [k, v] : req.params) out += k + "=" + v + "\n";
            res.set_content(out, "text/plain");
        });
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Holds the request until TearDown sets release, or for 3 s at most; wait_for lets go
            // of the mutex while it waits.
            std::unique_lock lock(mutex);
            released.wait_for(lock, 3s, [this] { return release; });
            res.set_content("late", "text/plain");
        });
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(64 * 1024, 'x'), "text/plain");
        });
        server.Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
            // No length announced: the cap has to hold while the bytes arrive.
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                // 16 blocks of 4096 bytes make 65536, far over the cap of 1000. A write fails once
                // the client has hung up, and returning false then ends the answer early.
                std::string block(4096, 'y');
                for (int i = 0; i < 16; ++i)
                    if (!sink.write(block.data(), block.size())) return false;
                sink.done();
                return true;
            });
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("nothing here", "text/plain");
        });
        server.Get("/banner.png", [](const httplib::Request&, httplib::Response& res) {
            // The length 11 is given because the data contains zero bytes, and a plain C string
            // would end at the first of them.
            res.set_content(std::string("\x89PNG\r\n\x1a\n\0\0\xff", 11), "image/png");
        });
        server.Get("/moved",
                   [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        server.Get("/fragment",
                   [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello#frag"); });
        server.Get("/spaced",
                   [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello world"); });
        server.Get("/away", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("http://localhost:" + std::to_string(port) + "/hello");
        });
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        // Listening blocks, so it gets its own thread; the loop after it waits until the server is
        // running.
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(1ms);
    }
    void TearDown() override {
        {
            // release is changed under the mutex, so a handler between its check and its wait
            // cannot miss the wake-up. This comes before stop and join, which would otherwise have
            // to wait for a request still held in /slow.
            std::lock_guard lock(mutex);
            release = true;
        }
        released.notify_all();
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    World world;
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
};

}  // namespace

TEST_F(HttpClientTest, GetAnswersOnTheMainThreadWithStatusAndBody) {
    HttpClient http;
    HttpResponse r = Await(world, http.Get(Url("/hello")));
    EXPECT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "hello");
}

TEST_F(HttpClientTest, FormPostEncodesEveryField) {
    HttpClient http;
    HttpResponse r = Await(
        world, http.PostForm(Url("/echo"),
                             {{"command", "getServersOnline"}, {"name", "Вася & co=1+1%"}, {"empty", ""}}));
    ASSERT_TRUE(r.ok()) << r.error;
    // Encoding works on UTF-8 bytes: each Cyrillic letter becomes two escapes, a space becomes +
    // and a real + becomes %2B. The empty field is sent too, and the decoded fields come in key
    // order, not in the order of sending.
    EXPECT_EQ(r.body,
              "application/x-www-form-urlencoded\n"
              "command=getServersOnline&name=%D0%92%D0%B0%D1%81%D1%8F+%26+co%3D1%2B1%25&empty=\n"
              "command=getServersOnline\nempty=\nname=Вася & co=1+1%\n");
}

TEST_F(HttpClientTest, DownloadKeepsEveryByte) {
    HttpClient http;
    HttpResponse r = Await(world, http.Download(Url("/banner.png")));
    ASSERT_TRUE(r.ok()) << r.error;
    // The zero bytes and 0xff would be cut off or changed if the body were handled as text on the
    // way.
    std::vector<uint8_t> expected{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0xff};
    EXPECT_EQ(r.bytes(), expected);
}

TEST_F(HttpClientTest, FailuresComeBackAsValues) {
    struct Case {
        const char* name;
        std::string url;
        HttpSettings settings;
        int status;
        std::string errorPart;  // empty: success
        std::string body;
    };
    HttpSettings quick;
    // 0.2 s is far below the time for which /slow holds the request, so the read gives up first.
    quick.readTimeout = 0.2;
    HttpSettings capped;
    capped.maxBodyBytes = 1000;
    HttpSettings noRedirects;
    // With no redirects allowed the 302 itself is the answer and counts as ok; a redirect that was
    // refused keeps status 302 too but carries an error.
    noRedirects.maxRedirects = 0;
    HttpSettings crossHost;
    crossHost.allowCrossHostRedirects = true;
    const Case cases[] = {
        {"not found keeps status and body", Url("/missing"), {}, 404, "404", "nothing here"},
        {"read timeout", Url("/slow"), quick, 0, "timed out", ""},
        {"announced body over the cap", Url("/big"), capped, 0, "larger than 1000", ""},
        {"streamed body over the cap", Url("/chunked"), capped, 0, "larger than 1000", ""},
        {"closed port",
         "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/",
         {},
         0,
         "cannot connect",
         ""},
        {"not an http address", "ftp://127.0.0.1/x", {}, 0, "not an http", ""},
        {"same-host redirect followed", Url("/moved"), {}, 200, "", "hello"},
        {"redirect to another host refused", Url("/away"), {}, 302, "another host", ""},
        {"cross-host redirect when asked", Url("/away"), crossHost, 200, "", "hello"},
        {"redirects off", Url("/moved"), noRedirects, 302, "", ""},
        {"redirect fragment stays home", Url("/fragment"), {}, 200, "", "hello"},
        {"redirect target with a space refused", Url("/spaced"), {}, 302, "bad redirect target", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary client lives until the end of this statement, so it is still there while
        // Await steps the world.
        HttpResponse r = Await(world, HttpClient(c.settings).Get(c.url));
        EXPECT_EQ(r.status, c.status);
        if (c.errorPart.empty()) {
            EXPECT_TRUE(r.ok()) << r.error;
        } else {
            EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
            // Among failures, status 0 and a network error go together: a 404 or a refused
            // redirect has an error text but also the status the server sent.
            EXPECT_EQ(r.networkError(), c.status == 0);
        }
        // An empty body in the table means that the body is not checked, not that it has to be
        // empty.
        if (!c.body.empty()) {
            EXPECT_EQ(r.body, c.body);
        }
    }
}
