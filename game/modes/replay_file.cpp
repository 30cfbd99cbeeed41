/*
 * Writes a recorded battle as JSON text and tells whether the running build can play one back.
 * ToJson has BodyOf lay out the fields, hashes the compact text of that body, then adds the hash
 * as one more member and writes the text again. MismatchWithThisBuild compares the build version
 * and catalogue checksum kept in a record with those of the running program.
 */
#include "game/modes/replay_file.h"

#include <bit>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/resources.h"
#include "game/core/block_catalog.h"
#include "game/modes/replay_checksum.h"

namespace game {
namespace {
using nlohmann::json;
using replay_checksum::Fnv1a;
using replay_checksum::Hex;

// Floats travel as their bits: a decimal form could round.
uint32_t Bits(float f) {
    return std::bit_cast<uint32_t>(f);
}

// Reader::Frame reads these fifteen elements back by position, so a change of order or count here
// has to be made there too.
json FrameJson(const engine::InputFrame& f) {
    json touches = json::array();
    for (const engine::Touch& t : f.touches)
        touches.push_back({t.fingerId, Bits(t.position.x), Bits(t.position.y), Bits(t.deltaPosition.x),
                           Bits(t.deltaPosition.y), static_cast<int>(t.phase)});
    return json::array({f.keysHeld, f.keysDown, f.keysUp, f.mouseHeld, f.mouseDown, f.mouseUp,
                        Bits(f.mouse.x), Bits(f.mouse.y), Bits(f.scroll.x), Bits(f.scroll.y),
                        f.hasVertical ? 1 : 0, Bits(f.vertical), f.hasHorizontal ? 1 : 0, Bits(f.horizontal),
                        touches});
}

json BodyOf(const ReplayData& r) {
    json times = json::array();  // runs of equal frame times: [bits, count]
    for (size_t i = 0; i < r.frameTimes.size();) {
        // Times are compared by their bits, as they are stored, so 0.0 and -0.0 stay apart. Times
        // a, a, b give n = 2, then n = 1: [[a, 2], [b, 1]].
        size_t n = 1;
        while (i + n < r.frameTimes.size() && Bits(r.frameTimes[i + n]) == Bits(r.frameTimes[i])) ++n;
        times.push_back({Bits(r.frameTimes[i]), n});
        i += n;
    }
    json inputs = json::array();  // [frame, input] whenever the input differs from the frame before
    for (const ReplayData::InputChange& change : r.inputs)
        inputs.push_back({change.frame, FrameJson(change.input)});
    json body = {{"format", ReplayData::kFormat},
                 {"build", r.build},
                 {"catalogue", r.catalogue},
                 {"recordedAt", r.recordedAt},
                 {"mode", r.mode},
                 {"scene", r.scene},
                 {"levelAI", r.levelAI},
                 {"vehicle", r.vehicleString},
                 {"vehicleFile", r.vehicleFile},
                 {"autoplay", r.autoplay},
                 {"touch", r.touch},
                 {"random", r.random},
                 {"clock", {Bits(r.time), Bits(r.fixedTime), Bits(r.accumulator)}},
                 {"screen", {r.screenWidth, r.screenHeight}},
                 {"frames", r.frameTimes.size()},
                 {"frameTimes", times},
                 {"inputs", inputs},
                 {"outcome", r.outcome},
                 {"destroyed", r.destroyed},
                 {"damage", r.damage}};
    if (r.opponent) {
        body["opponentFrame"] = r.opponent->frame;
        body["opponentStrength"] = r.opponent->strength;
        body["opponentVehicle"] = r.opponent->vehicle;
        body["opponentName"] = r.opponent->name;
    }
    return body;
}
}  // namespace

std::string ReplayData::ToJson() const {
    json body = BodyOf(*this);
    const std::string text = body.dump();
    // The object keeps its keys sorted, so this member lands between "catalogue" and "clock",
    // behind a comma, as FindSeal expects; cutting it out gives back the very bytes hashed above.
    body["checksum"] = Hex(Fnv1a(text));
    return body.dump();
}

std::string ReplayData::MismatchWithThisBuild() const {
    if (build != ThisBuildVersion())
        return "recorded by build " + build + ", this is " + ThisBuildVersion() +
               ": the battle would not replay";
    if (catalogue != CatalogueChecksum()) return "recorded with other blocks: the battle would not replay";
    return {};
}

std::string ThisBuildVersion() {
    return BB_VERSION;
}

std::string CatalogueChecksum() {
    uint64_t h = Fnv1a("");
    for (const std::string& name : BlockCatalog::Names()) {
        // The hash so far seeds the next step, so the order of the names counts as well as the
        // text. A block whose text does not load adds its name alone.
        h = Fnv1a(name, h);
        h = Fnv1a(engine::Resources::LoadText("Blocks/" + name).value_or(""), h);
    }
    return Hex(h);
}

}  // namespace game
