// The replay reader: any text is read or refused without deep recursion or runaway memory.
// An input holding a checksum member is also read resealed (its checksum made right), so the
// fuzzer reaches past the seal; a replay it reads writes back to a replay that reads the same.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "fuzz_check.h"
#include "game/modes/replay_checksum.h"
#include "game/modes/replay_file.h"

using namespace game;

namespace {
constexpr std::string_view kMember = ",\"checksum\":\"";
constexpr size_t kDigits = 16;

// The text with its first checksum member's value replaced by the sum of the rest.
std::string Resealed(std::string text) {
    const size_t at = text.find(kMember);
    if (at == std::string::npos || at + kMember.size() + kDigits >= text.size()) return {};
    const size_t digits = at + kMember.size();
    const size_t end = digits + kDigits + 1;
    const uint64_t sum = replay_checksum::Fnv1a(std::string_view(text).substr(end),
                                                replay_checksum::Fnv1a(std::string_view(text).substr(0, at)));
    text.replace(digits, kDigits, replay_checksum::Hex(sum));
    return text;
}

void ReadAndCheck(std::string_view text) {
    auto read = ReplayData::FromJson(text);
    if (!read) return;
    const std::string written = read->ToJson();
    auto again = ReplayData::FromJson(written);
    FuzzCheck(again.ok(), "a written replay reads back");
    FuzzCheck(again->ToJson() == written, "a written replay writes the same again");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetEcho(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadAndCheck(text);
    if (std::string resealed = Resealed(std::string(text)); !resealed.empty()) ReadAndCheck(resealed);
    return 0;
}
