#include "servers/common/database.h"

#include <charconv>

#include "servers/common/postgres_database.h"
#include "servers/common/sqlite_database.h"

namespace servers {

int64_t SqlRow::Int(size_t i) const {
    const std::string text = Text(i);
    int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::unique_ptr<Database> Database::Open(const std::string& url, std::string& error) {
    constexpr std::string_view kSqlite = "sqlite:";
    if (url.rfind(kSqlite, 0) == 0) return SqliteDatabase::Open(url.substr(kSqlite.size()), error);
    if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0)
        return PostgresDatabase::Open(url, error);
    error = "unknown database URL (sqlite:PATH or postgresql://...): " + Redacted(url);
    return nullptr;
}

std::string Database::Redacted(const std::string& url) {
    // scheme://user:password@host -> scheme://user:***@host; key=value "password=" too.
    std::string out = url;
    const size_t scheme = out.find("://");
    const size_t at = out.find('@');
    if (scheme != std::string::npos && at != std::string::npos && at > scheme) {
        const size_t colon = out.find(':', scheme + 3);
        if (colon != std::string::npos && colon < at) out.replace(colon + 1, at - colon - 1, "***");
    }
    for (size_t p = out.find("password="); p != std::string::npos; p = out.find("password=", p + 1)) {
        size_t end = out.find_first_of("& ", p);
        if (end == std::string::npos) end = out.size();
        out.replace(p + 9, end - p - 9, "***");
    }
    return out;
}

}  // namespace servers
