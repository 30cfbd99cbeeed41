// The game's analytics upload: JSON lines {"name","parameter","value","time"}, one batch a
// post. A batch is bounded in bytes and lines; lines that are no event of the game's are
// skipped and counted; a batch sent again after a lost answer is stored once.
#include <openssl/evp.h>

#include <nlohmann/json.hpp>

#include "servers/web_service/web_handlers.h"

namespace servers {

namespace {
// Gives 64 characters, two for each of the digest's 32 bytes.
std::string Sha256Hex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    static const char* kHex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: the byte 0xAF becomes "af".
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

// False when the key is missing, is no string or is too long. The limit counts bytes, not
// characters, and out may already be overwritten when the result is false.
bool ShortText(const nlohmann::json& j, const char* key, size_t max, std::string& out,
               bool mayBeEmpty = true) {
    auto found = j.find(key);
    if (found == j.end() || !found->is_string()) return false;
    out = found->get<std::string>();
    return (mayBeEmpty || !out.empty()) && out.size() <= max;
}

std::optional<AnalyticsRecord> ReadEvent(std::string_view line) {
    // The last argument turns exceptions off, so broken JSON comes back as a discarded value.
    const auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    AnalyticsRecord e;
    auto value = j.find("value");
    if (!ShortText(j, "name", 64, e.name, false) || !ShortText(j, "parameter", 64, e.parameter) ||
        !ShortText(j, "time", 32, e.time) || value == j.end() || !value->is_number_integer())
        return std::nullopt;
    // Only whole numbers get here: 3 is accepted, while 3.0 is a floating-point value to the
    // parser and makes the line no event.
    e.value = value->get<int64_t>();
    return e;
}
}  // namespace

WebReply WebHandlers::Analytics(const WebRequest& request) {
    // Compares only the beginning, so a parameter such as "; charset=utf-8" may follow.
    if (request.contentType.rfind("application/x-ndjson", 0) != 0)
        return WebReply::Refused(415, "analytics batches are application/x-ndjson");
    if (request.body.size() > kMaxAnalyticsBytes) return WebReply::Refused(413, "batch larger than 512 KiB");
    std::vector<AnalyticsRecord> events;
    size_t skipped = 0, lines = 0;
    for (size_t start = 0; start < request.body.size();) {
        size_t end = request.body.find('\n', start);
        // The last line may lack its newline. For "a\nb" the second line ends at 3, start becomes
        // 4 and the loop stops.
        if (end == std::string::npos) end = request.body.size();
        std::string_view line(request.body.data() + start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        // Counted before parsing, so lines that will be skipped use up the limit too. Empty lines
        // do not count.
        if (++lines > kMaxAnalyticsLines) return WebReply::Refused(413, "batch of more than 500 events");
        auto event = line.size() <= kMaxAnalyticsLineBytes ? ReadEvent(line) : std::nullopt;
        if (event)
            events.push_back(std::move(*event));
        else
            ++skipped;
    }
    // Borrowed only once the batch is parsed, so a refused batch never takes a connection.
    auto store = pool_.Borrow();
    if (!store) return WebReply::Refused(503, "database unavailable");
    // The hash of the whole body identifies the batch. The same bytes sent again come back as
    // AlreadyThere and are answered with 0 stored and repeat true; one changed byte makes a new
    // batch.
    const Stored stored = store->AddAnalyticsBatch(Sha256Hex(request.body), events, clock_());
    if (stored == Stored::Failed) return WebReply::Refused(503, "database: " + store->lastError());
    nlohmann::json answer = {{"stored", stored == Stored::Added ? events.size() : 0},
                             {"skipped", skipped},
                             {"repeat", stored == Stored::AlreadyThere}};
    return {200, "application/json", answer.dump(), {}};
}

}  // namespace servers
