#pragma once
// Blueprints: the vehicle string of the garage vehicle through the clipboard. Copy puts the
// current vehicle's string there; paste reads one with the bounded reader, works out what the
// pasted vehicle needs (the current vehicle's blocks count as owned, since they go back to the
// stock first) and, once the player confirms and can pay, builds it in one store commit with
// the vehicle file written in the same frame.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/save_arr_vehicle.h"
#include "game/garage/garage_change.h"

namespace game {

class GarageContext;

struct PasteSummary {
    struct Line {
        std::string name;     // asset name
        std::string display;  // the block's own name
        int needed = 0;
        int owned = 0;  // in stock plus on the current vehicle
        int missing = 0;
        int price = 0;  // of one block
    };
    SaveArrVehicle vehicle;   // in vehicle file form (totalBlock counts the cabin)
    std::vector<Line> lines;  // one per kind, in order of first appearance
    int totalPrice = 0;       // of the missing blocks
    int blocks = 0;           // entries with the cabin, as the capacity counts them
    int capacity = 0;

    bool overCapacity() const { return blocks > capacity; }
    int missingCount() const;
    // The store and vehicle once built: stock back and taken, missing blocks bought.
    GarageState Target(const GarageState& now) const;
};

namespace blueprint {

inline constexpr int kBoughtTask = 0;  // daily task: blocks bought

// The vehicle string of the vehicle standing now.
std::string Copy(GarageContext& context);
// Nothing, with one developer log line, for a text that is empty, too long, does not read,
// holds an unknown or the cabin's block kind, or places a block beyond the bounds; and for a
// vehicle the garage would not let stand: blocks inside each other or turned a way their kind
// may not stand, or blocks not joined to the cabin. `refusal` then names the text key of the
// reason the player sees. White space around the text is not part of it. (The bare cabin's
// string is empty: it is not pasted.) More blocks than the capacity read: the summary shows it.
std::optional<PasteSummary> Read(std::string_view text, const GarageState& now,
                                 std::string* refusal = nullptr);

inline constexpr const char* kInvalidKey = "text_paste_invalid";
inline constexpr const char* kCollisionKey = "text_paste_collision";
inline constexpr const char* kNotConnectedKey = "text_paste_not_connected";

}  // namespace blueprint

}  // namespace game
