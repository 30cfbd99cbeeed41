#pragma once
// The mission map's landscape as height data: rolling hills from seeded noise, mountains
// round the rim that keep vehicles in, a flat field in the middle where the player starts,
// and the missions' roads cut level into the hills (a straight sprint north, a climb up the
// eastern hill, a road west over a trench).
#include <vector>

#include "engine/math/height_field.h"
#include "engine/math/math.h"

namespace game {

struct MapRoad {
    engine::Vector2 from, to;  // x, z
    float fromHeight = 0, toHeight = 0;
    float width = 12;
};

class MapTerrain {
public:
    static constexpr float kSize = 640.0f;      // units a side
    static constexpr float kCellSize = 2.5f;    // units between samples
    static constexpr float kRimStart = 255.0f;  // the mountains rise from here to the edge
    static constexpr float kStartFieldRadius = 40.0f;
    static constexpr float kStartFieldHeight = 2.0f;

    MapTerrain();

    const engine::HeightField& field() const { return field_; }
    const std::vector<MapRoad>& roads() const { return roads_; }
    // Ground height at world x, z (the terrain stands at the origin).
    float HeightAt(float x, float z) const { return field_.HeightAt(x, z); }
    // 1 on a road or the start field, 0 well off it.
    float PavedShare(float x, float z) const;
    // The trench the western road jumps: its span along x and its floor height.
    static constexpr float kTrenchFromX = -153.0f, kTrenchToX = -146.0f, kTrenchDepth = -7.0f;

private:
    float Natural(float x, float z) const;
    float Shaped(float x, float z) const;

    std::vector<MapRoad> roads_;
    engine::HeightField field_;
};

}  // namespace game
