/*
 * Fills an ArenaLook for each of the two arenas, giving every surface a tinted texture; BuildArena
 * takes its materials and measures from the result.
 */
#include "game/scenes/arena_looks.h"

#include "engine/render/material.h"
#include "game/scenes/scenery.h"
#include "game/scenes/scenery_textures.h"

namespace game {

namespace tex = scenery_textures;

ArenaLook DerbyLook() {
    // The size stays at the defaults, halfSize 60 and wallHeight 4. The six materials start as
    // null pointers, so a look has to set each one.
    ArenaLook look;
    look.floor = scenery::Textured("ArenaConcrete", {0.8f, 0.79f, 0.77f, 1}, tex::Concrete(), 0.08f);
    look.wall = scenery::Textured("ArenaBricks", {1, 1, 1, 1}, tex::Bricks(), 0.05f);
    look.coping = scenery::Textured("ArenaHazard", {1, 1, 1, 1}, tex::Hazard(), 0.3f);
    look.obstacle = scenery::Textured("ArenaBarrier", {0.85f, 0.85f, 0.88f, 1}, tex::Concrete(), 0.1f);
    look.ramp = scenery::Textured("ArenaPlanks", {1, 1, 1, 1}, tex::Planks(), 0.15f);
    look.tower = scenery::Textured("ArenaTower", {0.75f, 0.75f, 0.8f, 1}, tex::Concrete(), 0.1f);
    return look;
}

ArenaLook MirrorLook() {
    ArenaLook look;
    // At 45 the obstacle layout shrinks to 0.75, but the spawn ring stays at 40, which leaves 5
    // units between a spawn point on the x axis and the wall.
    look.halfSize = 45.0f;
    look.wallHeight = 5.0f;
    look.floor = scenery::Textured("MirrorSand", {1, 1, 1, 1}, tex::Sand(), 0.05f);
    look.wall = scenery::Textured("MirrorPlanks", {0.9f, 0.85f, 0.8f, 1}, tex::Planks(), 0.1f);
    look.coping = scenery::Textured("MirrorCoping", {0.35f, 0.38f, 0.45f, 1}, tex::Asphalt(), 0.5f);
    look.obstacle = scenery::Textured("MirrorStone", {0.8f, 0.76f, 0.7f, 1}, tex::Concrete(), 0.1f);
    look.ramp = scenery::Textured("MirrorRamp", {0.8f, 0.75f, 0.7f, 1}, tex::Planks(), 0.15f);
    look.tower = scenery::Textured("MirrorTower", {0.55f, 0.5f, 0.48f, 1}, tex::Bricks(), 0.05f);
    return look;
}

}  // namespace game
