#include "engine/app/script_runner.h"

#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>

#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace engine {
namespace {
bool ParseFloat(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end != s.c_str() && *end == '\0' && std::isfinite(out);
}

std::string Need(const ScriptRunner::Args& a, size_t n, const char* usage) {
    return a.size() == n + 1 ? std::string() : std::string("usage: ") + usage;
}
}  // namespace

ScriptRunner::ScriptRunner(World& world, std::ostream& out, float frameTime)
    : world_(world), out_(out), frameTime_(frameTime) {
    RegisterBuiltins();
}

void ScriptRunner::AddCommand(const std::string& name, Handler handler) { commands_[name] = std::move(handler); }

void ScriptRunner::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        world_.Step(frameTime_);
        if (afterFrame_) afterFrame_();
    }
}

void ScriptRunner::WaitSeconds(double seconds) {
    double until = Time::time + seconds;
    // Half a frame of slack so "wait 1" at 60 fps is 60 frames, not 61.
    while (Time::time + frameTime_ * 0.5 < until) Frames(1);
}

GameObject* ScriptRunner::FindObject(const std::string& path) const { return world_.FindObject(path, true); }

ScriptRunner::Args ScriptRunner::Tokenize(const std::string& line) {
    Args out;
    std::string cur;
    bool quoted = false, any = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            if (c == '"') quoted = false;
            else cur += c;
        } else if (c == '"') {
            quoted = any = true;
        } else if (c == ' ' || c == '\t') {
            if (any) out.push_back(cur);
            cur.clear();
            any = false;
        } else {
            cur += c;
            any = true;
        }
    }
    if (any) out.push_back(cur);
    return out;
}

ScriptResult ScriptRunner::RunFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        ScriptResult r;
        r.ok = false;
        r.failure = "cannot read script " + path;
        out_ << "FAIL " << r.failure << std::endl;
        return r;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return RunText(ss.str(), path);
}

ScriptResult ScriptRunner::RunText(const std::string& text, const std::string& source) {
    ScriptResult result;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        Args args = Tokenize(line);
        if (args.empty()) continue;
        ++result.commands;
        std::string failure;
        auto it = commands_.find(args[0]);
        if (it == commands_.end()) failure = "unknown command: " + args[0];
        else failure = it->second(*this, args);
        if (!failure.empty()) {
            result.ok = false;
            result.failure = source + ":" + std::to_string(number) + ": " + failure;
            out_ << "FAIL " << result.failure << std::endl;
            return result;
        }
    }
    return result;
}

void ScriptRunner::RegisterBuiltins() {
    AddCommand("wait", [](ScriptRunner& r, const Args& a) -> std::string {
        float s = 0;
        if (a.size() != 2 || !ParseFloat(a[1], s) || s < 0) return "usage: wait SECONDS";
        r.WaitSeconds(s);
        return {};
    });
    AddCommand("frames", [](ScriptRunner& r, const Args& a) -> std::string {
        float n = 0;
        if (a.size() != 2 || !ParseFloat(a[1], n) || n < 0 || n != std::floor(n)) return "usage: frames N";
        r.Frames(static_cast<int>(n));
        return {};
    });
    AddCommand("scene", [](ScriptRunner& r, const Args& a) -> std::string {
        if (auto e = Need(a, 1, "scene NAME"); !e.empty()) return e;
        if (!SceneManager::HasScene(a[1])) return "unknown scene: " + a[1];
        SceneManager::LoadScene(a[1]);
        r.Frames(1);  // the load happens at the end of this frame
        return {};
    });
    AddCommand("axis", [](ScriptRunner&, const Args& a) -> std::string {
        float v = 0;
        if (a.size() != 3 || !ParseFloat(a[2], v)) return "usage: axis NAME VALUE";
        if (a[1] != "Vertical" && a[1] != "Horizontal") return "unknown axis: " + a[1];
        Input::SetAxisOverride(a[1], std::clamp(v, -1.0f, 1.0f));
        return {};
    });
    AddCommand("key", [](ScriptRunner& r, const Args& a) -> std::string {
        if (a.size() != 3 || (a[2] != "down" && a[2] != "up")) return "usage: key NAME down|up";
        KeyCode k = Input::KeyFromName(a[1]);
        if (k == KeyCode::None) return "unknown key: " + a[1];
        Input::SetKey(k, a[2] == "down");
        r.Frames(1);
        return {};
    });
    AddCommand("print", [](ScriptRunner& r, const Args& a) -> std::string {
        if (auto e = Need(a, 1, "print OBJECT_PATH"); !e.empty()) return e;
        GameObject* obj = r.FindObject(a[1]);
        if (!obj) return "no object at path: " + a[1];
        r.out() << DescribeObject(*obj) << std::endl;
        return {};
    });
    AddCommand("expect-active", [](ScriptRunner& r, const Args& a) -> std::string {
        if (a.size() != 3 || (a[2] != "0" && a[2] != "1")) return "usage: expect-active PATH 0|1";
        GameObject* obj = r.FindObject(a[1]);
        if (!obj) return "no object at path: " + a[1];
        bool want = a[2] == "1";
        if (obj->activeInHierarchy() != want)
            return "expect-active " + a[1] + ": is " + (obj->activeInHierarchy() ? "1" : "0");
        return {};
    });
    AddCommand("screenshot", [this](ScriptRunner&, const Args& a) -> std::string {
        if (auto e = Need(a, 1, "screenshot FILE"); !e.empty()) return e;
        if (!screenshot_) return "screenshot " + a[1] + ": no renderer in this run";
        if (!screenshot_(a[1])) return "screenshot " + a[1] + ": could not write the file";
        return {};
    });
}

std::string DescribeObject(const GameObject& obj) {
    nlohmann::json j = nlohmann::json::object();
    const Transform& t = obj.transform();
    Vector3 p = t.position();
    Vector3 e = t.eulerAngles();
    j["name"] = obj.name();
    j["active"] = obj.activeInHierarchy();
    j["position"] = {p.x, p.y, p.z};
    j["euler"] = {e.x, e.y, e.z};
    j["layer"] = obj.layer();
    j["children"] = t.childCount();
    for (auto& c : obj.components()) {
        Inspector ins;
        c->Inspect(ins);
        std::string key = c->TypeName();
        if (j.contains(key)) continue;  // first component of a kind
        j[key] = ins.json();
    }
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
