// The block definition reader: any text is read or refused; a definition it reads has unit
// rotations and the values the game derives from it can be worked out.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "fuzz_check.h"
#include "game/core/block_definition_reader.h"

using namespace game;

namespace {
constexpr float kUnitTolerance = 1e-3f;

// The file's own "name", so the reader's check that it matches the asset name does not
// refuse nearly every mutation.
std::string AssetName(std::string_view text) {
    size_t at = text.find("\"name\"");
    if (at == std::string_view::npos) return "Block";
    at = text.find('"', text.find(':', at));
    if (at == std::string_view::npos) return "Block";
    size_t end = text.find('"', at + 1);
    if (end == std::string_view::npos) return "Block";
    return std::string(text.substr(at + 1, end - at - 1));
}

bool Unit(const engine::Quaternion& q) {
    float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return std::isfinite(len) && std::fabs(len - 1.0f) < kUnitTolerance;
}

void CheckNode(const NodeDef& node) {
    FuzzCheck(Unit(node.rotation), "a node rotation is a unit quaternion");
    for (const MeshPartDef& part : node.mesh)
        FuzzCheck(Unit(part.rotation), "a mesh part rotation is a unit quaternion");
    for (const NodeDef& child : node.children) CheckNode(child);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetEcho(false), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto read = BlockDefinitionReader::Read(AssetName(text), text);
    if (!read) return 0;
    const BlockDefinition& def = *read;
    CheckNode(def.root);
    for (const std::string& point : def.pointConnection)
        FuzzCheck(def.FindNode(point) != nullptr, "every connection point names a node");
    FuzzCheck(def.ConnectionPoses().size() == def.pointConnection.size(),
              "every connection point has a pose");
    (void)def.StartStrength();
    for (const ParametersBlock& p : def.parametersBlocks) (void)def.Parameter(p.parameterName);
    return 0;
}
