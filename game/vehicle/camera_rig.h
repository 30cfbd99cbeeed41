#pragma once
// The orbit rig every scene's main camera hangs on: rig -> yaw pivot -> pitch pivot -> camera.
// The rig is the main camera's root object, so the scene's menu or battle HUD goes on it.
namespace engine {
class GameObject;
}

namespace game {

class CameraOrbit;

struct CameraRig {
    engine::GameObject* rig = nullptr;
    engine::GameObject* camera = nullptr;
    CameraOrbit* orbit = nullptr;
};

CameraRig BuildCameraRig(const char* name);

}  // namespace game
