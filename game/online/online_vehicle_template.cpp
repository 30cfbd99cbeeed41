/*
 * Registers a builder for the networked vehicle under kPath and fills the BlockLinks functions,
 * through which other code can query the online components without naming their types. The builder
 * starts from the ordinary vehicle root and adds the label, the identity and the sync components.
 */
#include "game/online/online_vehicle_template.h"

#include "engine/core/resources.h"
#include "engine/net/network_identity.h"
#include "engine/net/network_manager.h"
#include "game/core/block_links.h"
#include "game/online/client_label.h"
#include "game/online/sync_vehicle.h"
#include "game/online/sync_vehicle_strength.h"
#include "game/vehicle/vehicle_controller.h"
#include "game/vehicle/vehicle_root_template.h"

using namespace engine;

namespace game {

namespace {
void LinkBlocks() {
    BlockLinks& links = BlockLinks::Get();
    links.syncVehicleOf = [](GameObject& obj) { return BlockLinks::Ref(obj.GetComponent<SyncVehicle>()); };
    // A component of another type answers false, just like a copy without authority.
    links.hasAuthority = [](Component& sync) {
        auto* s = dynamic_cast<SyncVehicle*>(&sync);
        return s && s->hasAuthority();
    };
    links.isServer = [] {
        NetworkManager* m = NetworkManager::Current();
        // False as well when no network manager exists.
        return m && m->isServer();
    };
    links.syncOfVehicle = [](Component& vehicle) {
        return BlockLinks::Ref(vehicle.gameObject()->GetComponent<SyncVehicle>());
    };
}
}  // namespace

void OnlineVehicleTemplate::Register() {
    LinkBlocks();  // again each time: tests reset the links
    // The lambda runs for each object made from the template, not at registration.
    Resources::RegisterTemplate(kPath, [](Transform* parent) {
        GameObject* root = VehicleRootTemplate::Build(parent);
        if (auto* vc = root->GetComponent<VehicleController>()) vc->SetEnabled(false);
        BuildClientLabel(*root);
        root->AddComponent<NetworkIdentity>();
        root->AddComponent<SyncVehicle>();
        root->AddComponent<SyncVehicleStrength>();
        return root;
    });
}

}  // namespace game
