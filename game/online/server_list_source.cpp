/*
 * Keeps one process-wide list source, created on first use, and implements two sources that call
 * the answer exactly once, before Request returns.
 */
#include "game/online/server_list_source.h"

#include <fstream>

#include "engine/core/log.h"
#include "game/online/game_server_settings.h"
#include "game/online/server_list.h"

namespace game {

namespace {
std::unique_ptr<ServerListSource>& Slot() {
    static std::unique_ptr<ServerListSource> source;
    return source;
}
}  // namespace

// The reference lasts until Use or Reset destroys the source; after Reset or Use(nullptr) the next
// call builds the built-in list again.
ServerListSource& ServerListSource::Current() {
    if (!Slot()) Slot() = std::make_unique<BuiltInServerList>();
    return *Slot();
}

void ServerListSource::Use(std::unique_ptr<ServerListSource> source) {
    Slot() = std::move(source);
}

void ServerListSource::Reset() {
    Slot().reset();
}

void BuiltInServerList::Request(Answer answer) {
    answer(GameServerSettings::BuiltInList());
}

void ServerListFile::Request(Answer answer) {
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        engine::Log::Warning("server list " + path_ + ": cannot be read");
        answer(std::nullopt);
        return;
    }
    // Reading one byte past the limit tells a full file from a longer one: 65536 bytes are
    // accepted, 65537 refuse the whole file.
    std::string text(ServerList::kMaxTextBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > ServerList::kMaxTextBytes) {
        engine::Log::Warning("server list " + path_ + ": longer than " +
                             std::to_string(ServerList::kMaxTextBytes) + " bytes");
        answer(std::nullopt);
        return;
    }
    answer(std::move(text));
}

}  // namespace game
