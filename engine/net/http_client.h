#pragma once
// Asynchronous HTTP(S) requests: GET, form POST and byte downloads. Each request runs on a
// worker thread; the returned future resumes an awaiting routine on the main thread.
//   HttpResponse r = co_await http.PostForm(url, {{"command", "getServersOnline"}});
// Nothing here throws into the caller: every failure comes back as an HttpResponse.
#include <string>

#include "engine/core/routine.h"
#include "engine/net/http_response.h"
#include "engine/net/http_settings.h"
#include "engine/net/http_url.h"

namespace engine {

// Extra request headers (a service's access token); never logged here.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

class HttpClient {
public:
    explicit HttpClient(HttpSettings settings = {}) : settings_(std::move(settings)) {}

    Future<HttpResponse> Get(const std::string& url) const;
    Future<HttpResponse> PostForm(const std::string& url, const FormFields& fields) const;
    // Raw bytes (a picture); the same as Get, named for what the caller does with the body.
    Future<HttpResponse> Download(const std::string& url) const;

    // The blocking request behind the futures; for worker threads and tools only.
    static HttpResponse Perform(const HttpSettings& settings, const std::string& method,
                                const std::string& url, const std::string& body,
                                const std::string& contentType, const HttpHeaders& headers = {});

    const HttpSettings& settings() const { return settings_; }
    HttpSettings& settings() { return settings_; }

private:
    HttpSettings settings_;
};

}  // namespace engine
