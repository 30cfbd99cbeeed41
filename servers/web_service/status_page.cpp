/*
 * Builds the operator's page as one HTML string. Status borrows a store, gathers rows and counts
 * into a StatusData and hands it to Render, which joins the fixed markup with the sections made by
 * ServerTable, DayChart and ClickTable. Text from the data passes through Escape on its way into
 * the markup, while numbers are written as they are. An empty section shows a short sentence
 * instead of a table or chart.
 */
#include "servers/web_service/status_page.h"

#include <algorithm>
#include <map>

#include "servers/web_service/web_handlers.h"

namespace servers {

namespace {
// Installs and active players per day as pairs of bars; days without a report show empty.
std::string DayChart(const std::vector<DayCount>& installs, const std::vector<DayCount>& activity) {
    // Merges both lists by day; a day found in only one of them keeps 0 for the other. The map
    // sorts by the day's text, which is date order for "yyyy-MM-dd", so erasing from the front
    // drops the oldest days. That trimming is needed because two lists of 14 days that do not
    // coincide can merge into more than 14.
    std::map<std::string, std::pair<int64_t, int64_t>> days;
    for (const DayCount& d : installs) days[d.day].first = d.count;
    for (const DayCount& d : activity) days[d.day].second = d.count;
    while (days.size() > static_cast<size_t>(StatusPage::kDays)) days.erase(days.begin());
    if (days.empty()) return "<p class=none>No reports yet.</p>";
    // Starts at 1 so that the division by top below stays valid when all counts are 0.
    int64_t top = 1;
    for (const auto& [day, c] : days) top = std::max({top, c.first, c.second});
    // Room for a week at least, so a new service's few bars keep a readable size.
    const int width = 40 * std::max<int>(7, static_cast<int>(days.size())) + 20, height = 160, base = 130;
    std::string svg = "<svg viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height) +
                      "\" role=img aria-label=\"installs and daily activity per day\">";
    // Each day takes a slot 40 wide between margins of 10. For 14 days the width is 580: the last
    // slot starts at 530 and ends at 570.
    int x = 10;
    for (const auto& [day, c] : days) {
        auto bar = [&](int offset, int64_t value, const char* cls) {
            // The highest count gets 110 units, which puts its top at y 20 and leaves room for the
            // number above it. With top 50, a value of 20 gives height 44, y 86 and its number at
            // y 83. Division rounds down, so a small count beside a large one may have no visible
            // bar, but its number still shows.
            const int h = static_cast<int>(110 * value / top);
            svg += "<rect class=" + std::string(cls) + " x=" + std::to_string(x + offset) +
                   " y=" + std::to_string(base - h) + " width=14 height=" + std::to_string(h) + "><title>" +
                   std::to_string(value) + "</title></rect>";
            svg += "<text x=" + std::to_string(x + offset + 7) + " y=" + std::to_string(base - h - 3) +
                   " text-anchor=middle>" + std::to_string(value) + "</text>";
        };
        bar(2, c.first, "inst");
        bar(18, c.second, "act");
        // Drops the year, so "2024-03-05" is labelled "03-05". substr throws when the day has
        // fewer than five characters, so the store must deliver full dates.
        svg += "<text x=" + std::to_string(x + 18) + " y=150 text-anchor=middle>" +
               StatusPage::Escape(day.substr(5)) + "</text>";
        x += 40;
    }
    svg += "<line x1=5 y1=" + std::to_string(base) + " x2=" + std::to_string(width - 5) +
           " y2=" + std::to_string(base) + " class=axis /></svg>";
    return svg;
}

std::string ServerTable(const std::vector<DirectoryEntry>& servers, int64_t now) {
    if (servers.empty()) return "<p class=none>No game server has reported in the last 30 seconds.</p>";
    std::string html =
        "<table><tr><th>Server</th><th>Players</th><th>Address</th><th>Ver.</th><th>Seen</th></tr>";
    for (const DirectoryEntry& s : servers) {
        // Heartbeat accepts a maximum of 0, and such a server is not marked full.
        const bool full = s.maxPlayers > 0 && s.players >= s.maxPlayers;
        // The age is held at 0 or above: Status reads the clock before it reads the servers, so a
        // heartbeat arriving in between can be newer than now.
        html += "<tr class=server><td class=name>" + StatusPage::Escape(s.name) + "</td><td" +
                (full ? " class=full" : "") + ">" + std::to_string(s.players) + "/" +
                std::to_string(s.maxPlayers) + "</td><td class=addr>" + StatusPage::Escape(s.address) + ":" +
                std::to_string(s.port) + "</td><td>" + StatusPage::Escape(s.version) + "</td><td>" +
                std::to_string(std::max<int64_t>(0, now - s.lastSeen)) + " s ago</td></tr>";
    }
    return html + "</table>";
}

// Lists the current campaigns even when there are no clicks yet; a null campaigns pointer just
// leaves that paragraph out. The table's rows come from the stored clicks, so they can name
// campaigns that are no longer current.
std::string ClickTable(const std::vector<CampaignClicks>& clicks, const Campaigns* campaigns) {
    std::string html;
    if (campaigns && !campaigns->all().empty()) {
        html += "<p>Current: ";
        for (const auto& [line, c] : campaigns->all())
            html += "line " + std::to_string(line) + " campaign " + std::to_string(c.number) + " (" +
                    StatusPage::Escape(c.game) + ") ";
        html += "</p>";
    }
    if (clicks.empty()) return html + "<p class=none>No banner clicks yet.</p>";
    html += "<table><tr><th>Line</th><th>Campaign</th><th>Clicks</th></tr>";
    for (const CampaignClicks& c : clicks)
        html += "<tr><td>" + std::to_string(c.line) + "</td><td>" + std::to_string(c.campaign) + "</td><td>" +
                std::to_string(c.clicks) + "</td></tr>";
    return html + "</table>";
}
}  // namespace

// Works character by character on the input, so the "&" of an entity it has just written is not
// escaped again. Both kinds of quote are replaced too, which makes the result fit for quoted
// attribute values as well as for element text.
std::string StatusPage::Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string StatusPage::Render(const StatusData& d) {
    int64_t players = 0;
    for (const DirectoryEntry& s : d.servers) players += s.players;
    // The page reloads every 10 seconds through the meta tag, as kContentSecurityPolicy allows no
    // script. The chart's key repeats the colours of .inst and .act as backgrounds, because fill
    // colours only SVG shapes; change both places together.
    return "<!doctype html><html lang=en><head><meta charset=utf-8>"
           "<meta name=viewport content=\"width=device-width, initial-scale=1\">"
           "<meta http-equiv=refresh content=10><title>Blockbrawl services</title><style>"
           "body{font-family:sans-serif;margin:0 "
           "auto;padding:12px;max-width:720px;color:#222;background:#f6f6f3}"
           "h1{font-size:1.4em}h2{font-size:1.1em;margin-top:1.4em}"
           "table{border-collapse:collapse;width:100%;font-size:.95em}"
           "th,td{text-align:left;padding:6px 4px;border-bottom:1px solid #ccc}th{white-space:nowrap}"
           "td.name{overflow-wrap:anywhere}td.addr{font-size:.85em;word-break:break-all;color:#555}"
           ".full{color:#b00;font-weight:bold}.none{color:#777}"
           "svg{width:100%;height:auto;max-height:260px}svg text{font-size:12px;fill:#333}"
           ".inst{fill:#2a6fb0}.act{fill:#e08a1e}.axis{stroke:#555}"
           ".key span{display:inline-block;width:10px;height:10px;margin:0 4px 0 10px}"
           "</style></head><body><h1>Blockbrawl services</h1>"
           "<h2>Game servers</h2><p id=summary>" +
           std::to_string(d.servers.size()) + " servers, " + std::to_string(players) + " players</p>" +
           ServerTable(d.servers, d.now) +
           "<h2>Installs and daily activity</h2><p class=key><span class=inst "
           "style=\"background:#2a6fb0\"></span>"
           "installs<span class=act style=\"background:#e08a1e\"></span>active players</p>" +
           DayChart(d.installs, d.activity) + "<h2>Banner clicks</h2>" + ClickTable(d.clicks, d.campaigns) +
           "<h2>Analytics</h2><p>" + std::to_string(d.analyticsEvents) + " events stored</p></body></html>";
}

WebReply WebHandlers::Status() {
    // The lease lasts until the reply is built, so lastError is read from the same connection that
    // failed.
    auto store = pool_.Borrow();
    if (!store) return WebReply::Refused(503, "database unavailable");
    StatusData d;
    bool failed = false;
    d.now = clock_();
    // The failed flag tells a broken query from an empty list, which is a normal page with no
    // servers.
    d.servers = store->LiveServers(staleBefore(), failed);
    if (failed) return WebReply::Refused(503, "database: " + store->lastError());
    d.installs = store->InstallsPerDay(StatusPage::kDays);
    d.activity = store->ActivityPerDay(StatusPage::kDays);
    d.clicks = store->ClicksPerCampaign();
    // Points at the handlers' own campaigns without copying them; d is used only within this call,
    // so the pointer stays valid.
    d.campaigns = &campaigns_;
    d.analyticsEvents = store->AnalyticsEventCount();
    return {200, "text/html; charset=utf-8", StatusPage::Render(d), {}};
}

}  // namespace servers
