#pragma once
// Plain-text automation scripts against the live game, one command a line:
//   wait 2 / frames 10 / scene garage / click Canvas/ButtonPlay / type PanelName/Input Bob
//   axis Vertical 1 / key w down / pointer 640 360 down / pointer-at Cabina down
//   print PlayerVehicle / expect-text textMoney 100$ / expect-active PanelMenu 1 / screenshot a.png
//   wait-real 2 / wait-active textChatGame 20 (frames in real time, until the object is active)
//   wait-field ClientManager ClientManager.uploadsConfirmed 1 30 (the same, until the field reads so)
// Tests run the same interpreter. Later subsystems add commands with AddCommand. Numbers are
// bounded (a script cannot ask for endless frames) and screenshots stay inside the working
// folder or the data folder.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace engine {

class World;
class GameObject;

struct ScriptResult {
    bool ok = true;
    std::string failure;  // the one line that names what failed
    int commands = 0;
};

class ScriptRunner {
public:
    using Args = std::vector<std::string>;
    // Returns an empty string on success, else the failure line.
    using Handler = std::function<std::string(ScriptRunner&, const Args&)>;

    static constexpr size_t kMaxScriptBytes = 1u << 20;
    static constexpr int kMaxFramesPerCommand = 1000000;  // about 4.6 hours at 60 frames a second
    static constexpr double kMaxWaitSeconds = 3600;       // game seconds per wait
    static constexpr double kMaxRealWaitSeconds = 600;    // wall seconds per wait-real or wait-active
    static constexpr double kMaxPointerPixels = 16384;    // either side of the screen's origin

    ScriptRunner(World& world, std::ostream& out, float frameTime = 1.0f / 60.0f);

    void AddCommand(const std::string& name, Handler handler);
    // Called after every frame the script runs (the windowed game renders there).
    void SetAfterFrame(std::function<void()> hook) { afterFrame_ = std::move(hook); }
    // Screenshots need a renderer; without one the command fails with a clear line.
    void SetScreenshotWriter(std::function<bool(const std::string&)> writer) {
        screenshot_ = std::move(writer);
    }
    // Folders screenshots may go to; unset, the working folder and the data folder.
    void SetWritableFolders(std::vector<std::filesystem::path> folders) {
        writableFolders_ = std::move(folders);
    }

    // A regular file of at most kMaxScriptBytes; anything else fails before a command runs.

    ScriptResult RunFile(const std::string& path);
    ScriptResult RunText(const std::string& text, const std::string& source = "script");

    // Helpers for command handlers.
    void Frames(int n);
    // Whole frames until the game time has passed, never more than the seconds call for.
    void WaitSeconds(double seconds);
    // A finite number within [low, high], the whole text read.
    static bool ParseNumber(const std::string& text, double low, double high, double& out);
    GameObject* FindObject(const std::string& path) const;  // inactive objects included
    std::ostream& out() { return out_; }
    World& world() { return world_; }
    float frameTime() const { return frameTime_; }

    static Args Tokenize(const std::string& line);

    const std::function<void()>& afterFrame() const { return afterFrame_; }

private:
    void RegisterBuiltins();
    World& world_;
    std::ostream& out_;
    float frameTime_;
    std::map<std::string, Handler> commands_;
    std::function<void()> afterFrame_;
    std::function<bool(const std::string&)> screenshot_;
    std::vector<std::filesystem::path> writableFolders_;
};

// One JSON line describing an object and its components' public figures.
std::string DescribeObject(const GameObject& obj);

}  // namespace engine
