/*
 * Adds a pair of script commands that check whether an object has moved: mark stores its position
 * by name, and expect-moved measures from there. Both handlers share one map through a shared_ptr,
 * which keeps it alive after registration returns. They return an empty string on success and a
 * message otherwise.
 */
#include "game/scenes/scene_script_commands.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "engine/app/script_runner.h"
#include "engine/core/game_object.h"
#include "game/progression/progression_script_commands.h"

using namespace engine;

namespace game {

void RegisterSceneScriptCommands(ScriptRunner& runner) {
    RegisterProgressionScriptCommands(runner);
    auto marks = std::make_shared<std::map<std::string, Vector3>>();
    // The command's own name is argument 0, hence a size of 2 for one operand. Marking the same
    // name again replaces the earlier position.
    runner.AddCommand("mark", [marks](ScriptRunner& r, const ScriptRunner::Args& a) -> std::string {
        if (a.size() != 2) return "usage: mark OBJECT";
        GameObject* obj = r.FindObject(a[1]);
        if (!obj) return "mark: no object " + a[1];
        (*marks)[a[1]] = obj->transform().position();
        return {};
    });
    runner.AddCommand("expect-moved", [marks](ScriptRunner& r, const ScriptRunner::Args& a) -> std::string {
        if (a.size() != 3) return "usage: expect-moved OBJECT MIN_DISTANCE";
        char* end = nullptr;
        float least = std::strtof(a[2].c_str(), &end);
        // The whole word has to be a finite number: "2.5" passes, while "2.5m", "inf" and "nan"
        // are refused.
        if (end == a[2].c_str() || *end != '\0' || !std::isfinite(least))
            return "expect-moved: bad distance " + a[2];
        auto it = marks->find(a[1]);
        if (it == marks->end()) return "expect-moved: " + a[1] + " was not marked";
        GameObject* obj = r.FindObject(a[1]);
        if (!obj) return "expect-moved: no object " + a[1];
        // This is the straight line from the mark, height included, not the path travelled: an
        // object that drives a full circle back to its mark reads 0.
        float moved = glm::length(obj->transform().position() - it->second);
        std::ostringstream line;
        line << "moved " << a[1] << " " << moved;
        r.out() << line.str() << std::endl;
        if (moved < least)
            return "expect-moved: " + a[1] + " moved " + std::to_string(moved) + ", wanted " + a[2];
        return {};
    });
}

}  // namespace game
