/*
 * Sends clipboard text to an installed backend or, without one, to a string held in the process.
 * One mutex guards both.
 */
#include "engine/platform/clipboard.h"

#include <mutex>

namespace engine {

namespace {

std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}
Clipboard::Backend& Current() {
    static Clipboard::Backend backend;
    return backend;
}
std::string& InMemory() {
    static std::string text;
    return text;
}

}  // namespace

bool Clipboard::SetText(std::string_view text) {
    std::lock_guard<std::mutex> guard(Lock());
    // The backend runs with the lock held, so it must not call Clipboard itself.
    if (Current().set) return Current().set(std::string(text));
    InMemory() = std::string(text);
    return true;
}

std::string Clipboard::GetText() {
    std::lock_guard<std::mutex> guard(Lock());
    if (Current().get) return Current().get();
    return InMemory();
}

void Clipboard::SetBackend(Backend backend) {
    std::lock_guard<std::mutex> guard(Lock());
    // Half a backend counts as none, so reads and writes use the same place.
    if (!backend.set || !backend.get) {
        Current() = {};
        InMemory().clear();
        return;
    }
    Current() = std::move(backend);
}

}  // namespace engine
