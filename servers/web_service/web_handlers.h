#pragma once
// What the web service answers, path by path, apart from HTTP and TLS (web_server.h carries
// them). Every handler checks its fields, and a report is answered only once it is stored.
#include <cstdint>
#include <functional>
#include <string>

#include "servers/web_service/campaigns.h"
#include "servers/web_service/store_pool.h"
#include "servers/web_service/web_options.h"
#include "servers/web_service/web_request.h"

namespace servers {

class WebHandlers {
public:
    using Clock = std::function<int64_t()>;  // Unix seconds
    static constexpr size_t kMaxAnalyticsLines = 500;
    static constexpr size_t kMaxAnalyticsLineBytes = 4096;
    static constexpr size_t kMaxAnalyticsBytes = 512u << 10;
    static constexpr size_t kMaxFormBytes = 8u << 10;

    WebHandlers(const WebOptions& options, StorePool& pool, Campaigns campaigns, std::string directoryToken,
                Clock clock = {});
    WebReply Handle(const WebRequest& request);
    static int64_t SystemSeconds();

private:
    WebReply ServerList(const WebRequest& request);
    WebReply Heartbeat(const WebRequest& request);
    WebReply Promotion(const WebRequest& request);
    WebReply Banner(const WebRequest& request);
    WebReply Reports(const WebRequest& request);
    WebReply Analytics(const WebRequest& request);
    WebReply Status();
    std::string ListText(const std::vector<DirectoryEntry>& servers) const;
    int64_t staleBefore() const;

    const WebOptions& options_;
    StorePool& pool_;
    Campaigns campaigns_;
    std::string directoryToken_;
    Clock clock_;
    std::string opponentsAnswer_;  // "address|port"
};

}  // namespace servers
