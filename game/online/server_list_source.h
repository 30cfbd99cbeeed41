#pragma once
// Where the garage's server list comes from: the built-in list, a file the player named
// (--servers FILE), or the web service's directory (--web-url=). A source answers once per
// request, at once or later, with the list's text (ServerList::Parse reads it) or with nothing
// when it has none.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace game {

class ServerListSource {
public:
    using Answer = std::function<void(std::optional<std::string> listText)>;
    virtual ~ServerListSource() = default;
    virtual void Request(Answer answer) = 0;

    // The source the garage asks; the built-in list until another is set.
    static ServerListSource& Current();
    static void Use(std::unique_ptr<ServerListSource> source);
    // Back to the built-in list (tests).
    static void Reset();
};

// The four servers on the hosts GameServerSettings holds.
class BuiltInServerList : public ServerListSource {
public:
    void Request(Answer answer) override;
};

// Read again on every request, so an edited file shows at the next refresh. A file that
// cannot be read, or is longer than the list format allows, answers nothing (with a log line).
class ServerListFile : public ServerListSource {
public:
    explicit ServerListFile(std::string path) : path_(std::move(path)) {}
    void Request(Answer answer) override;

private:
    std::string path_;
};

}  // namespace game
