/*
 * Turns the JSON text of one catalogue file into a BlockDefinition, or into the reason it was
 * refused. Read checks the size and nesting of the raw text, parses it and hands the document to a
 * Reader, whose Block fills the definition step by step. The node tree is built before the fields
 * that name nodes by path, because those are looked up in it. The first broken rule ends the work
 * as a JsonFieldRefusal, which Read turns into a failed result, so the caller gets a complete
 * definition or none.
 */
#include "game/core/block_definition_reader.h"

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "game/core/block_limits.h"
#include "game/core/json_depth.h"
#include "game/core/json_field_reader.h"

namespace game {

namespace {
using json = nlohmann::json;

// The methods follow the shape of the file: Block reads the root through Node, which calls Part,
// Collider and itself for the children. `at` carries the place of the value being read, for use in
// messages. The code relies on Fail not returning: lines after a check use the value as if it had
// passed.
class Reader : public JsonFieldReader {
public:
    using JsonFieldReader::JsonFieldReader;

    // Block applies this limit twice, to each single entry and to the sum of all entries of the
    // same kind. The damage and fire rate limits also bound the matching values of the gun
    // section.
    static int32_t ParameterLimit(NameParameter name) {
        if (name == NameParameter::damage) return BlockLimits::kMaxDamage;
        if (name == NameParameter::fire_rate) return BlockLimits::kMaxFireRate;
        return BlockLimits::kMaxParameter;
    }

    // Each shape demands its own measures: the box-like ones a size, the round ones a radius, and
    // all round ones but the sphere a height. A known key that the shape does not use, such as a
    // radius on a box, is accepted but not read, so the field keeps its default.
    MeshPartDef Part(const json& v, const std::string& at) const {
        Object(v, at);
        OnlyKeys(
            v, at,
            {"primitive", "size", "bevel", "radius", "height", "axis", "material", "position", "rotation"});
        MeshPartDef p;
        std::string prim = Text(Req(v, at, "primitive"), Join(at, "primitive"));
        using P = MeshPartDef::Primitive;
        if (prim == "box")
            p.primitive = P::Box;
        else if (prim == "bevelBox")
            p.primitive = P::BevelBox;
        else if (prim == "cylinder")
            p.primitive = P::Cylinder;
        else if (prim == "cone")
            p.primitive = P::Cone;
        else if (prim == "sphere")
            p.primitive = P::Sphere;
        else if (prim == "wedge")
            p.primitive = P::Wedge;
        else
            Fail(Join(at, "primitive"), "unknown primitive \"" + prim + "\"");
        bool boxy = p.primitive == P::Box || p.primitive == P::BevelBox || p.primitive == P::Wedge;
        if (boxy) {
            p.size = Vec3(Req(v, at, "size"), Join(at, "size"));
            if (p.size.x <= 0 || p.size.y <= 0 || p.size.z <= 0) Fail(Join(at, "size"), "must be above 0");
        } else {
            p.radius = Positive(Req(v, at, "radius"), Join(at, "radius"));
            if (p.primitive != P::Sphere) p.height = Positive(Req(v, at, "height"), Join(at, "height"));
        }
        // The bevel is tied to its shape both ways: refused on other primitives, and required for
        // a bevelBox, whose default of 0 would not pass the range check.
        if (auto* b = Opt(v, "bevel")) {
            if (p.primitive != P::BevelBox) Fail(Join(at, "bevel"), "only for bevelBox");
            p.bevel = Float(*b, Join(at, "bevel"));
            // The cut is taken from both sides, so twice the bevel must stay below the smallest
            // extent. A size of 1 by 0.4 by 2 allows 0.15 (0.3 is below 0.4) but not 0.2, where
            // the cuts would meet.
            float smallest = std::min({p.size.x, p.size.y, p.size.z});
            if (p.bevel <= 0 || p.bevel * 2 >= smallest)
                Fail(Join(at, "bevel"), "must be above 0 and below half the smallest size");
        } else if (p.primitive == P::BevelBox) {
            Fail(Join(at, "bevel"), "missing");
        }
        // Accepted for every primitive, though only cylinders and cones have a use for it.
        if (auto* a = Opt(v, "axis")) p.axis = Axis(*a, Join(at, "axis"));
        p.material = Text(Req(v, at, "material"), Join(at, "material"));
        if (p.material.empty()) Fail(Join(at, "material"), "must not be empty");
        if (auto* pos = Opt(v, "position")) p.position = Vec3(*pos, Join(at, "position"));
        if (auto* rot = Opt(v, "rotation")) p.rotation = Rotation(*rot, Join(at, "rotation"));
        return p;
    }

    // Works like Part: a box needs a size, a sphere a radius, a cylinder a radius and a height.
    // Centre and axis are optional and keep the defaults of ColliderDef when left out.
    ColliderDef Collider(const json& v, const std::string& at) const {
        Object(v, at);
        OnlyKeys(v, at, {"shape", "center", "size", "radius", "height", "axis"});
        ColliderDef c;
        std::string shape = Text(Req(v, at, "shape"), Join(at, "shape"));
        if (shape == "box") {
            c.shape = ColliderDef::Shape::Box;
            c.size = Vec3(Req(v, at, "size"), Join(at, "size"));
            if (c.size.x <= 0 || c.size.y <= 0 || c.size.z <= 0) Fail(Join(at, "size"), "must be above 0");
        } else if (shape == "sphere" || shape == "cylinder") {
            c.shape = shape == "sphere" ? ColliderDef::Shape::Sphere : ColliderDef::Shape::Cylinder;
            c.radius = Positive(Req(v, at, "radius"), Join(at, "radius"));
            if (c.shape == ColliderDef::Shape::Cylinder)
                c.height = Positive(Req(v, at, "height"), Join(at, "height"));
        } else {
            Fail(Join(at, "shape"), "must be box, sphere or cylinder");
        }
        if (auto* a = Opt(v, "axis")) c.axis = Axis(*a, Join(at, "axis"));
        if (auto* ctr = Opt(v, "center")) c.center = Vec3(*ctr, Join(at, "center"));
        return c;
    }

    // depth: 0 for the block's root, 1 for its children, ...
    NodeDef Node(const json& v, const std::string& at, size_t depth) const {
        // The root node is the block's file itself, so its object also holds the catalogue fields.
        // Block checks the keys and sets the name for it; the other nodes are checked here.
        const bool isRoot = depth == 0;
        // Tested before anything of the node is read, which bounds the recursion. The root has
        // depth 0, so kMaxNodeDepth levels of children fit below it.
        if (depth > BlockDefinitionReader::kMaxNodeDepth)
            Fail(at, "children nested deeper than " + std::to_string(BlockDefinitionReader::kMaxNodeDepth) +
                         " levels");
        Object(v, at);
        if (!isRoot)
            OnlyKeys(v, at,
                     {"name", "position", "rotation", "active", "mesh", "meshVisible", "colliders",
                      "rigidbody", "joint", "particles", "children"});
        NodeDef n;
        // A root keeps the default position, rotation and active state: Block's key list does not
        // contain these three, so a file that sets them at the top level is refused.
        if (!isRoot) {
            n.name = Text(Req(v, at, "name"), Join(at, "name"));
            // Paths join names with "/" and use "." for the root. A name holding a slash, or being
            // just a dot, could not be addressed by a path.
            if (n.name.empty() || n.name.find('/') != std::string::npos || n.name == ".")
                Fail(Join(at, "name"), "must be a plain name");
            if (auto* p = Opt(v, "position")) n.position = Vec3(*p, Join(at, "position"));
            if (auto* r = Opt(v, "rotation")) n.rotation = Rotation(*r, Join(at, "rotation"));
            if (auto* a = Opt(v, "active")) n.active = Bool(*a, Join(at, "active"));
        }
        if (auto* m = Opt(v, "mesh")) {
            const json& list = Array(*m, Join(at, "mesh"));
            for (size_t i = 0; i < list.size(); ++i)
                n.mesh.push_back(Part(list[i], Join(at, "mesh") + "[" + std::to_string(i) + "]"));
        }
        if (auto* mv = Opt(v, "meshVisible")) n.meshVisible = Bool(*mv, Join(at, "meshVisible"));
        if (auto* c = Opt(v, "colliders")) {
            const json& list = Array(*c, Join(at, "colliders"));
            for (size_t i = 0; i < list.size(); ++i)
                n.colliders.push_back(
                    Collider(list[i], Join(at, "colliders") + "[" + std::to_string(i) + "]"));
        }
        // The section as a whole is optional, but once present it must give a mass. Without
        // isKinematic the body is kinematic, the default of RigidbodyDef.
        if (auto* r = Opt(v, "rigidbody")) {
            std::string rat = Join(at, "rigidbody");
            Object(*r, rat);
            OnlyKeys(*r, rat, {"mass", "isKinematic"});
            RigidbodyDef rb;
            rb.mass = Positive(Req(*r, rat, "mass"), Join(rat, "mass"), BlockLimits::kMaxMass);
            if (auto* k = Opt(*r, "isKinematic")) rb.isKinematic = Bool(*k, Join(rat, "isKinematic"));
            n.rigidbody = rb;
        }
        if (auto* j = Opt(v, "joint")) {
            std::string jat = Join(at, "joint");
            Object(*j, jat);
            OnlyKeys(*j, jat, {"type", "axis", "connectedBody"});
            JointDef jd;
            std::string type = Text(Req(*j, jat, "type"), Join(jat, "type"));
            if (type == "fixed")
                jd.kind = JointDef::Kind::Fixed;
            else if (type == "hinge")
                jd.kind = JointDef::Kind::Hinge;
            else
                Fail(Join(jat, "type"), "must be fixed or hinge");
            // The axis is accepted for a fixed joint too, where it has no meaning. A hinge without
            // one turns about the node's Z axis, the default of JointDef.
            if (auto* a = Opt(*j, "axis")) jd.axis = Vec3(*a, Join(jat, "axis"));
            // Kept as plain text without a lookup: the tree is still being built here, so the node
            // it names may not have been read yet.
            if (auto* cb = Opt(*j, "connectedBody")) jd.connectedBody = Text(*cb, Join(jat, "connectedBody"));
            n.joint = jd;
        }
        if (auto* p = Opt(v, "particles")) n.particles = Text(*p, Join(at, "particles"));
        if (auto* ch = Opt(v, "children")) {
            const json& list = Array(*ch, Join(at, "children"));
            std::set<std::string> names;
            for (size_t i = 0; i < list.size(); ++i) {
                std::string cat = Join(at, "children") + "[" + std::to_string(i) + "]";
                n.children.push_back(Node(list[i], cat, depth + 1));
                // Siblings need different names so that a path leads to exactly one node. The same
                // name under different parents is fine, since their paths differ. The check comes
                // after the child is read, because the name is known only then.
                if (!names.insert(n.children.back().name).second)
                    Fail(Join(cat, "name"), "two children share this name");
            }
        }
        return n;
    }

    // Reads a path and refuses it when it leads to no node. def.root must be filled before the
    // call. Callers use FindNode on the returned path without a null check, which holds only
    // because of this lookup and as long as the tree stays unchanged.
    std::string NodeRef(const BlockDefinition& def, const json& v, const std::string& at) const {
        std::string path = Text(v, at);
        if (!def.FindNode(path)) Fail(at, "no node \"" + path + "\"");
        return path;
    }

    // Reads the fields in the order of their dependence: the plain values and the kind first, then
    // the parameters, the node tree, the lists of paths into that tree, and last the sections that
    // depend on both kind and tree.
    BlockDefinition Block(const std::string& assetName, const json& doc) const {
        Object(doc, "(file)");
        // The list mixes the catalogue fields with those of the root node, because both lie in the
        // same object. A new root node field must be added here as well as in Node.
        OnlyKeys(
            doc, "",
            {"name",     "typeBlock",       "nameBlock",    "priceBlock",  "blockMass", "parametersBlocks",
             "layer",    "pointConnection", "meshRenderer", "showDraw",    "sizeDraw",  "correctPos",
             "limitRot", "limRot",          "mesh",         "meshVisible", "colliders", "rigidbody",
             "joint",    "particles",       "children",     "gun",         "wheel",     "booster"});
        BlockDefinition d;
        d.assetName = Text(Req(doc, "", "name"), "name");
        // The catalogue finds and caches a block by its file name, so the name inside must agree.
        // A file copied under a new name is refused until its "name" is changed too.
        if (d.assetName != assetName)
            Fail("name", "\"" + d.assetName + "\" differs from the file name \"" + assetName + "\"");
        std::string type = Text(Req(doc, "", "typeBlock"), "typeBlock");
        auto bt = ParseBlockType(type);
        if (!bt) Fail("typeBlock", "unknown kind \"" + type + "\"");
        d.typeBlock.blockType = *bt;
        d.nameBlock = Text(Req(doc, "", "nameBlock"), "nameBlock");
        if (d.nameBlock.empty()) Fail("nameBlock", "must not be empty");
        // A price of 0 is allowed, while the mass below must be at least 1.
        d.priceBlock =
            AtMost(Int(Req(doc, "", "priceBlock"), "priceBlock"), "priceBlock", BlockLimits::kMaxPrice);
        if (d.priceBlock < 0) Fail("priceBlock", "must not be negative");
        d.blockMass = AtMost(Int(Req(doc, "", "blockMass"), "blockMass"), "blockMass", BlockLimits::kMaxMass);
        if (d.blockMass <= 0) Fail("blockMass", "must be above 0");

        const json& params = Array(Req(doc, "", "parametersBlocks"), "parametersBlocks");
        if (params.empty()) Fail("parametersBlocks", "must hold at least the strength");
        std::map<NameParameter, float> sums;  // a kind listed twice counts twice in every figure
        for (size_t i = 0; i < params.size(); ++i) {
            std::string at = "parametersBlocks[" + std::to_string(i) + "]";
            Object(params[i], at);
            OnlyKeys(params[i], at, {"parameterName", "valueParameter"});
            std::string pname = Text(Req(params[i], at, "parameterName"), Join(at, "parameterName"));
            auto np = ParseNameParameter(pname);
            if (!np) Fail(Join(at, "parameterName"), "unknown parameter \"" + pname + "\"");
            // StartStrength takes the first entry whatever its kind, so the strength has to stand
            // there. Further strength entries may follow and count toward the sum.
            if (i == 0 && *np != NameParameter::strength)
                Fail(Join(at, "parameterName"), "the first parameter must be strength");
            const std::string vat = Join(at, "valueParameter");
            const int32_t limit = ParameterLimit(*np);
            float value = AtMost(Float(Req(params[i], at, "valueParameter"), vat), vat, limit);
            if (value < 0) Fail(vat, "must not be negative");
            // StartStrength truncates toward zero: a value of 0.9 would create a block with
            // strength 0, while 1.5 gives 1.
            if (i == 0 && value < 1) Fail(vat, "strength must be at least 1");
            // A new kind starts at 0 in the map. Two entries at 60% of the limit each pass the
            // check above but are refused here, as together they reach 120%.
            if ((sums[*np] += value) > static_cast<float>(limit))
                Fail(vat, pname + " adds up to more than " + std::to_string(limit));
            d.parametersBlocks.push_back({*np, value});
        }

        if (auto* l = Opt(doc, "layer")) d.layer = Int(*l, "layer");
        // The key may be left out, as the default is already the vehicle layer; when given, it has
        // to say the same.
        if (d.layer != kVehicleLayer) Fail("layer", "blocks lie on the vehicle layer 9");

        // The whole document is read a second time, now as the root node. This must come before
        // the first NodeRef below, which searches d.root.
        d.root = Node(doc, "", 0);
        // Node leaves the root's name empty, so it is filled in here.
        d.root.name = d.assetName;
        if (d.root.colliders.empty()) Fail("colliders", "the block needs a collider on its root");

        // The list itself is required but may be empty, for a block on which nothing can be hung;
        // only the cabin must have a point.
        const json& points = Array(Req(doc, "", "pointConnection"), "pointConnection");
        std::set<std::string> listed;
        for (size_t i = 0; i < points.size(); ++i) {
            std::string at = "pointConnection[" + std::to_string(i) + "]";
            d.pointConnection.push_back(NodeRef(d, points[i], at));
            // Compares the paths as text, so one connection point cannot be offered twice.
            if (!listed.insert(d.pointConnection.back()).second) Fail(at, "listed twice");
        }
        if (d.typeBlock.blockType == BlockType::Cabina && d.pointConnection.empty())
            Fail("pointConnection", "the cabin needs connection points");

        const json& renderers = Array(Req(doc, "", "meshRenderer"), "meshRenderer");
        for (size_t i = 0; i < renderers.size(); ++i) {
            std::string at = "meshRenderer[" + std::to_string(i) + "]";
            std::string path = NodeRef(d, renderers[i], at);
            // A tinted part without a mesh would have nothing to colour. The lookup cannot give
            // null, since NodeRef has just found the node.
            if (d.FindNode(path)->mesh.empty()) Fail(at, "node \"" + path + "\" has no mesh");
            d.meshRenderer.push_back(path);
        }
        if (d.root.mesh.empty()) Fail("mesh", "the block's own visible body is its root mesh");

        if (auto* s = Opt(doc, "showDraw")) d.showDraw = Bool(*s, "showDraw");
        d.sizeDraw = Vec3(Req(doc, "", "sizeDraw"), "sizeDraw");
        if (d.sizeDraw.x <= 0 || d.sizeDraw.y <= 0 || d.sizeDraw.z <= 0)
            Fail("sizeDraw", "half-extents must be above 0");
        d.correctPos = NodeRef(d, Req(doc, "", "correctPos"), "correctPos");
        if (auto* lr = Opt(doc, "limitRot")) d.limitRot = Bool(*lr, "limitRot");
        // Without this key all three axes stay at 999, no limit. limitRot is read on its own, so
        // neither key demands the other.
        if (auto* lr = Opt(doc, "limRot")) {
            d.limRot = Vec3(*lr, "limRot");
            for (int a = 0; a < 3; ++a) {
                float c = d.limRot[a];
                // 999 lies outside the angle range and needs its own exception. Each axis is
                // judged alone: 999, 90, 0 is accepted, while 360 or -1 on any axis is refused.
                if (c != BlockDefinition::kNoLimit && (c < 0 || c >= 360))
                    Fail("limRot[" + std::to_string(a) + "]",
                         "must be 999 (no limit) or an angle in [0, 360)");
            }
        }

        // Comes last because it needs the kind, the finished tree and the root's body and joint.
        ReadKindSections(d, doc);
        return d;
    }

    // Checks which sections fit the block's kind, then reads those present. Each one is filled in
    // a local value and stored in the definition only after its last check.
    void ReadKindSections(BlockDefinition& d, const json& doc) const {
        BlockType type = d.typeBlock.blockType;
        const json* gun = Opt(doc, "gun");
        const json* wheel = Opt(doc, "wheel");
        const json* booster = Opt(doc, "booster");
        // Comparing the two conditions catches both mistakes at once: a weapon without a gun
        // section, and a gun section on any other kind. The wheel check below works the same way.
        if ((gun != nullptr) != (type == BlockType::Weapon))
            Fail("gun", "a weapon block, and only a weapon block, has a gun section");
        if ((wheel != nullptr) != (type == BlockType::Wheel))
            Fail("wheel", "a wheel block, and only a wheel block, has a wheel section");
        // Tested in one direction only: a utility block without a booster is valid.
        if (booster && type != BlockType::Utilities) Fail("booster", "only utility blocks carry a booster");

        if (gun) {
            Object(*gun, "gun");
            OnlyKeys(*gun, "gun",
                     {"fireRate", "damage", "powerConsumption", "scatter", "lengthRay", "Machine", "Sniper",
                      "Rocket", "Grenade", "CloseCombat", "GunRotate", "GunTrunk", "pointSpawnBullets",
                      "flashParticles", "sndFire", "projectile"});
            GunDef g;
            g.fireRate = Positive(Req(*gun, "gun", "fireRate"), "gun.fireRate", BlockLimits::kMaxFireRate);
            g.damage = Positive(Req(*gun, "gun", "damage"), "gun.damage", BlockLimits::kMaxDamage);
            if (auto* v = Opt(*gun, "powerConsumption"))
                g.powerConsumption =
                    AtMost(Int(*v, "gun.powerConsumption"), "gun.powerConsumption", BlockLimits::kMaxPower);
            if (g.powerConsumption < 0) Fail("gun.powerConsumption", "must not be negative");
            if (auto* v = Opt(*gun, "scatter")) g.scatter = Extent(*v, "gun.scatter");
            if (auto* v = Opt(*gun, "lengthRay")) g.lengthRay = Extent(*v, "gun.lengthRay");
            int kinds = 0;
            // A flag set to false counts as absent. Machine true with Sniper false gives 1 and
            // passes; two true flags give 2 and none gives 0, both refused below. g.kind holds the
            // last true flag, so it means something only once the count is known to be 1.
            for (WeaponKind k : {WeaponKind::Machine, WeaponKind::Sniper, WeaponKind::Rocket,
                                 WeaponKind::Grenade, WeaponKind::CloseCombat}) {
                const std::string key(WeaponKindName(k));
                // The key comes from WeaponKindName, so its spelling must match the flag names in
                // the key list above, or the flag would be refused as unknown or not be found.
                if (auto* v = Opt(*gun, key.c_str()); v && Bool(*v, "gun." + key)) {
                    g.kind = k;
                    ++kinds;
                }
            }
            if (kinds != 1)
                Fail("gun", "exactly one of Machine, Sniper, Rocket, Grenade, CloseCombat must be true");
            // Close combat differs in two ways: it must state a reach in lengthRay, which the
            // other kinds may leave at 0, and it may do without GunTrunk.
            const bool closeCombat = g.kind == WeaponKind::CloseCombat;
            if (closeCombat && g.lengthRay <= 0)
                Fail("gun.lengthRay", "a close-combat weapon needs a reach above 0");
            g.GunRotate = NodeRef(d, Req(*gun, "gun", "GunRotate"), "gun.GunRotate");
            if (auto* v = Opt(*gun, "GunTrunk"))
                g.GunTrunk = NodeRef(d, *v, "gun.GunTrunk");
            else if (!closeCombat)
                Fail("gun.GunTrunk", "missing");
            g.pointSpawnBullets = NodeRef(d, Req(*gun, "gun", "pointSpawnBullets"), "gun.pointSpawnBullets");
            if (auto* v = Opt(*gun, "flashParticles")) {
                // Called only for its check that the value is a list.
                Array(*v, "gun.flashParticles");
                for (size_t i = 0; i < v->size(); ++i) {
                    std::string at = "gun.flashParticles[" + std::to_string(i) + "]";
                    g.flashParticles.push_back(NodeRef(d, (*v)[i], at));
                    // A flash node must exist and also name a particle effect, or there would be
                    // nothing to play.
                    if (d.FindNode(g.flashParticles.back())->particles.empty())
                        Fail(at, "node has no particles");
                }
            }
            if (auto* v = Opt(*gun, "sndFire")) g.sndFire = Text(*v, "gun.sndFire");
            if (auto* v = Opt(*gun, "projectile")) g.projectile = Text(*v, "gun.projectile");
            // Other kinds may name a projectile too, but only launchers are refused without one.
            if (IsLauncher(g.kind) && g.projectile.empty())
                Fail("gun.projectile", "a launcher needs its projectile effect");
            d.gun = g;
        }
        if (wheel) {
            Object(*wheel, "wheel");
            OnlyKeys(
                *wheel, "wheel",
                {"powerWheel", "colliderWheel", "meshWheel", "Hover", "TRACK", "wheelTop", "WheelTrackRot"});
            WheelDef w;
            w.powerWheel = AtMost(Int(Req(*wheel, "wheel", "powerWheel"), "wheel.powerWheel"),
                                  "wheel.powerWheel", BlockLimits::kMaxPower);
            if (w.powerWheel < 0) Fail("wheel.powerWheel", "must not be negative");
            w.colliderWheel = NodeRef(d, Req(*wheel, "wheel", "colliderWheel"), "wheel.colliderWheel");
            // Never null here, because NodeRef has already resolved the path.
            const NodeDef* cw = d.FindNode(w.colliderWheel);
            if (!cw->rigidbody) Fail("wheel.colliderWheel", "the physical wheel needs a rigidbody");
            // Only the first collider is judged, as the one that gives the radius, which a box
            // lacks. Colliders after it may have any shape, so their order in the file matters.
            if (cw->colliders.empty() || cw->colliders[0].shape == ColliderDef::Shape::Box)
                Fail("wheel.colliderWheel",
                     "the physical wheel needs a sphere or cylinder collider (its radius)");
            if (!cw->joint || cw->joint->kind != JointDef::Kind::Hinge)
                Fail("wheel.colliderWheel", "the physical wheel turns on a hinge joint");
            if (auto* v = Opt(*wheel, "Hover")) w.Hover = Bool(*v, "wheel.Hover");
            if (auto* v = Opt(*wheel, "TRACK")) w.TRACK = Bool(*v, "wheel.TRACK");
            // A track may leave out the single visible wheel, as it shows an upper part and
            // rollers instead.
            if (auto* v = Opt(*wheel, "meshWheel"))
                w.meshWheel = NodeRef(d, *v, "wheel.meshWheel");
            else if (!w.TRACK)
                Fail("wheel.meshWheel", "missing");
            // On a wheel that is not a track, wheelTop and WheelTrackRot pass the key check but
            // are not read.
            if (w.TRACK) {
                w.wheelTop = NodeRef(d, Req(*wheel, "wheel", "wheelTop"), "wheel.wheelTop");
                const json& rollers = Array(Req(*wheel, "wheel", "WheelTrackRot"), "wheel.WheelTrackRot");
                if (rollers.empty()) Fail("wheel.WheelTrackRot", "a track needs its rollers");
                for (size_t i = 0; i < rollers.size(); ++i)
                    w.WheelTrackRot.push_back(
                        NodeRef(d, rollers[i], "wheel.WheelTrackRot[" + std::to_string(i) + "]"));
            }
            // Two bodies are needed: the block hangs on a fixed joint, the physical wheel turns on
            // a hinge. A node has one joint at most, so colliderWheel cannot be ".", the root
            // itself.
            if (!d.root.rigidbody) Fail("rigidbody", "a wheel block has its own rigidbody");
            if (!d.root.joint || d.root.joint->kind != JointDef::Kind::Fixed)
                Fail("joint", "a wheel block hangs on a fixed joint");
            d.wheel = w;
        }
        if (booster) {
            Object(*booster, "booster");
            OnlyKeys(*booster, "booster", {"powerBoost", "consumption", "boostTrail"});
            BoosterDef b;
            b.powerBoost = AtMost(Int(Req(*booster, "booster", "powerBoost"), "booster.powerBoost"),
                                  "booster.powerBoost", BlockLimits::kMaxPower);
            b.consumption = AtMost(Int(Req(*booster, "booster", "consumption"), "booster.consumption"),
                                   "booster.consumption", BlockLimits::kMaxPower);
            // A booster must push, but it may do so without consuming anything.
            if (b.powerBoost <= 0) Fail("booster.powerBoost", "must be above 0");
            if (b.consumption < 0) Fail("booster.consumption", "must not be negative");
            b.boostTrail = NodeRef(d, Req(*booster, "booster", "boostTrail"), "booster.boostTrail");
            d.booster = b;
        }
    }
};
}  // namespace

// The checks run from cheap to costly: length, nesting, parsing, then the fields. The messages
// built here begin with the block's asset path, and the Reader is given the same path for its own.
ReadResult<BlockDefinition> BlockDefinitionReader::Read(const std::string& assetName, std::string_view text) {
    std::string file = "Blocks/" + assetName;
    if (text.size() > kMaxFileBytes)
        return ReadResult<BlockDefinition>::Fail(file + ": text of " + std::to_string(text.size()) +
                                                 " bytes, above the limit");
    // Refused before a tree is built: its walk below recurses by level.
    if (JsonNestingDepth(text) > kMaxJsonDepth)
        return ReadResult<BlockDefinition>::Fail(file + ": nested deeper than " +
                                                 std::to_string(kMaxJsonDepth) + " levels");
    json doc;
    // Broken JSON is caught apart from refused fields, so the message tells a syntax error from a
    // wrong value.
    try {
        doc = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        return ReadResult<BlockDefinition>::Fail(file + ": not valid JSON: " + e.what());
    }
    // Block returns a definition with its own copies of all values, so nothing in it refers to
    // `doc` after the return. Only the first refusal is reported; a file with several mistakes
    // shows them one at a time.
    try {
        return ReadResult<BlockDefinition>::Ok(Reader(file).Block(assetName, doc));
    } catch (const JsonFieldRefusal& r) {
        return ReadResult<BlockDefinition>::Fail(r.what());
    }
}

}  // namespace game
