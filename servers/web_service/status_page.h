#pragma once
// The operator's status page: live game servers, installs and daily activity per day as a
// chart, banner clicks per campaign. Plain HTML with inline SVG and no script, readable on
// a phone; it shows nothing secret, so it needs no login.
#include <string>
#include <vector>

#include "servers/web_service/campaigns.h"
#include "servers/web_service/web_store.h"

namespace servers {

struct StatusData {
    std::vector<DirectoryEntry> servers;
    std::vector<DayCount> installs, activity;
    std::vector<CampaignClicks> clicks;
    const Campaigns* campaigns = nullptr;
    int64_t analyticsEvents = 0;
    int64_t now = 0;
};

struct StatusPage {
    static constexpr int kDays = 14;
    // The page's own rule: no script, no outside source, styles and pictures inline.
    static constexpr const char* kContentSecurityPolicy =
        "default-src 'none'; style-src 'unsafe-inline'; img-src data:; frame-ancestors 'none'";
    static std::string Render(const StatusData& data);
    static std::string Escape(const std::string& text);
};

}  // namespace servers
