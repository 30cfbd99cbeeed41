#pragma once
// Names every part of the game shares about a vehicle's blocks: the physics layer they lie on
// (9 in the block files) and the cabin's block name (the game's asset name).
#include <cstdint>

namespace game {

inline constexpr int kVehicleLayer = 9;
inline constexpr uint32_t kVehicleLayerMask = 1u << kVehicleLayer;  // 512
inline constexpr const char* kCabinName = "Cabina";

}  // namespace game
