/*
 * Checks web addresses and starts a program with one as its single argument. Launch does not check
 * the address itself, so callers run IsOpenableUrl first.
 */
#include "engine/platform/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace engine {
namespace {
// Only text is lowered, so the prefix must be given in lower case.
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}
}  // namespace

bool UrlOpener::IsOpenableUrl(std::string_view url) {
    if (url.size() > 2048) return false;
    size_t rest;
    if (StartsWithIgnoreCase(url, "https://"))
        rest = 8;
    else if (StartsWithIgnoreCase(url, "http://"))
        rest = 7;
    else
        return false;
    // A scheme with nothing after it is refused.
    if (url.size() == rest) return false;
    for (char c : url) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the test below as
        // control characters.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return false;
    }
    return true;
}

bool UrlOpener::Launch(const std::string& program, std::string_view url) {
    // argv needs writable, null-terminated strings, which a string_view does not guarantee.
    std::string arg0 = program;
    std::string arg1(url);
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    // The opener usually exits at once; reap it so it never lingers as a zombie.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    // True means only that the program started; its exit status is discarded.
    return true;
}

}  // namespace engine
