/*
 * Keeps the last 256 starts in a static vector, oldest first, beside a total that trimming does
 * not lower.
 */
#include "engine/audio/audio_play_log.h"

namespace engine {
namespace {
constexpr size_t kMax = 256;
struct LogState {
    std::vector<AudioPlay> plays;
    int total = 0;
};
LogState& S() {
    static LogState s;
    return s;
}
}  // namespace

void AudioPlayLog::Add(AudioPlay play) {
    auto& s = S();
    s.plays.push_back(std::move(play));
    // The 257th entry pushes out the first.
    if (s.plays.size() > kMax)
        s.plays.erase(s.plays.begin(), s.plays.begin() + static_cast<long>(s.plays.size() - kMax));
    ++s.total;
}

// Refers to the live list: a later Add or Clear changes it and can invalidate iterators.
const std::vector<AudioPlay>& AudioPlayLog::recent() {
    return S().plays;
}

int AudioPlayLog::Count(std::string_view clip) {
    int n = 0;
    for (auto& p : S().plays) n += p.clip == clip ? 1 : 0;
    return n;
}

int AudioPlayLog::total() {
    return S().total;
}

void AudioPlayLog::Clear() {
    S().plays.clear();
    S().total = 0;
}

}  // namespace engine
