#pragma once
// The HTTPS side of the web service: TLS with the configured certificate, bounded bodies and
// time-outs, one log line per request (a refusal with its reason), then the handlers.
#include <memory>
#include <string>

#include "servers/web_service/web_handlers.h"

namespace httplib {
class SSLServer;
}

namespace servers {

class WebServer {
public:
    WebServer(const WebOptions& options, WebHandlers& handlers);
    ~WebServer();
    // Loads the certificate and binds; logs "listening on PORT". False with the reason.
    bool Listen(std::string& error);
    void Run();   // serves until Stop
    void Stop();  // from any thread
    int port() const { return port_; }

private:
    const WebOptions& options_;
    WebHandlers& handlers_;
    std::unique_ptr<httplib::SSLServer> server_;
    int port_ = 0;
};

}  // namespace servers
