/*
 * Looks up nodes in a block's object tree by path and totals its parameter list. The three path
 * lookups share Walk, which descends one child name at a time and, for poses, multiplies the
 * placements it passes.
 */
#include "game/core/block_definition.h"

#include <cmath>

#include "game/core/checked_math.h"

namespace {
// Walks "a/b/c" from node, collecting the poses on the way when asked.
const NodeDef* Walk(const NodeDef& from, const std::string& path, Pose* pose) {
    if (path == ".") return &from;
    const NodeDef* cur = &from;
    size_t start = 0;
    // The <= lets a trailing slash yield one more, empty part: "a/" finds "a", then looks for a
    // child named "".
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const NodeDef* next = nullptr;
        for (const NodeDef& child : cur->children)
            if (child.name == part) {
                next = &child;
                break;
            }
        if (!next) return nullptr;
        // Parent on the left: the rotation gathered so far turns the child's offset.
        if (pose) *pose = *pose * Pose{next->position, next->rotation};
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return cur;
}
}  // namespace

const NodeDef* BlockDefinition::FindNode(const std::string& path) const {
    if (path.empty()) return nullptr;
    return Walk(root, path, nullptr);
}

std::optional<Pose> BlockDefinition::NodePose(const std::string& path) const {
    if (path.empty()) return std::nullopt;
    // Starts as identity, which is also the answer for ".".
    Pose pose;
    if (!Walk(root, path, &pose)) return std::nullopt;
    return pose;
}

std::vector<Pose> BlockDefinition::ConnectionPoses() const {
    std::vector<Pose> out;
    for (const std::string& path : pointConnection)
        if (auto pose = NodePose(path)) out.push_back(*pose);
    return out;
}

float BlockDefinition::Parameter(NameParameter name) const {
    float sum = 0.0f;
    for (const ParametersBlock& p : parametersBlocks)
        if (p.parameterName == name) sum += p.valueParameter;
    return sum;
}

int32_t BlockDefinition::StartStrength() const {
    if (parametersBlocks.empty()) return 0;
    // 250.9 gives 250; an entry below 1 would give 0.
    return TruncateToInt32(parametersBlocks.front().valueParameter);
}
