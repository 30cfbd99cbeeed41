/*
 * Runs plain-text scripts against a world, one command a line, and stops at the first failure.
 * RunFile checks and reads a file and hands its text to RunText, which splits a line with Tokenize
 * and calls the handler registered under its first word. A handler returns an empty string or the
 * reason it failed, to which RunText adds source and line number. Commands that let time pass step
 * the world through Frames; click and type instead use a PointerDriver that is given the same
 * frame time and after-frame hook.
 */
#include "engine/app/script_runner.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <thread>

#include "engine/app/contained_path.h"
#include "engine/core/inspector.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/ui/input_field.h"
#include "engine/ui/pointer_driver.h"
#include "engine/ui/text.h"

namespace engine {
namespace {
// Splits UTF-8 text into characters so a field sees one character a frame.
std::vector<std::string> Utf8Chars(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 0xC3 >> 5 is 0x6, so two bytes; 0xE2 >> 4 is 0xE, so
        // three. A stray continuation byte counts as one, so the loop moves on, and substr
        // shortens a character cut off at the end.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        out.push_back(text.substr(i, len));
        i += len;
    }
    return out;
}

// An input field's text wins over a Text on the same object, and a Text found through the children
// comes last, so a button can be asked by its own path. found tells an empty text from an object
// with none.
std::string TextOf(GameObject* obj, bool& found) {
    found = true;
    if (auto* field = obj->GetComponent<ui::InputField>()) return field->text();
    if (auto* text = obj->GetComponent<ui::Text>()) return text->PlainText();
    if (auto* text = obj->GetComponentInChildren<ui::Text>(true)) return text->PlainText();
    found = false;
    return {};
}

// a[0] is the command's name, so n arguments make n + 1 entries. An empty result means the count
// is right, as with a handler.
std::string Need(const ScriptRunner::Args& a, size_t n, const char* usage) {
    return a.size() == n + 1 ? std::string() : std::string("usage: ") + usage;
}

// A bound as a script writer would type it: 3600, not 3600.000000.
std::string Figure(double value) {
    // The cast drops any fraction, so this suits whole bounds such as the limits in ScriptRunner.
    return std::to_string(static_cast<long long>(value));
}

// Frames at the pace of the wall clock until done() holds; false once the seconds are out.
bool FramesInRealTimeUntil(ScriptRunner& r, double seconds, const std::function<bool()>& done) {
    const auto start = std::chrono::steady_clock::now();
    const auto until = start + std::chrono::duration<double>(seconds);
    for (long frame = 1;; ++frame) {
        // Asked before the clock, so zero seconds still give one check, and a condition met by the
        // last frame counts even when the time is up.
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        r.Frames(1);
        // Frame ends are counted from start, not from the last wake-up, so late wake-ups do not
        // add up: at 1/60 s, frame 3 ends 50 ms after start. A frame that is already late does not
        // sleep.
        std::this_thread::sleep_until(start + std::chrono::duration<double>(frame * r.frameTime()));
    }
}

// A component's field as print shows it, a text without its quotes; nothing when absent.
std::optional<std::string> InspectedField(const GameObject& obj, const std::string& component,
                                          const std::string& field) {
    for (auto& c : obj.components()) {
        // The first component of the type decides: if it lacks the field, later ones of that type
        // are not looked at.
        if (c->TypeName() != component) continue;
        Inspector ins;
        c->Inspect(ins);
        const auto it = ins.json().find(field);
        if (it == ins.json().end()) return std::nullopt;
        return it->is_string() ? it->get<std::string>() : it->dump();
    }
    return std::nullopt;
}
}  // namespace

ScriptRunner::ScriptRunner(World& world, std::ostream& out, float frameTime)
    : world_(world), out_(out), frameTime_(frameTime) {
    RegisterBuiltins();
}

void ScriptRunner::AddCommand(const std::string& name, Handler handler) {
    // A name already taken gets the new handler. The constructor registers the built-ins, so a
    // later call can replace one of them.
    commands_[name] = std::move(handler);
}

// The hook follows the step, so it sees the world as that frame left it. Zero or a negative n does
// nothing.
void ScriptRunner::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        world_.Step(frameTime_);
        if (afterFrame_) afterFrame_();
    }
}

void ScriptRunner::WaitSeconds(double seconds) {
    // Written as a negation so that a NaN frame time returns too; the division below needs a
    // positive one.
    if (!(frameTime_ > 0)) return;
    // For 1 second at 1/60 s the loop ends after 60 frames, when game time plus half a frame has
    // passed until; mostFrames is 61 there. A wait shorter than half a frame steps nothing.
    double until = Time::time + seconds;
    // Game time is a float: late in a long run a frame may not move it, so the frames the
    // wait calls for bound it as well.
    const double mostFrames = std::ceil(seconds / frameTime_) + 1;
    // Half a frame of slack so "wait 1" at 60 fps is 60 frames, not 61.
    for (double done = 0; done < mostFrames && Time::time + frameTime_ * 0.5 < until; ++done) Frames(1);
}

bool ScriptRunner::ParseNumber(const std::string& text, double low, double high, double& out) {
    // strtod would skip leading white space, so it is refused here to keep the rule that the whole
    // text is the number.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // end still at the start means no number was found, and end short of the terminator means
    // left-over text, as in 2s. isfinite turns away nan, inf and an overflow such as 1e999. On
    // failure out keeps its old value.
    if (end == text.c_str() || *end != '\0' || !std::isfinite(value) || value < low || value > high)
        return false;
    out = value;
    return true;
}

GameObject* ScriptRunner::FindObject(const std::string& path) const {
    return world_.FindObject(path, true);
}

// A quote may open or close inside a word, so a"b c"d is one argument, ab cd. There is no escape
// for a quote, and one left open runs to the end of the line.
ScriptRunner::Args ScriptRunner::Tokenize(const std::string& line) {
    Args out;
    std::string cur;
    // any records that an argument has begun even while cur is empty, so "" gives an empty
    // argument but a run of blanks gives none.
    bool quoted = false, any = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            if (c == '"')
                quoted = false;
            else
                cur += c;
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
    // Failures before the first command are reported as RunText does it: a FAIL line on out_ and a
    // result with ok false.
    auto refuse = [&](const std::string& why) {
        ScriptResult r;
        r.ok = false;
        r.failure = "cannot read script " + path + ": " + why;
        out_ << "FAIL " << r.failure << std::endl;
        return r;
    };
    std::error_code ec;
    // A folder reads as nothing and a device as endless bytes: only plain files are scripts.
    if (!std::filesystem::is_regular_file(path, ec)) return refuse("not a regular file");
    std::ifstream in(path, std::ios::binary);
    if (!in) return refuse("cannot be opened");
    // One byte more than the limit, so a file that is too large shows without being read to its
    // end: 1048576 bytes pass, a count of 1048577 is refused.
    std::string text(kMaxScriptBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets eofbit and failbit, which is the normal case here;
    // badbit is the one that means a read error. gcount then gives the real length.
    if (in.bad()) return refuse("read failed");
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxScriptBytes)
        return refuse("larger than " + std::to_string(kMaxScriptBytes) + " bytes");
    return RunText(text, path);
}

ScriptResult ScriptRunner::RunText(const std::string& text, const std::string& source) {
    ScriptResult result;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so the number in a failure matches the line in the
        // file.
        ++number;
        // getline leaves the \r of a CRLF ending, which would otherwise become part of the last
        // argument.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        Args args = Tokenize(line);
        if (args.empty()) continue;
        // Counted before the lookup, so the total includes an unknown or failing command.
        ++result.commands;
        std::string failure;
        auto it = commands_.find(args[0]);
        if (it == commands_.end())
            failure = "unknown command: " + args[0];
        else
            failure = it->second(*this, args);
        // What earlier commands did to the world stays; nothing is rolled back.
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
        if (auto e = Need(a, 1, "wait SECONDS"); !e.empty()) return e;
        double s = 0;
        if (!ParseNumber(a[1], 0, kMaxWaitSeconds, s))
            return "wait " + a[1] + ": seconds must be a number from 0 to " + Figure(kMaxWaitSeconds);
        r.WaitSeconds(s);
        return {};
    });
    // Frames at the pace of the wall clock, for a peer that lives in real time (a game
    // server).
    AddCommand("wait-real", [](ScriptRunner& r, const Args& a) -> std::string {
        if (auto e = Need(a, 1, "wait-real SECONDS"); !e.empty()) return e;
        double s = 0;
        if (!ParseNumber(a[1], 0, kMaxRealWaitSeconds, s))
            return "wait-real " + a[1] + ": seconds must be a number from 0 to " +
                   Figure(kMaxRealWaitSeconds);
        const auto start = std::chrono::steady_clock::now();
        // The frame count is fixed up front: wait-real 2 at 1/60 s runs 120 frames. When frames
        // take longer than their share, the command overruns the seconds rather than dropping
        // frames.
        const long frames = std::lround(s / r.frameTime_);
        for (long frame = 1; frame <= frames; ++frame) {
            r.Frames(1);
            std::this_thread::sleep_until(start + std::chrono::duration<double>(frame * r.frameTime_));
        }
        return {};
    });
    // The same until the object is active, or the seconds are out (which fails).
    AddCommand("wait-active", [](ScriptRunner& r, const Args& a) -> std::string {
        if (auto e = Need(a, 2, "wait-active OBJECT SECONDS"); !e.empty()) return e;
        double s = 0;
        if (!ParseNumber(a[2], 0, kMaxRealWaitSeconds, s))
            return "wait-active " + a[2] + ": seconds must be a number from 0 to " +
                   Figure(kMaxRealWaitSeconds);
        const bool active = FramesInRealTimeUntil(r, s, [&] {
            // Looked up afresh on each check, since a frame may create or destroy the object and a
            // kept pointer could go stale.
            GameObject* obj = r.FindObject(a[1]);
            return obj && obj->activeInHierarchy();
        });
        return active ? std::string() : "wait-active " + a[1] + ": not active after " + a[2] + " s";
    });
    // The same until a component's field reads VALUE: work a peer finishes in its own time,
    // such as an upload the service confirms, while game time would run ahead of it.
    AddCommand("wait-field", [](ScriptRunner& r, const Args& a) -> std::string {
        if (auto e = Need(a, 4, "wait-field OBJECT COMPONENT.FIELD VALUE SECONDS"); !e.empty()) return e;
        double s = 0;
        if (!ParseNumber(a[4], 0, kMaxRealWaitSeconds, s))
            return "wait-field " + a[4] + ": seconds must be a number from 0 to " +
                   Figure(kMaxRealWaitSeconds);
        // The first dot splits the two names, so a field name may hold further dots but a
        // component name may not.
        const size_t dot = a[2].find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == a[2].size())
            return "wait-field " + a[2] + ": name the field as COMPONENT.FIELD";
        const std::string component = a[2].substr(0, dot), field = a[2].substr(dot + 1);
        std::optional<std::string> seen;
        const bool reached = FramesInRealTimeUntil(r, s, [&] {
            GameObject* obj = r.FindObject(a[1]);
            // seen outlives the lambda to give the failure message the last reading. An absent
            // field is unequal even to an empty VALUE. The comparison is by text, so a
            // floating-point 1 reads 1.0 and does not match 1.
            seen = obj ? InspectedField(*obj, component, field) : std::nullopt;
            return seen == a[3];
        });
        if (reached) return {};
        return "wait-field " + a[1] + " " + a[2] + ": " +
               (seen ? "is " + *seen : std::string("no such field")) + " after " + a[4] + " s, wanted " +
               a[3];
    });
    AddCommand("frames", [](ScriptRunner& r, const Args& a) -> std::string {
        if (auto e = Need(a, 1, "frames N"); !e.empty()) return e;
        double n = 0;
        // The text is read as a double, so 1e3 is taken as 1000 while 2.5 fails the floor test.
        // The range check also makes the value fit the int that Frames takes.
        if (!ParseNumber(a[1], 0, kMaxFramesPerCommand, n) || n != std::floor(n))
            return "frames " + a[1] + ": N must be a whole number from 0 to " +
                   std::to_string(kMaxFramesPerCommand);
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
        if (auto e = Need(a, 2, "axis NAME VALUE"); !e.empty()) return e;
        if (a[1] != "Vertical" && a[1] != "Horizontal") return "unknown axis: " + a[1];
        double v = 0;
        if (!ParseNumber(a[2], -1, 1, v))
            return "axis " + a[1] + " " + a[2] + ": value must be a number from -1 to 1";
        // No frame runs here, so both axes can be set before the next command that steps the
        // world.
        Input::SetAxisOverride(a[1], static_cast<float>(v));
        return {};
    });
    AddCommand("key", [](ScriptRunner& r, const Args& a) -> std::string {
        if (a.size() != 3 || (a[2] != "down" && a[2] != "up")) return "usage: key NAME down|up";
        KeyCode k = Input::KeyFromName(a[1]);
        if (k == KeyCode::None) return "unknown key: " + a[1];
        // The frame after the change lets a step run with the new state, so down and up on
        // neighbouring lines do not cancel out unseen.
        Input::SetKey(k, a[2] == "down");
        r.Frames(1);
        return {};
    });
    AddCommand("click", [](ScriptRunner& r, const Args& a) -> std::string {
        if (auto e = Need(a, 1, "click UI_PATH"); !e.empty()) return e;
        GameObject* obj = r.FindObject(a[1]);
        if (!obj) return "no object at path: " + a[1];
        if (!obj->activeInHierarchy()) return "click " + a[1] + ": object is inactive";
        ui::PointerDriver driver(r.world(), r.frameTime());
        if (r.afterFrame()) driver.SetAfterFrame(r.afterFrame());
        if (!driver.Click(obj)) return "click " + a[1] + ": object has no place on the screen";
        return {};
    });
    AddCommand("type", [](ScriptRunner& r, const Args& a) -> std::string {
        if (a.size() < 3) return "usage: type UI_PATH TEXT";
        GameObject* obj = r.FindObject(a[1]);
        if (!obj) return "no object at path: " + a[1];
        std::string text = a[2];
        // Unquoted words are joined with one space, so a longer run of blanks shrinks to one; a
        // quoted text keeps its blanks.
        for (size_t i = 3; i < a.size(); ++i) text += " " + a[i];
        ui::PointerDriver driver(r.world(), r.frameTime());
        if (r.afterFrame()) driver.SetAfterFrame(r.afterFrame());
        if (!driver.Click(obj)) return "type " + a[1] + ": the field cannot be reached";
        for (const std::string& ch : Utf8Chars(text)) driver.Type(ch);
        return {};
    });
    AddCommand("pointer", [](ScriptRunner& r, const Args& a) -> std::string {
        if (a.size() != 4 || (a[3] != "down" && a[3] != "move" && a[3] != "up"))
            return "usage: pointer X Y down|move|up";
        double x = 0, y = 0;
        if (!ParseNumber(a[1], -kMaxPointerPixels, kMaxPointerPixels, x) ||
            !ParseNumber(a[2], -kMaxPointerPixels, kMaxPointerPixels, y))
            return "pointer " + a[1] + " " + a[2] + ": pixels must be numbers from " +
                   Figure(-kMaxPointerPixels) + " to " + Figure(kMaxPointerPixels);
        Input::SetMousePosition({static_cast<float>(x), static_cast<float>(y)});
        // A move leaves the button alone, so down, move and up on three lines make a drag. The
        // position is set first, so a press lands at the new place.
        if (a[3] != "move") Input::SetMouseButton(0, a[3] == "down");
        r.Frames(1);
        return {};
    });
    AddCommand("pointer-at", [](ScriptRunner& r, const Args& a) -> std::string {
        if (a.size() != 3 || (a[2] != "down" && a[2] != "move" && a[2] != "up"))
            return "usage: pointer-at OBJECT_PATH down|move|up";
        GameObject* obj = r.FindObject(a[1]);
        if (!obj) return "no object at path: " + a[1];
        Camera* cam = Camera::main();
        if (!cam) return "pointer-at " + a[1] + ": no main camera";
        // Projected once, before the frame below, so the pointer does not follow if that frame
        // moves the object.
        Vector3 p = cam->WorldToScreenPoint(obj->transform().position());
        if (p.z <= 0) return "pointer-at " + a[1] + ": object is behind the camera";
        Input::SetMousePosition({p.x, p.y});
        if (a[2] != "move") Input::SetMouseButton(0, a[2] == "down");
        r.Frames(1);
        return {};
    });
    AddCommand("expect-text", [](ScriptRunner& r, const Args& a) -> std::string {
        if (a.size() < 2) return "usage: expect-text UI_PATH TEXT";
        GameObject* obj = r.FindObject(a[1]);
        if (!obj) return "no object at path: " + a[1];
        // Without a TEXT argument this stays empty and the command expects an empty text. An
        // object with no text at all still fails, through found.
        std::string want;
        for (size_t i = 2; i < a.size(); ++i) want += (i > 2 ? " " : "") + a[i];
        bool found = false;
        std::string have = TextOf(obj, found);
        if (!found) return "expect-text " + a[1] + ": object has no text";
        if (have != want) return "expect-text " + a[1] + ": is \"" + have + "\", wanted \"" + want + "\"";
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
    // The writer and the folders are read when the command runs, so both can be set after the
    // constructor has registered it.
    AddCommand("screenshot", [this](ScriptRunner&, const Args& a) -> std::string {
        if (auto e = Need(a, 1, "screenshot FILE"); !e.empty()) return e;
        std::vector<std::filesystem::path> folders = writableFolders_;
        if (folders.empty()) {
            std::error_code ec;
            folders = {std::filesystem::current_path(ec), Platform::persistentDataPath()};
        }
        // The path is settled before the writer is looked at, so one outside the folders gets the
        // same failure with or without a renderer. The writer receives the resolved path, not the
        // script's text.
        const auto file = ResolveInside(a[1], folders);
        if (!file) return "screenshot " + a[1] + ": only files inside the working folder or the data folder";
        if (!screenshot_) return "screenshot " + a[1] + ": no renderer in this run";
        if (!screenshot_(file->string())) return "screenshot " + a[1] + ": could not write the file";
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
        // The object's own keys, such as name and layer, are already set, so a component type with
        // the same name cannot overwrite them.
        if (j.contains(key)) continue;  // first component of a kind
        j[key] = ins.json();
    }
    // An indent of -1 keeps the output on one line. The replace handler writes U+FFFD for invalid
    // UTF-8, where the default one would throw.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
