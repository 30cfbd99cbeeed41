/*
 * Adds the script command that sets, shifts and reports the engine's fixed clock, so that a script
 * can step through calendar-bound progression. A date and time fix the clock, a signed count of
 * seconds moves a clock that is already fixed, and both forms end by printing the resulting UTC
 * time. Wrong input returns its error text, success an empty string.
 */
#include "game/progression/progression_script_commands.h"

#include <ostream>
#include <string>

#include "engine/app/script_runner.h"
#include "engine/platform/clock.h"

namespace game {

namespace {
constexpr double kMostShiftSeconds = 400.0 * 86400;  // a script moves the clock at most about a year
}  // namespace

void RegisterProgressionScriptCommands(engine::ScriptRunner& runner) {
    runner.AddCommand(
        "clock", [](engine::ScriptRunner& r, const engine::ScriptRunner::Args& a) -> std::string {
            if (a.size() == 2 && (a[1].starts_with("+") || a[1].starts_with("-"))) {
                if (!engine::Clock::IsFixed())
                    return "clock " + a[1] + ": set the clock first (clock DATE TIME)";
                double seconds = 0;
                // The plus is cut off but the minus stays: "+60" parses as 60, "-60" as -60.
                const std::string digits = a[1][0] == '+' ? a[1].substr(1) : a[1];
                if (!engine::ScriptRunner::ParseNumber(digits, -kMostShiftSeconds, kMostShiftSeconds,
                                                       seconds))
                    return "clock " + a[1] + ": seconds must be a number within a year";
                // The cast drops a fraction, so +1.9 moves one second.
                engine::Clock::AdvanceFixed(static_cast<int64_t>(seconds));
            } else if (a.size() == 3) {
                auto when = engine::Clock::ParseUniversalSortable(a[1] + " " + a[2] + "Z");
                if (!when) return "clock " + a[1] + " " + a[2] + ": wanted yyyy-MM-dd HH:mm:ss";
                engine::Clock::SetFixed(*when);
            } else {
                return "usage: clock yyyy-MM-dd HH:mm:ss | clock +SECONDS";
            }
            r.out() << "clock " << engine::Clock::FormatUniversalSortable(engine::Clock::UtcNow())
                    << std::endl;
            return {};
        });
}

}  // namespace game
