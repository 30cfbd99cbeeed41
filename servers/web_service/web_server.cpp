/*
 * Runs the HTTPS listener and carries requests between the HTTP library and WebHandlers. Listen
 * has to succeed before Run, which blocks while it serves; Stop ends it. For each routed request a
 * pool thread copies the library's request into a WebRequest, calls Handle and copies the WebReply
 * back, while the logger and the error handler also cover refusals made before a handler runs. The
 * options and handlers are held by reference and must outlive the server.
 */
#include "servers/web_service/web_server.h"

#include <httplib.h>

#include "engine/core/log.h"
#include "servers/web_service/status_page.h"

namespace servers {

namespace {
constexpr time_t kReadTimeoutSeconds = 5;  // a client trickling its request is let go
constexpr time_t kKeepAliveSeconds = 2;

// The form stays empty unless a POST's content type begins with the form type, so
// "application/x-www-form-urlencoded; charset=utf-8" still counts. A missing header reads as an
// empty string.
WebRequest FromHttp(const httplib::Request& req) {
    WebRequest r;
    r.method = req.method;
    r.path = req.path;
    r.contentType = req.get_header_value("Content-Type");
    // Only a form body carries fields; a query string on the address carries none.
    if (r.method == "POST" && r.contentType.rfind("application/x-www-form-urlencoded", 0) == 0)
        httplib::detail::parse_query_text(req.body, r.form);
    r.body = req.body;
    r.directoryToken = req.get_header_value("X-Directory-Token");
    r.remoteAddress = req.remote_addr;
    return r;
}
}  // namespace

WebServer::WebServer(const WebOptions& options, WebHandlers& handlers)
    : options_(options), handlers_(handlers) {}

// Defined here because the header only declares SSLServer, and unique_ptr needs the complete type
// to delete it.
WebServer::~WebServer() = default;

bool WebServer::Listen(std::string& error) {
    server_ = std::make_unique<httplib::SSLServer>(options_.cert.c_str(), options_.key.c_str());
    if (!server_->is_valid()) {
        error = "cannot load the certificate " + options_.cert + " with its key " + options_.key +
                " (scripts/setup makes the local ones)";
        return false;
    }
    const int threads = options_.threads;
    // The library takes ownership of the pool it gets from this factory.
    server_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    // One limit for all paths, 512 << 10 = 524288 bytes; a larger body gets a 413 from the library
    // and does not reach Handle.
    server_->set_payload_max_length(WebHandlers::kMaxAnalyticsBytes);
    server_->set_read_timeout(kReadTimeoutSeconds, 0);
    server_->set_write_timeout(kReadTimeoutSeconds, 0);
    server_->set_keep_alive_timeout(kKeepAliveSeconds);
    server_->set_keep_alive_max_count(100);
    server_->set_tcp_nodelay(true);  // small answers go out at once, not after the peer's delayed ack

    auto handle = [this](const httplib::Request& req, httplib::Response& res) {
        // Runs on several pool threads at once, so Handle has to bear concurrent calls.
        WebReply reply = handlers_.Handle(FromHttp(req));
        res.status = reply.status;
        if (reply.contentType.rfind("text/html", 0) == 0) {
            res.set_header("Content-Security-Policy", StatusPage::kContentSecurityPolicy);
            res.set_header("X-Content-Type-Options", "nosniff");
        }
        res.set_header("Cache-Control", "no-store");
        res.set_content(std::move(reply.body), reply.contentType);
    };
    // The pattern matches every path, which leaves the choice of route, and the answer to an
    // unknown one, to Handle.
    for (const char* pattern : {R"(/.*)"}) {
        server_->Get(pattern, handle);
        server_->Post(pattern, handle);
        server_->Put(pattern, handle);
        server_->Delete(pattern, handle);
    }
    server_->set_logger([](const httplib::Request& req, const httplib::Response& res) {
        // The path only: no query, no header, no body (the token rides in a header).
        std::string line =
            req.method + " " + req.path + " " + std::to_string(res.status) + " from " + req.remote_addr;
        if (res.status >= 400) line = "refused " + line + ": " + res.body.substr(0, 200);
        engine::Log::Info(line);
    });
    // Refusals the library makes itself (too large, unreadable) get a reason too.
    server_->set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
            // Also called for refusals from the handlers; those already carry their reason as the
            // body, which must not be replaced.
            if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
            res.set_content(res.status == 413 ? "request larger than allowed" : "request refused",
                            "text/plain; charset=utf-8");
            return httplib::Server::HandlerResponse::Handled;
        }));
    // A fixed text goes out, so the exception's own message does not reach the client.
    server_->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        res.status = 500;
        res.set_content("internal error", "text/plain");
    });

    // Both ways of binding end in one value: the real port, or -1 on failure. With port 0 the
    // system picks the port, and port() and the log line then give that one.
    port_ = options_.port == 0 ? server_->bind_to_any_port(options_.bind)
                               : (server_->bind_to_port(options_.bind, options_.port) ? options_.port : -1);
    if (port_ <= 0) {
        error = "cannot listen on " + options_.bind + ":" + std::to_string(options_.port);
        return false;
    }
    engine::Log::Info("listening on " + std::to_string(port_));
    return true;
}

void WebServer::Run() {
    server_->listen_after_bind();
}

void WebServer::Stop() {
    // Before Listen there is no server yet, and Stop does nothing.
    if (server_) server_->stop();
}

}  // namespace servers
