#pragma once
// Asset paths of the combat effects; weapons build them with Resources::Load and Instantiate.
namespace game::effect_paths {

inline constexpr const char* kTrailBullet = "PrefEffects/TrailBullet";
inline constexpr const char* kSparkles = "PrefEffects/Sparkles";
inline constexpr const char* kRocket = "PrefEffects/Rocket";
inline constexpr const char* kGrenade = "PrefEffects/Grenade";
inline constexpr const char* kTextPopUpParent = "PrefEffects/TextPopUpParent";

}  // namespace game::effect_paths
