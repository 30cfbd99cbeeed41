#pragma once
// The mission map's three timed missions, each under "Missions/<name>": its start gate
// "StartGate" with the zone "checkerStart", the finish "checkerFinish", the limit zones
// "checkerLimit_i" and the course markers "ActivateObj" shown while it runs.
#include <vector>

namespace game {

class MapTerrain;
class Mission;

// Builds the missions on the terrain; the missions find the HUD when they start.
std::vector<Mission*> BuildMapMissions(const MapTerrain& terrain);

}  // namespace game
