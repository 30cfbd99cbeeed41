#pragma once
// The web service's storage: the live server directory, install and daily-activity reports,
// banner clicks and analytics batches. Several web instances may share one PostgreSQL
// database; everything they must agree on lives here, nothing in a process.
//
// Repeated reports are recognised by the installation's identifier the game sends with them
// ("installId"): one install per identifier, one activity per identifier and day, one click
// per identifier and campaign. A report without an identifier is counted each time it comes.
// An analytics batch is recognised by the SHA-256 of its body.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "servers/common/database.h"

namespace servers {

struct DirectoryEntry {
    std::string name, address;
    int port = 0, players = 0, maxPlayers = 0;
    std::string version;
    int64_t lastSeen = 0;  // Unix seconds
};

struct AnalyticsRecord {
    std::string name, parameter, time;
    int64_t value = 0;
};

struct DayCount {
    std::string day;  // YYYY-MM-DD
    int64_t count = 0;
};

struct CampaignClicks {
    int line = 0, campaign = 0;
    int64_t clicks = 0;
};

enum class Stored { Added, AlreadyThere, Failed };

class WebStore {
public:
    static std::unique_ptr<WebStore> Open(std::unique_ptr<Database> db, std::string& error);
    // The tables the service owns, for tests that start from nothing.
    static const std::vector<std::string>& TableNames();

    // Adds or refreshes one game server (known by address and port) and forgets those silent
    // since before staleBefore.
    bool Heartbeat(const DirectoryEntry& entry, int64_t staleBefore);
    std::vector<DirectoryEntry> LiveServers(int64_t seenSince, bool& failed);

    Stored AddInstall(const std::string& installId, const std::string& nameGame, const std::string& day,
                      int64_t now);
    Stored AddActivity(const std::string& installId, const std::string& nameGame, const std::string& day,
                       int64_t now);
    Stored AddClick(const std::string& installId, const std::string& fromGame, int campaign, int line,
                    int64_t now);
    Stored AddAnalyticsBatch(const std::string& digest, const std::vector<AnalyticsRecord>& events,
                             int64_t now);

    std::vector<DayCount> InstallsPerDay(int days);
    std::vector<DayCount> ActivityPerDay(int days);
    std::vector<CampaignClicks> ClicksPerCampaign();
    int64_t AnalyticsEventCount();

    const std::string& lastError() const { return lastError_; }

private:
    explicit WebStore(std::unique_ptr<Database> db) : db_(std::move(db)) {}
    Stored Insert(const std::string& sql, const std::vector<SqlValue>& params, bool keyed);
    std::vector<DayCount> PerDay(const std::string& table, int days);
    SqlValue Key(const std::string& installId) const;

    std::unique_ptr<Database> db_;
    std::string lastError_;
};

}  // namespace servers
