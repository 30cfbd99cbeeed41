/*
 * Runs blocking HTTP requests on background threads and turns each outcome into an HttpResponse.
 * Get and PostForm copy what they need into a task that calls Perform, which parses the address
 * and calls SendOnce once per hop until an answer is final or a limit stops the chain. The total
 * deadline is set before the first hop and shared by the later ones. Failures travel as plain
 * values, and Perform catches whatever is thrown beneath it.
 */
#include "engine/net/http_client.h"

#include <httplib.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <chrono>
#include <exception>
#include <memory>

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// OpenSSL cleans up in an exit handler. Registered before main, it runs after the worker
// threads have been joined, so a request still in flight when the game quits finishes against
// a live library instead of a torn-down one.
[[maybe_unused]] const bool kTlsReadyBeforeMain = OPENSSL_init_ssl(0, nullptr) == 1;

// Drops any fraction of a microsecond: 0.25 seconds gives 250000.
std::chrono::microseconds Micros(double seconds) {
    return std::chrono::microseconds(static_cast<long long>(seconds * 1e6));
}

// With the default status 0, networkError() is true. The redirect failures pass the status
// received, such as 302, which makes it false.
HttpResponse Failure(std::string error, int status = 0) {
    HttpResponse r;
    r.status = status;
    r.error = std::move(error);
    return r;
}

// Other 3xx statuses, such as 304, count as final answers and carry no error.
bool IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// One request and answer, no redirects followed.
struct Attempt {
    HttpResponse response;
    // Empty unless the answer is a redirect that names a target; Perform takes an empty value as
    // the end of the chain.
    std::string location;
};

Attempt SendOnce(const HttpSettings& s, const HttpUrl& url, const std::string& method,
                 const std::string& body, const std::string& contentType, const HttpHeaders& headers,
                 Clock::time_point deadline) {
    Attempt a;
    httplib::Client client(url.Origin());
    if (!client.is_valid()) {
        a.response = Failure("cannot create a client for " + url.Origin());
        return a;
    }
    client.set_connection_timeout(Micros(s.connectTimeout));
    client.set_read_timeout(Micros(s.readTimeout));
    client.set_write_timeout(Micros(s.writeTimeout));
    // Perform follows redirects itself, so that it can check each target and keep one deadline
    // across the hops.
    client.set_follow_location(false);
    client.set_keep_alive(false);
    if (url.scheme == "https") {
        client.enable_server_certificate_verification(s.verifyCertificates);
        if (s.verifyCertificates && !s.extraCaFile.empty()) {
            // The store gets the system paths as well as the extra file, so the extra CA adds to
            // the usual trust.
            X509_STORE* store = X509_STORE_new();
            if (!store || X509_STORE_set_default_paths(store) != 1 ||
                X509_STORE_load_file(store, s.extraCaFile.c_str()) != 1) {
                // Until the client takes it, the store belongs to this function, so a failed load
                // must free it here.
                if (store) X509_STORE_free(store);
                a.response = Failure("cannot load CA file " + s.extraCaFile);
                return a;
            }
            client.set_ca_cert_store(store);  // the client owns it from here
        }
    }

    httplib::Request req;
    req.method = method;
    req.path = url.target;
    req.headers.emplace("User-Agent", s.userAgent);
    for (const auto& [name, value] : headers) req.headers.emplace(name, value);
    // Perform may turn a POST into a GET after a redirect; then neither the body nor its type is
    // sent.
    if (method == "POST") {
        req.body = body;
        req.headers.emplace("Content-Type", contentType);
    }
    // Both must outlive the send call, since the handlers below hold them by reference.
    std::string received;
    std::string stopReason;
    // Refuses an oversized answer by its declared length, before its body is taken in. A length
    // that does not parse is ignored, because the receiver below counts the real bytes.
    req.response_handler = [&](const httplib::Response& head) {
        auto length = head.get_header_value("Content-Length");
        if (!length.empty()) {
            try {
                if (std::stoull(length) > s.maxBodyBytes) {
                    stopReason = "answer larger than " + std::to_string(s.maxBodyBytes) + " bytes";
                    return false;
                }
            } catch (const std::exception&) {
            }
        }
        return true;
    };
    req.content_receiver = [&](const char* data, size_t n, uint64_t, uint64_t) {
        // Counted before appending, so received never grows past the limit: with 4194304 allowed
        // and 4194000 held, a chunk of 304 bytes fits and one of 305 fails.
        if (received.size() + n > s.maxBodyBytes) {
            stopReason = "answer larger than " + std::to_string(s.maxBodyBytes) + " bytes";
            return false;
        }
        // Tested as body bytes arrive, because steady small chunks would keep the read timeout
        // from firing.
        if (Clock::now() > deadline) {
            stopReason = "request timed out";
            return false;
        }
        received.append(data, n);
        return true;
    };

    httplib::Response res;
    httplib::Error err = httplib::Error::Success;
    if (!client.send(req, res, err)) {
        // A handler returning false also makes send fail, and its own reason says more than the
        // library's error code.
        if (!stopReason.empty()) {
            a.response = Failure(stopReason, 0);
        } else {
            std::string text = httplib::to_string(err);
            if (err == httplib::Error::Read) text = "read failed or timed out";
            if (err == httplib::Error::Connection) text = "cannot connect to " + url.Origin();
            if (err == httplib::Error::SSLServerVerification) text = "server certificate not trusted";
            a.response = Failure(text);
        }
        return a;
    }
    a.response.status = res.status;
    a.response.body = std::move(received);
    // A redirect without a Location leaves this empty, and Perform then returns the answer as it
    // is.
    if (IsRedirect(res.status)) a.location = res.get_header_value("Location");
    if (res.status >= 400) a.response.error = "HTTP error " + std::to_string(res.status);
    return a;
}

}  // namespace

HttpResponse HttpClient::Perform(const HttpSettings& settings, const std::string& method,
                                 const std::string& url, const std::string& body,
                                 const std::string& contentType, const HttpHeaders& headers) {
    try {
        auto parsed = HttpUrl::Parse(url);
        if (!parsed) return Failure("not an http(s) address: " + url);
        HttpUrl current = *parsed;
        std::string currentMethod = method;
        std::string currentBody = body;
        auto deadline = Clock::now() + Micros(settings.totalTimeout);
        for (int hop = 0;; ++hop) {
            Attempt a =
                SendOnce(settings, current, currentMethod, currentBody, contentType, headers, deadline);
            if (a.location.empty()) return a.response;
            // hop equals the redirects already followed. With a limit of 5, hops 0 to 4 may
            // redirect and a sixth redirect, at hop 5, fails. With a limit of 0 the redirect
            // answer itself is returned, without an error.
            if (hop >= settings.maxRedirects) {
                if (settings.maxRedirects == 0) return a.response;
                return Failure("too many redirects", a.response.status);
            }
            // A relative target resolves against the address just asked, not the first one.
            auto next = current.Resolve(a.location);
            if (!next) return Failure("bad redirect target " + a.location, a.response.status);
            // Checked before the next request, because SendOnce sends the same caller headers on
            // each hop.
            if (!settings.allowCrossHostRedirects && !current.SameOrigin(*next))
                return Failure("redirect to another host refused: " + next->Origin(), a.response.status);
            // 307 and 308 repeat the request as it was; the others turn into a GET.
            if (a.response.status != 307 && a.response.status != 308) {
                currentMethod = "GET";
                currentBody.clear();
            }
            current = *next;
        }
    } catch (const std::exception& e) {
        return Failure(std::string("request failed: ") + e.what());
    } catch (...) {
        return Failure("request failed");
    }
}

// The task holds copies of the settings and address, so later changes through settings() do not
// affect a request under way.
Future<HttpResponse> HttpClient::Get(const std::string& url) const {
    return RunInBackground([s = settings_, url] { return Perform(s, "GET", url, {}, {}); });
}

// The fields are encoded before the task starts, so it keeps no reference to the caller's list.
Future<HttpResponse> HttpClient::PostForm(const std::string& url, const FormFields& fields) const {
    return RunInBackground([s = settings_, url, body = FormEncode(fields)] {
        return Perform(s, "POST", url, body, "application/x-www-form-urlencoded");
    });
}

Future<HttpResponse> HttpClient::Download(const std::string& url) const {
    return Get(url);
}

}  // namespace engine
