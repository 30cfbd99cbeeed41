/*
 * Turns block definitions into registered icon sprites, drawing only those whose cached picture no
 * longer matches. For each catalogue name the block text is read and parsed, then hashed together
 * with its material files. A matching digest and a readable picture of the right size skip the
 * renderer; otherwise the visible meshes are flattened into posed parts, drawn, cached and
 * registered. The cache is optional: failing to write it costs a redraw on a later run, not the
 * icon.
 */
#include "game/garage/block_icons.h"

#include <set>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/platform/hash.h"
#include "engine/platform/platform.h"
#include "engine/render/png.h"
#include "engine/ui/sprites.h"
#include "game/core/atomic_file.h"
#include "game/core/block_catalog.h"
#include "game/core/block_definition_reader.h"
#include "game/vehicle/block_template_builder.h"

using namespace engine;

namespace game {

namespace {
// Changing how icons look or their size must redraw every cached one.
constexpr const char* kIconFormat = "block icon v2";
// Size limit passed when a digest is read back; a SHA-256 in hex takes 64 characters.
constexpr size_t kMaxDigestFile = 256;

void CollectParts(const NodeDef& node, const Pose& parent, std::vector<IconPart>& out) {
    if (!node.active) return;  // an inactive node hides its whole subtree
    const Pose pose = parent * Pose{node.position, node.rotation};
    // A hidden mesh adds no part, but its children are still visited, unlike those of an inactive
    // node.
    if (!node.mesh.empty() && node.meshVisible) {
        BlockTemplate::NodeMesh built = BlockTemplate::BuildNodeMesh(node);
        // The matrix carries the accumulated position and rotation with a scale of 1.
        out.push_back({built.mesh, math::TRS(pose.position, pose.rotation, Vector3(1)), built.materials});
    }
    for (const NodeDef& child : node.children) CollectParts(child, pose, out);
}

// The set drops duplicates and sorts the names, so the digest does not depend on node order.
// Inactive and hidden nodes count here too, so a change to their materials also redraws the icon.
void MaterialNames(const NodeDef& node, std::set<std::string>& out) {
    for (const MeshPartDef& part : node.mesh) out.insert(part.material);
    for (const NodeDef& child : node.children) MaterialNames(child, out);
}

// Turrets and the radar sit on top of a vehicle: shown standing, their mounting face (the
// block's +X end) down. Other blocks are shown in their own frame.
bool ShownStanding(const BlockDefinition& d) {
    if (d.typeBlock.blockType == BlockType::Radar) return true;
    // A weapon without gun data, like a close-combat one, stays in its own frame.
    return d.typeBlock.blockType == BlockType::Weapon && d.gun && d.gun->kind != WeaponKind::CloseCombat;
}

bool Register(const std::string& assetName, Image image) {
    return ui::Sprites::Register(BlockIcons::SpriteName(assetName), image.width, image.height,
                                 std::move(image.rgba));
}
}  // namespace

std::string BlockIcons::SpriteName(std::string_view assetName) {
    return "BlockIcon/" + std::string(assetName);
}

std::filesystem::path BlockIcons::CacheFolder() {
    return Platform::persistentDataPath() / "icons";
}

std::vector<IconPart> BlockIcons::PartsOf(const BlockDefinition& definition) {
    std::vector<IconPart> parts;
    Pose stand;
    // Turning -X to +Y sends +X to -Y, which puts the mounting face at the bottom.
    if (ShownStanding(definition)) stand.rotation = math::FromToRotation(Vector3(-1, 0, 0), Vector3(0, 1, 0));
    CollectParts(definition.root, stand, parts);
    return parts;
}

std::string BlockIcons::SourceDigest(std::string_view blockText, const BlockDefinition& definition) {
    std::string source = std::string(kIconFormat) + " " + std::to_string(kIconSize) + "\n";
    source += blockText;
    std::set<std::string> materials;
    MaterialNames(definition.root, materials);
    for (const std::string& name : materials) {
        auto text = Resources::LoadText("Materials/" + name);
        // An absent material is written into the source as well, so the digest changes once its
        // file appears.
        source += "\nmaterial " + name + (text ? "\n" + *text : " missing");
    }
    return Sha256Hex(source);
}

bool BlockIcons::BuildOne(IconRenderer& renderer, const std::string& assetName, Report& report) {
    // Each way out of BuildOne raises exactly one counter of the report: failed here, reused or
    // rendered below.
    auto fail = [&](const std::string& why) {
        Log::Warning("block icon " + assetName + ": " + why);
        ++report.failed;
        return false;
    };
    // The name becomes part of resource and cache paths, so it is checked before they are built.
    if (!BlockCatalog::IsPlainName(assetName)) return fail("not a block name");
    auto text = Resources::LoadText("Blocks/" + assetName);
    if (!text) return fail("no block file");
    auto definition = BlockDefinitionReader::Read(assetName, *text);
    if (!definition) return fail(definition.error());

    const std::string digest = SourceDigest(*text, definition.value());
    const std::filesystem::path folder = CacheFolder();
    const std::filesystem::path png = folder / (assetName + ".png");
    const std::filesystem::path digestFile = folder / (assetName + ".sha256");

    if (auto kept = AtomicFile::Read(digestFile, kMaxDigestFile); kept && *kept == digest) {
        // A matching digest alone is not enough: a missing, unreadable or wrongly sized picture
        // falls through to a new drawing.
        if (auto image = ReadPngFile(png); image && image->width == kIconSize && image->height == kIconSize) {
            if (!Register(assetName, std::move(*image))) return fail("sprite refused");
            ++report.reused;
            return true;
        }
    }

    auto image = renderer.Render(PartsOf(definition.value()), kIconSize);
    if (!image || image->width != kIconSize || image->height != kIconSize) return fail("nothing drawn");
    // Old digest out, the picture, then its digest: a run stopped or failing in between
    // never pairs a digest with another picture, so it redraws next time.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::filesystem::remove(digestFile, ec);
    std::string error;
    // A failed write is only logged; the image in memory is still registered. The digest is
    // written only after the picture has been.
    if (!WritePngFile(png, *image, &error)) {
        Log::Warning("block icon " + assetName + ": not cached: " + error);
    } else if (auto why = AtomicFile::Write(digestFile, digest)) {
        Log::Warning("block icon " + assetName + ": not cached: " + *why);
    }
    if (!Register(assetName, std::move(*image))) return fail("sprite refused");
    ++report.rendered;
    return true;
}

BlockIcons::Report BlockIcons::Build(IconRenderer* renderer) {
    Report report;
    // Without a renderer even cached pictures stay unregistered, and the report is all zeros.
    if (!renderer) return report;
    AtomicFile::RemoveStaleTemporaries(CacheFolder());  // digests a killed run left half-written
    for (const std::string& name : BlockCatalog::Names()) BuildOne(*renderer, name, report);
    Log::Info("block icons: " + std::to_string(report.rendered) + " drawn, " + std::to_string(report.reused) +
              " from the cache, " + std::to_string(report.failed) + " failed");
    return report;
}

}  // namespace game
