#pragma once
// Recent sound starts, whatever the backend: tests and the game's "sound played" checks
// read it. Bounded; the oldest entries go first.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AudioPlay {
    std::string clip;
    std::string source;  // name of the object that played it
    float volume = 1;
    float pitch = 1;
    bool oneShot = false;
    float time = 0;  // game time of the start
};

class AudioPlayLog {
public:
    static void Add(AudioPlay play);
    static const std::vector<AudioPlay>& recent();
    static int Count(std::string_view clip);  // starts of that clip still in the log
    static int total();                       // every start since the last Clear
    static void Clear();
};

}  // namespace engine
