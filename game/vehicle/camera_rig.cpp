#include "game/vehicle/camera_rig.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "game/vehicle/camera_orbit.h"

using namespace engine;

namespace game {

CameraRig BuildCameraRig(const char* name) {
    CameraRig r;
    r.rig = GameObject::Create(name);
    GameObject* yaw = GameObject::Create("YawPivot", &r.rig->transform());
    GameObject* pitch = GameObject::Create("PitchPivot", &yaw->transform());
    r.camera = GameObject::Create("Main Camera", &pitch->transform());
    r.camera->AddComponent<Camera>()->isMain = true;
    r.camera->AddComponent<AudioListener>();
    r.orbit = r.rig->AddComponent<CameraOrbit>();
    // A whole vehicle in view at the start distance (half the farthest), with room to zoom in.
    r.orbit->maxDistance = 14;
    r.camera->transform().SetLocalPosition({0, 0, -r.orbit->maxDistance * 0.5f});
    return r;
}

}  // namespace game
