#pragma once
// The desktop's clipboard for text. The windowed front end plugs the system clipboard in;
// headless runs and tests keep an in-memory one, so nothing outside the process is touched.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Clipboard {
public:
    struct Backend {
        std::function<bool(const std::string&)> set;  // false when the text was not taken
        std::function<std::string()> get;             // empty when there is no text
    };

    static bool SetText(std::string_view text);
    static std::string GetText();
    // An empty backend goes back to the in-memory clipboard (which starts empty).
    static void SetBackend(Backend backend);
};

}  // namespace engine
