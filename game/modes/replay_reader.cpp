/*
 * Turns the text of a replay file back into a ReplayData, or gives the reason it is refused.
 * FromJson cuts the checksum member out and compares the hash of the rest, then lets the JSON
 * parser drive ReplaySax, which appends frame times and input changes straight to the record and
 * gathers the other fields in a small object. Those fields are read next through Reader, and last
 * come the checks that need several of them: counts against frames, the scene, the vehicle and the
 * opponent. One Reader serves the whole pass and holds the first problem met, which the stages
 * look at before going on.
 */
#include <bit>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "game/core/save_arr_vehicle.h"
#include "game/core/vehicle_check.h"
#include "game/core/vehicle_string.h"
#include "game/modes/replay_checksum.h"
#include "game/modes/replay_file.h"

// The replay reader works on the text as it stands: the checksum is taken over the bytes
// around the checksum member, and the parser's events fill the record as they come, the two
// long lists (frame times, input changes) one element at a time. Nothing recurses on the
// file's nesting, which is bounded while reading, and memory stays near the file's size.
namespace game {
namespace {
using nlohmann::json;

constexpr size_t kMaxDepth = 8;         // the format nests six deep (a touch of an input change)
// For ten touches: the change's array, its frame number and the input array make 3, the fourteen
// plain values 14, the touches array 1, and ten touches of an array and six numbers 70; together
// 88.
constexpr size_t kMaxValueNodes = 128;  // one field, or one element of a list (ten touches: 88)
constexpr size_t kMaxShortText = 256;
// Matches the compact form ToJson writes. The leading comma belongs to it, so cutting the member
// leaves a well-formed object, and white space inside it means no match.
constexpr std::string_view kSealMember = ",\"checksum\":\"";
constexpr size_t kSealDigits = 16;

// Every value is checked for its type and range; the first problem names itself.
struct Reader {
    std::string error;

    // Keeps the first reason and drops later ones, so a caller may add a general message after a
    // precise one. The result is false in either case, to be returned directly.
    bool Fail(std::string why) {
        if (error.empty()) error = std::move(why);
        return false;
    }
    // Negative numbers and fractions are not unsigned to the parser and fail here. The value is
    // compared as 64 bits before it is narrowed, or 4294967296 would pass as 0.
    bool U32(const json& j, uint32_t& out, uint32_t max = UINT32_MAX) {
        if (!j.is_number_unsigned() || j.get<uint64_t>() > max) return Fail("a number is out of range");
        out = static_cast<uint32_t>(j.get<uint64_t>());
        return true;
    }
    // Takes the bit pattern Bits wrote: 1065353216 is 1.0, while 2139095040 is infinity and fails.
    // With positive set, zero and negative values fail as well.
    bool Float(const json& j, float& out, bool positive = false) {
        uint32_t b = 0;
        if (!U32(j, b)) return false;
        out = std::bit_cast<float>(b);
        if (!std::isfinite(out) || (positive && !(out > 0)))
            return Fail("a time or position is not a number");
        return true;
    }
    // Both limits are inclusive, and out keeps its value on failure. FromJson calls this many
    // times in a row and looks at the error once at the end, so a failed call must do no harm to
    // the next.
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
    // Reads the elements in the order FrameJson writes them. The frame is expected to be fresh,
    // since touches are appended to it.
    bool Frame(const json& j, engine::InputFrame& f) {
        if (!j.is_array() || j.size() != 15) return Fail("an input frame is malformed");
        uint32_t m[6]{}, flags[2]{};
        // The three key masks may use all 32 bits; the three mouse masks stop at 7, three bits,
        // which makes the narrowing to uint8_t below lossless.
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
            // The shape is tested before an element is indexed. The phase may not exceed Canceled,
            // as it is cast to the enum below.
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

// The checksum member at the top level of the text, outside every string: its bytes and value.
struct Seal {
    // A half-open range: begin is the comma before the member, end the byte after its closing
    // quote.
    size_t begin = 0, end = 0;
    std::string value;
};

// Follows strings and depth, so the same characters inside a vehicle or name text, or in a nested
// value, are not taken for the seal. The first match at depth 1 decides.
std::optional<Seal> FindSeal(std::string_view text) {
    size_t depth = 0;
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        } else if (c == ',' && depth == 1 && text.substr(i, kSealMember.size()) == kSealMember) {
            const size_t digits = i + kSealMember.size();
            // The closing quote has to stand right after the 16 digits, and the length test keeps
            // that index inside the text. With the comma at 100 the digits start at 113, the quote
            // is at 129 and end is 130.
            if (digits + kSealDigits >= text.size() || text[digits + kSealDigits] != '"') return std::nullopt;
            return Seal{i, digits + kSealDigits + 1, std::string(text.substr(digits, kSealDigits))};
        }
    }
    return std::nullopt;
}

// The four characters JSON allows between tokens; isspace would take more, such as a form feed.
bool IsJsonSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// The fields a replay holds, and the longest text each may be.
size_t TextLimitOf(const std::string& key) {
    if (key == "vehicle") return VehicleString::kMaxTextBytes;
    if (key == "vehicleFile") return SaveArrVehicle::kMaxTextBytes;
    if (key == "opponentVehicle") return VehicleString::kMaxTextBytes;
    return kMaxShortText;
}

// The fields a file may carry. One that BodyOf starts to write has to be added here, or the reader
// refuses the replays this program makes.
bool IsField(std::string_view key) {
    static const std::set<std::string_view> fields = {"autoplay",
                                                      "build",
                                                      "catalogue",
                                                      "checksum",
                                                      "clock",
                                                      "damage",
                                                      "destroyed",
                                                      "format",
                                                      "frames",
                                                      "frameTimes",
                                                      "inputs",
                                                      "levelAI",
                                                      "mode",
                                                      "outcome",
                                                      "random",
                                                      "recordedAt",
                                                      "scene",
                                                      "screen",
                                                      "touch",
                                                      "vehicle",
                                                      "vehicleFile",
                                                      "opponentFrame",
                                                      "opponentStrength",
                                                      "opponentVehicle",
                                                      "opponentName"};
    return fields.contains(key);
}

// These two are taken apart element by element instead of being built whole, so their length does
// not count against kMaxValueNodes.
bool IsList(std::string_view key) {
    return key == "frameTimes" || key == "inputs";
}

// One small value (a field, or one element of a list) built from the parser's events.
class ValueBuilder {
public:
    // True between the opening of the outermost array and its closing. Add and Close need it to be
    // true.
    bool building() const { return !open_.empty(); }
    bool OpenArray() {
        // Counts arrays and plain values alike: the 128th node is taken, the 129th refused.
        if (++nodes_ > kMaxValueNodes) return false;
        if (open_.empty()) {
            root_ = json::array();
            open_.push_back(&root_);
        } else {
            json* parent = open_.back();
            parent->push_back(json::array());
            // The pointer into the parent stays good because the parent grows no further until
            // this child closes; values go to the innermost open array alone.
            open_.push_back(&parent->back());
        }
        return true;
    }
    bool Add(json value) {
        if (++nodes_ > kMaxValueNodes) return false;
        open_.back()->push_back(std::move(value));
        return true;
    }
    // True when the outermost array closed: the value is whole.
    bool Close() {
        open_.pop_back();
        return open_.empty();
    }
    // Starts the count afresh for the next value. The moved-from root is replaced when the next
    // array opens.
    json Take() {
        nodes_ = 0;
        return std::move(root_);
    }

private:
    json root_;
    std::vector<json*> open_;
    size_t nodes_ = 0;
};

// Receives the parser's events in text order; a handler that returns false stops the parse. depth_
// is 1 inside the outer object and 2 inside a field's array, and key_ names the field until the
// next key arrives.
class ReplaySax final : public nlohmann::json_sax<json> {
public:
    ReplaySax(Reader& reader, ReplayData& replay) : rd_(reader), r_(replay) {}

    json head = json::object();  // every field but the two lists
    bool sawFrameTimes = false, sawInputs = false;

    // Plain values of any type are let through here; the typed reads, later or per list element,
    // refuse the wrong ones.
    bool null() override { return Scalar(json(nullptr)); }
    bool boolean(bool v) override { return Scalar(json(v)); }
    bool number_integer(number_integer_t v) override { return Scalar(json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return Scalar(json(v)); }
    bool number_float(number_float_t v, const string_t&) override { return Scalar(json(v)); }
    bool string(string_t& v) override {
        // At depth 1 the string is a field's own value and gets that field's limit; inside an
        // array the short limit holds whatever the key.
        if (v.size() > (depth_ == 1 ? TextLimitOf(key_) : kMaxShortText))
            return rd_.Fail("\"" + key_ + "\" is too long");
        return Scalar(json(std::move(v)));
    }
    bool binary(binary_t&) override { return rd_.Fail("not a replay (binary data)"); }
    bool start_object(std::size_t) override {
        // The outer object is the only one, so key() sees nothing but top-level names.
        if (depth_ != 0 || ended_) return rd_.Fail("a replay holds no nested object");
        depth_ = 1;
        return true;
    }
    bool key(string_t& k) override {
        if (!IsField(k)) return rd_.Fail("an unknown field \"" + k.substr(0, kMaxShortText) + "\"");
        // Without this a second field would replace the first in head, and a second list would be
        // appended to the first.
        if (!seen_.insert(k).second) return rd_.Fail("\"" + k + "\" is there twice");
        key_ = std::move(k);
        return true;
    }
    bool end_object() override {
        depth_ = 0;
        ended_ = true;
        return true;
    }
    bool start_array(std::size_t) override {
        if (depth_ == 0) return rd_.Fail("not a replay (no object)");
        if (depth_ + 1 > kMaxDepth) return rd_.Fail("nested deeper than " + std::to_string(kMaxDepth));
        ++depth_;
        // The array of a list is noted but not built; its elements, one level deeper, are. In
        // "frameTimes":[[t,2]] the outer bracket sets listing_, and [t,2] goes through the builder
        // to FrameTime.
        if (depth_ == 2 && !builder_.building() && IsList(key_)) {
            (key_ == "frameTimes" ? sawFrameTimes : sawInputs) = true;
            listing_ = true;
            return true;
        }
        return builder_.OpenArray() || rd_.Fail("\"" + key_ + "\" is too large");
    }
    bool end_array() override {
        --depth_;
        // With no element under construction at depth 1, this bracket closes the list itself.
        if (listing_ && depth_ == 1 && !builder_.building()) {
            listing_ = false;
            return true;
        }
        // The close of an inner array leaves the value unfinished and simply goes on; the close of
        // the outermost hands it to Whole.
        return !builder_.Close() || Whole(builder_.Take());
    }
    bool parse_error(std::size_t at, const std::string&, const nlohmann::detail::exception&) override {
        return rd_.Fail("not a replay (unreadable JSON at byte " + std::to_string(at) + ")");
    }

private:
    bool Scalar(json value) {
        if (depth_ == 0) return rd_.Fail("not a replay (no object)");
        if (builder_.building())
            return builder_.Add(std::move(value)) || rd_.Fail("\"" + key_ + "\" is too large");
        // Outside an array this is a field. Directly in a list it is a bare element, which
        // FrameTime and InputChange refuse because it is no array.
        return Whole(std::move(value));
    }
    // A field, or an element of a list, is complete.
    bool Whole(json value) {
        if (!listing_) {
            head[key_] = std::move(value);
            return true;
        }
        return key_ == "frameTimes" ? FrameTime(value) : InputChange(value);
    }
    // Expands a run [bits, count] into count equal times. The count and the new total are tested
    // before the insert, so a few bytes cannot ask for more than kMaxFrames entries: with 200000
    // held, a run of 20000 is refused, as the limit is 216000.
    bool FrameTime(const json& run) {
        float dt = 0;
        uint32_t n = 0;
        if (!run.is_array() || run.size() != 2 || !rd_.Float(run[0], dt, true) ||
            !rd_.U32(run[1], n, static_cast<uint32_t>(ReplayData::kMaxFrames)) || n == 0 ||
            r_.frameTimes.size() + n > ReplayData::kMaxFrames)
            return rd_.Fail("the frame times do not add up");
        r_.frameTimes.insert(r_.frameTimes.end(), n, dt);
        return true;
    }
    // The first change must be at frame 0 and the others at strictly rising frames, so there is an
    // input from the start and no frame has two. The back of the list is therefore the latest,
    // which FromJson relies on.
    bool InputChange(const json& change) {
        uint32_t at = 0;
        engine::InputFrame f;
        if (!change.is_array() || change.size() != 2 ||
            !rd_.U32(change[0], at, static_cast<uint32_t>(ReplayData::kMaxFrames) - 1) ||
            (r_.inputs.empty() && at != 0) || (!r_.inputs.empty() && at <= r_.inputs.back().frame) ||
            !rd_.Frame(change[1], f))
            return rd_.Fail(rd_.error.empty() ? "the inputs are out of order" : rd_.error);
        r_.inputs.push_back({at, std::move(f)});
        return true;
    }

    // Held by reference: the reader and the record have to outlive the parse.
    Reader& rd_;
    ReplayData& r_;
    ValueBuilder builder_;
    std::set<std::string, std::less<>> seen_;
    std::string key_;
    size_t depth_ = 0;
    bool listing_ = false;
    bool ended_ = false;
};

// The recorded vehicle: the file form read by the vehicle file reader, the string form by the
// vehicle string reader, the two the same vehicle, and one the garage would let into battle.
std::string VehicleProblemOf(const ReplayData& r) {
    // A record with neither form of the vehicle is accepted; a string alone is not, nor is a file
    // whose string does not read.
    if (r.vehicleFile.empty()) return r.vehicleString.empty() ? "" : "the vehicle has a string but no file";
    auto file = SaveArrVehicle::FromJson(r.vehicleFile);
    if (!file) return "the vehicle does not read: " + file.error();
    auto fromString = VehicleString::Read(r.vehicleString);
    if (!fromString) return "the vehicle string does not read: " + fromString.error();
    // The string form rounds, so the two are compared as strings: the exact file is written out in
    // that form too before the comparison.
    if (VehicleString::Write(*file) != VehicleString::Write(*fromString, true))
        return "the vehicle's file and string differ";
    const VehicleReport report = VehicleCheck::Check(*file, false);
    if (!report.ok()) return "the vehicle would not be let into battle: " + report.problems.front().text;
    return "";
}

// A battle against an uploaded vehicle: the service's answer and the frame it came in, all four
// fields or none, the vehicle one the vehicle string reader takes.
std::string ReadOpponent(Reader& rd, const json& j, ReplayData& r) {
    // One field present makes all four required, so a partial opponent is refused rather than
    // filled with defaults.
    const bool any = j.contains("opponentFrame") || j.contains("opponentStrength") ||
                     j.contains("opponentVehicle") || j.contains("opponentName");
    if (!any) return "";
    ReplayData::Opponent o;
    int frame = 0;
    rd.Int(j, "opponentFrame", frame, 0, static_cast<int>(ReplayData::kMaxFrames));
    rd.Int(j, "opponentStrength", o.strength, INT32_MIN, INT32_MAX);
    rd.Text(j, "opponentVehicle", o.vehicle);
    rd.Text(j, "opponentName", o.name);
    // Covers the four reads above at once. It needs the error to be empty on entry, which FromJson
    // sees to before calling.
    if (!rd.error.empty()) return rd.error;
    // The vehicle is read just to test it; the record keeps the text as it came.
    if (auto read = VehicleString::Read(o.vehicle); !read)
        return "the opponent's vehicle does not read: " + read.error();
    o.frame = static_cast<uint32_t>(frame);
    r.opponent = std::move(o);
    return "";
}
}  // namespace

bool ReplayData::IsRecordedScene(std::string_view scene) {
    return scene == "derby" || scene == "mirror" || scene == "map" || scene == "pvp";
}

ReadResult<ReplayData> ReplayData::FromJson(std::string_view text) {
    using R = ReadResult<ReplayData>;
    // Comes first, so an overlong text costs neither a hash nor a parse.
    if (text.size() > kMaxBytes) return R::Fail("the file is too long");
    // White space around the object is no part of what the checksum seals.
    while (!text.empty() && IsJsonSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsJsonSpace(text.back())) text.remove_suffix(1);
    const std::optional<Seal> seal = FindSeal(text);
    if (!seal) return R::Fail("no checksum");
    // Hashing the part before the seal and passing the result as seed for the part after it gives
    // the hash of the two joined, which is the text ToJson hashed.
    const uint64_t sum =
        replay_checksum::Fnv1a(text.substr(seal->end), replay_checksum::Fnv1a(text.substr(0, seal->begin)));
    if (replay_checksum::Hex(sum) != seal->value)
        return R::Fail("the checksum does not match (the file is damaged)");

    Reader rd;
    ReplayData r;
    ReplaySax sax(rd, r);
    // The parser gets the text with its checksum member still in it, which is why IsField knows
    // that name.
    const bool parsed = json::sax_parse(text.begin(), text.end(), &sax);
    if (!parsed || !rd.error.empty())
        return R::Fail(rd.error.empty() ? "not a replay (unreadable JSON)" : rd.error);
    const json& j = sax.head;
    if (!sax.sawFrameTimes) return R::Fail("\"frameTimes\" is missing");
    if (!sax.sawInputs) return R::Fail("\"inputs\" is missing");

    int format = 0, frames = 0;
    rd.Int(j, "format", format, 0, 1 << 20);
    // Comes before the other fields, so another format is named as such. A missing format leaves
    // an error and is reported as missing, not as format 0.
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
    // The reads above ran on after a failure; the first one's reason is returned here.
    if (!rd.error.empty()) return R::Fail(rd.error);
    auto autoplay = j.find("autoplay");
    if (autoplay == j.end() || !autoplay->is_boolean()) return R::Fail("\"autoplay\" is missing");
    r.autoplay = autoplay->get<bool>();
    auto touch = j.find("touch");
    if (touch == j.end() || !touch->is_boolean()) return R::Fail("\"touch\" is missing");
    r.touch = touch->get<bool>();
    auto random = j.find("random");
    // The length is settled before the elements are indexed; a bad number among them is caught by
    // the error test further down.
    if (random == j.end() || !random->is_array() || random->size() != 4)
        return R::Fail("\"random\" is malformed");
    for (size_t i = 0; i < 4; ++i) rd.U32((*random)[i], r.random[i]);
    auto clock = j.find("clock");
    if (clock == j.end() || !clock->is_array() || clock->size() != 3)
        return R::Fail("\"clock\" is malformed");
    rd.Float((*clock)[0], r.time), rd.Float((*clock)[1], r.fixedTime), rd.Float((*clock)[2], r.accumulator);
    auto screen = j.find("screen");
    uint32_t w = 0, h = 0;
    // A side may be 0 to 16384, which fits the int it is stored in.
    if (screen == j.end() || !screen->is_array() || screen->size() != 2 || !rd.U32((*screen)[0], w, 16384) ||
        !rd.U32((*screen)[1], h, 16384))
        return R::Fail("\"screen\" is malformed");
    r.screenWidth = static_cast<int>(w), r.screenHeight = static_cast<int>(h);
    if (!rd.error.empty()) return R::Fail(rd.error);

    // The counts hold within the recorded frames.
    if (r.frameTimes.size() != static_cast<size_t>(frames)) return R::Fail("the frame times do not add up");
    // Changes are in rising order, so testing the last covers them all: with 3 frames it may be at
    // frame 2 at the latest.
    if (!r.inputs.empty() && r.inputs.back().frame >= r.frameTimes.size())
        return R::Fail("the inputs are out of order");
    // Frames without a single input change are refused, since playback would have no input to
    // start from; no frames and no inputs may go together.
    if (r.inputs.empty() && !r.frameTimes.empty()) return R::Fail("the inputs are missing");
    if (!IsRecordedScene(r.scene))
        return R::Fail("scene \"" + r.scene + "\" is no battle this build records");
    // The vehicle and opponent checks read whole vehicles, so they wait until the plain fields
    // have passed.
    if (std::string problem = VehicleProblemOf(r); !problem.empty()) return R::Fail(problem);
    if (std::string problem = ReadOpponent(rd, j, r); !problem.empty()) return R::Fail(problem);
    return R::Ok(std::move(r));
}

}  // namespace game
