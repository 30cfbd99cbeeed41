#pragma once
// Hands a web address to a desktop program as one argument, never through a shell.
#include <string>
#include <string_view>

namespace engine {

class UrlOpener {
public:
    // http or https, at most 2048 bytes, no white space or control characters: what a store
    // page or web address needs, and nothing an opener could read as an option or a file.
    static bool IsOpenableUrl(std::string_view url);
    // Starts `program url` and reaps it in the background; false when it could not start.
    static bool Launch(const std::string& program, std::string_view url);
};

}  // namespace engine
