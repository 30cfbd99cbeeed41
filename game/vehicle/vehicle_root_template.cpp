#include "game/vehicle/vehicle_root_template.h"

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/physics/rigidbody.h"
#include "game/core/vehicle_layer.h"
#include "game/vehicle/add_player_aim.h"
#include "game/vehicle/block_template_builder.h"
#include "game/vehicle/mesh_combiner.h"
#include "game/vehicle/strength_bar.h"
#include "game/vehicle/vehicle_controller.h"

using namespace engine;

namespace game {

void VehicleRootTemplate::Register() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    Resources::RegisterTemplate(kPath, [](Transform* parent) { return Build(parent); });
}

GameObject* VehicleRootTemplate::Build(Transform* parent) {
    GameObject* root = GameObject::Create("Vehicle", parent);
    auto* body = root->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);  // until assembled, so it does not fall while blocks are added
    body->SetMass(100);
    // Air and rolling losses: a released vehicle rolls out in a few seconds, and a turn
    // does not wind up into a spin.
    body->SetDrag(kDrag);
    body->SetAngularDrag(kAngularDrag);
    auto* motor = root->AddComponent<AudioSource>();
    motor->clip = AudioClips::Get("engine");
    motor->loop = true;

    GameObject* cabin = nullptr;
    if (auto tpl = BlockTemplateBuilder::Load(kCabinName))
        cabin = Instantiate(*tpl, &root->transform());
    else
        Log::Error("Нет кабины: машина без блоков");
    GameObject* com = GameObject::Create("CoM", &root->transform());
    GameObject* combiner = GameObject::Create("MeshCombiner", &root->transform());
    auto* merge = combiner->AddComponent<MeshCombiner>();

    auto* vc = root->AddComponent<VehicleController>();
    vc->SetUp(motor, &com->transform(), merge, cabin);
    root->AddComponent<AddPlayerAim>();
    BuildStrengthBar(*root, vc->targeting());
    return root;
}

}  // namespace game
