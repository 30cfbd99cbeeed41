#pragma once
// One request as the handlers see it, apart from the HTTP library, and their answer.
#include <cstdint>
#include <map>
#include <string>

namespace servers {

struct WebRequest {
    std::string method, path;
    std::multimap<std::string, std::string> form;  // form fields, already decoded
    std::string contentType, body;
    std::string directoryToken;  // the X-Directory-Token header; never logged
    std::string remoteAddress;
};

struct WebReply {
    int status = 200;
    std::string contentType = "text/plain; charset=utf-8";
    std::string body;
    std::string refusal;  // why a request was turned away, for the log (never a secret)

    static WebReply Text(std::string body) { return {200, "text/plain; charset=utf-8", std::move(body), {}}; }
    static WebReply Refused(int status, std::string why) {
        WebReply r{status, "text/plain; charset=utf-8", why, why};
        return r;
    }
};

}  // namespace servers
