/*
 * Turns a recorded battle into one JSON object and back. Writing packs equal frame times into
 * runs, stores inputs only where they change and adds a checksum over the rest. Reading goes from
 * the cheap, general tests to the detailed ones: length, syntax, checksum, format, single fields,
 * then frame times and inputs, which are checked against the declared frame count. Whether the
 * recording suits the running build is a separate question that MismatchWithThisBuild answers.
 */
#include "game/modes/replay_file.h"

#include <bit>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/resources.h"
#include "game/core/block_catalog.h"

namespace game {
namespace {
using nlohmann::json;

// Passing an earlier result as h continues that hash, so hashing "a" and then "b" equals hashing
// "ab". The bytes are read as unsigned because a negative char would be sign-extended and change
// the upper bits. The multiplication is meant to wrap at 64 bits.
uint64_t Fnv1a(std::string_view text, uint64_t h = 0xcbf29ce484222325ull) {
    for (unsigned char c : text) h = (h ^ c) * 0x100000001b3ull;
    return h;
}

// Fills the string from its last digit backwards and keeps leading zeros, so 0x1f gives fourteen
// zeros and "1f". The fixed width lets two hashes be compared as text.
std::string Hex(uint64_t v) {
    static const char* digits = "0123456789abcdef";
    std::string s(16, '0');
    for (int i = 15; i >= 0; --i, v >>= 4) s[static_cast<size_t>(i)] = digits[v & 15];
    return s;
}

// Floats travel as their bits: a decimal form could round.
uint32_t Bits(float f) {
    return std::bit_cast<uint32_t>(f);
}

// The values are told apart by position alone. Reader::Frame reads the same 15 entries, and 6 per
// touch, by index, so the two have to change together.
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

// Reading: every value is checked for its type and range; the first problem names itself.
struct Reader {
    // Stays empty until a check fails and then keeps that first message. Callers can therefore run
    // several reads in a row and test it once at the end.
    std::string error;

    bool Fail(std::string why) {
        if (error.empty()) error = std::move(why);
        return false;
    }
    // Negative numbers, fractions and other types are refused. The range is tested in 64 bits
    // before narrowing, so 4294967296 fails instead of wrapping to 0.
    bool U32(const json& j, uint32_t& out, uint32_t max = UINT32_MAX) {
        if (!j.is_number_unsigned() || j.get<uint64_t>() > max) return Fail("a number is out of range");
        out = static_cast<uint32_t>(j.get<uint64_t>());
        return true;
    }
    // Takes the bit pattern that Bits wrote: 1065353216 is 1.0. Patterns for NaN and infinity are
    // refused, and with positive set so are zero and negative values.
    bool Float(const json& j, float& out, bool positive = false) {
        uint32_t b = 0;
        if (!U32(j, b)) return false;
        out = std::bit_cast<float>(b);
        if (!std::isfinite(out) || (positive && !(out > 0)))
            return Fail("a time or position is not a number");
        return true;
    }
    // Both bounds are allowed values. On failure out keeps what it held before.
    bool Int(const json& obj, const char* key, int& out, int min, int max) {
        auto it = obj.find(key);
        if (it == obj.end() || !it->is_number_integer())
            return Fail(std::string("\"") + key + "\" is missing");
        const int64_t v = it->get<int64_t>();
        if (v < min || v > max) return Fail(std::string("\"") + key + "\" is out of range");
        out = static_cast<int>(v);
        return true;
    }
    bool Text(const json& obj, const char* key, std::string& out) {
        auto it = obj.find(key);
        if (it == obj.end() || !it->is_string()) return Fail(std::string("\"") + key + "\" is missing");
        out = it->get<std::string>();
        return true;
    }
    bool Frame(const json& j, engine::InputFrame& f) {
        if (!j.is_array() || j.size() != 15) return Fail("an input frame is malformed");
        uint32_t m[6]{}, flags[2]{};
        // The three key masks may use all 32 bits. The three mouse masks may not exceed 7, so the
        // casts to uint8_t below lose nothing.
        for (size_t i = 0; i < 6; ++i)
            if (!U32(j[i], m[i], i < 3 ? UINT32_MAX : 7)) return false;
        if (!Float(j[6], f.mouse.x) || !Float(j[7], f.mouse.y) || !Float(j[8], f.scroll.x) ||
            !Float(j[9], f.scroll.y) || !U32(j[10], flags[0], 1) || !Float(j[11], f.vertical) ||
            !U32(j[12], flags[1], 1) || !Float(j[13], f.horizontal))
            return false;
        f.keysHeld = m[0], f.keysDown = m[1], f.keysUp = m[2];
        f.mouseHeld = static_cast<uint8_t>(m[3]), f.mouseDown = static_cast<uint8_t>(m[4]);
        f.mouseUp = static_cast<uint8_t>(m[5]);
        f.hasVertical = flags[0] != 0, f.hasHorizontal = flags[1] != 0;
        const json& touches = j[14];
        if (!touches.is_array() || touches.size() > ReplayData::kMaxTouches) return Fail("too many touches");
        for (const json& t : touches) {
            engine::Touch touch;
            uint32_t id = 0, phase = 0;
            // The nested reads record their own reason first, so the general message below remains
            // only for a touch of the wrong shape.
            if (!t.is_array() || t.size() != 6 || !U32(t[0], id, 1000) || !Float(t[1], touch.position.x) ||
                !Float(t[2], touch.position.y) || !Float(t[3], touch.deltaPosition.x) ||
                !Float(t[4], touch.deltaPosition.y) ||
                !U32(t[5], phase, static_cast<uint32_t>(engine::TouchPhase::Canceled)))
                return Fail("a touch is malformed");
            touch.fingerId = static_cast<int>(id);
            touch.phase = static_cast<engine::TouchPhase>(phase);
            f.touches.push_back(touch);
        }
        return true;
    }
};

json BodyOf(const ReplayData& r) {
    json times = json::array();  // runs of equal frame times: [bits, count]
    for (size_t i = 0; i < r.frameTimes.size();) {
        // Compares bits, not float values, so a run stands for exactly identical times. Three
        // frames of 0.02 followed by one of 0.03 give two runs, with counts 3 and 1.
        size_t n = 1;
        while (i + n < r.frameTimes.size() && Bits(r.frameTimes[i + n]) == Bits(r.frameTimes[i])) ++n;
        times.push_back({Bits(r.frameTimes[i]), n});
        i += n;
    }
    json inputs = json::array();  // [frame, input] whenever the input differs from the frame before
    for (const ReplayData::InputChange& change : r.inputs)
        inputs.push_back({change.frame, FrameJson(change.input)});
    return {{"format", ReplayData::kFormat},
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
}
}  // namespace

// The checksum covers the text as it is before the checksum itself is added, so a reader has to
// remove that key before hashing. The strings must be valid UTF-8, as dump throws on anything
// else.
std::string ReplayData::ToJson() const {
    json body = BodyOf(*this);
    const std::string text = body.dump();
    body["checksum"] = Hex(Fnv1a(text));
    return body.dump();
}

ReadResult<ReplayData> ReplayData::FromJson(std::string_view text) {
    using R = ReadResult<ReplayData>;
    if (text.size() > kMaxBytes) return R::Fail("the file is too long");
    // The final false turns parse exceptions off; bad input comes back as a discarded value,
    // tested next.
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return R::Fail("not a replay (unreadable JSON)");
    auto sum = j.find("checksum");
    if (sum == j.end() || !sum->is_string()) return R::Fail("no checksum");
    const std::string expected = sum->get<std::string>();
    j.erase("checksum");
    // This works because the library keeps object keys sorted and dump writes one compact form, so
    // the same content gives the same text again. Spacing and key order in the file therefore make
    // no difference.
    if (Hex(Fnv1a(j.dump())) != expected) return R::Fail("the checksum does not match (the file is damaged)");

    Reader rd;
    ReplayData r;
    int format = 0, frames = 0;
    rd.Int(j, "format", format, 0, 1 << 20);
    // Tested before the other fields, so a file of another format is reported by its number and
    // not by some field it happens to lack. A missing format is left to the error check further
    // down.
    if (rd.error.empty() && format != kFormat) return R::Fail("replay format " + std::to_string(format));
    rd.Text(j, "build", r.build);
    rd.Text(j, "catalogue", r.catalogue);
    rd.Text(j, "recordedAt", r.recordedAt);
    rd.Int(j, "mode", r.mode, 0, 4);
    rd.Text(j, "scene", r.scene);
    rd.Int(j, "levelAI", r.levelAI, 0, 1 << 30);
    rd.Text(j, "vehicle", r.vehicleString);
    rd.Text(j, "vehicleFile", r.vehicleFile);
    rd.Text(j, "outcome", r.outcome);
    rd.Int(j, "destroyed", r.destroyed, 0, INT32_MAX);
    rd.Int(j, "damage", r.damage, 0, INT32_MAX);
    rd.Int(j, "frames", frames, 0, static_cast<int>(kMaxFrames));
    if (!rd.error.empty()) return R::Fail(rd.error);
    auto autoplay = j.find("autoplay");
    if (autoplay == j.end() || !autoplay->is_boolean()) return R::Fail("\"autoplay\" is missing");
    r.autoplay = autoplay->get<bool>();
    auto touch = j.find("touch");
    if (touch == j.end() || !touch->is_boolean()) return R::Fail("\"touch\" is missing");
    r.touch = touch->get<bool>();
    // Indexing a key that is absent adds a null, which then fails the array test, so no separate
    // lookup is needed. The same holds for the clock, screen, frameTimes and inputs below.
    const json& random = j["random"];
    if (!random.is_array() || random.size() != 4) return R::Fail("\"random\" is malformed");
    for (size_t i = 0; i < 4; ++i) rd.U32(random[i], r.random[i]);
    const json& clock = j["clock"];
    if (!clock.is_array() || clock.size() != 3) return R::Fail("\"clock\" is malformed");
    rd.Float(clock[0], r.time), rd.Float(clock[1], r.fixedTime), rd.Float(clock[2], r.accumulator);
    const json& screen = j["screen"];
    uint32_t w = 0, h = 0;
    if (!screen.is_array() || screen.size() != 2 || !rd.U32(screen[0], w, 16384) ||
        !rd.U32(screen[1], h, 16384))
        return R::Fail("\"screen\" is malformed");
    r.screenWidth = static_cast<int>(w), r.screenHeight = static_cast<int>(h);
    if (!rd.error.empty()) return R::Fail(rd.error);

    const json& times = j["frameTimes"];
    if (!times.is_array()) return R::Fail("\"frameTimes\" is missing");
    for (const json& run : times) {
        float dt = 0;
        uint32_t n = 0;
        // The total is checked before the run is expanded, so a huge count cannot grow the list
        // past the declared length: with 100 frames declared and 90 filled, a run of 20 is
        // refused. Empty runs are refused too; the writer makes none.
        if (!run.is_array() || run.size() != 2 || !rd.Float(run[0], dt, true) ||
            !rd.U32(run[1], n, static_cast<uint32_t>(kMaxFrames)) || n == 0 ||
            r.frameTimes.size() + n > static_cast<size_t>(frames))
            return R::Fail(rd.error.empty() ? "the frame times do not add up" : rd.error);
        r.frameTimes.insert(r.frameTimes.end(), n, dt);
    }
    if (r.frameTimes.size() != static_cast<size_t>(frames)) return R::Fail("the frame times do not add up");

    const json& inputs = j["inputs"];
    if (!inputs.is_array()) return R::Fail("\"inputs\" is missing");
    for (const json& change : inputs) {
        uint32_t at = 0;
        engine::InputFrame f;
        // The first change must be at frame 0, and later ones must rise strictly and stay below
        // the frame count. With 10 frames, 0, 5, 9 passes, while 0, 5, 5 and 0, 10 fail. Each
        // frame thus has one input in force, that of the latest change at or before it.
        if (!change.is_array() || change.size() != 2 || !rd.U32(change[0], at) ||
            (r.inputs.empty() && at != 0) || (!r.inputs.empty() && at <= r.inputs.back().frame) ||
            at >= r.frameTimes.size() || !rd.Frame(change[1], f))
            return R::Fail(rd.error.empty() ? "the inputs are out of order" : rd.error);
        r.inputs.push_back({at, std::move(f)});
    }
    // Only a recording without frames may come without inputs.
    if (r.inputs.empty() && !r.frameTimes.empty()) return R::Fail("the inputs are missing");
    return R::Ok(std::move(r));
}

// An empty result means that build and blocks both match. FromJson does not make this check, so a
// file can load well and still be unfit to replay here.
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
    // Hashing the empty text just yields the starting value. Each block's name and text are then
    // chained onto it, so a renamed, edited, added or reordered block changes the result.
    uint64_t h = Fnv1a("");
    for (const std::string& name : BlockCatalog::Names()) {
        h = Fnv1a(name, h);
        // A block whose text cannot be loaded counts as empty, but its name is still part of the
        // hash.
        h = Fnv1a(engine::Resources::LoadText("Blocks/" + name).value_or(""), h);
    }
    return Hex(h);
}

}  // namespace game
