/*
 * Turns a block's catalogue values into a live component in steps. The constructor copies plain
 * values, Awake resolves the definition's child paths on the built object, and Start records the
 * renderers' materials and asks BlockLinks about the surrounding vehicle. When there is a HUD,
 * AfterStart runs later to find the local player's sync component and the hit sounds.
 */
#include "game/core/connection_point.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/core/block_definition.h"
#include "game/core/checked_math.h"

namespace game {

ConnectionPoint::ConnectionPoint(std::shared_ptr<const BlockDefinition> definition)
    : definition_(std::move(definition)) {
    if (!definition_) return;
    const BlockDefinition& d = *definition_;
    typeBlock = d.typeBlock;
    nameBlock = d.nameBlock;
    priceBlock = d.priceBlock;
    blockMass = d.blockMass;
    parametersBlocks = d.parametersBlocks;
    showDraw = d.showDraw;
    sizeDraw = d.sizeDraw;
    limitRot = d.limitRot;
    limRot = d.limRot;
}

void ConnectionPoint::Awake() {
    // Strength comes from the first parameter alone, so list order matters; a value of 150.9 gives
    // 150. An empty list leaves blockHP as it was.
    if (!parametersBlocks.empty()) blockHP = TruncateToInt32(parametersBlocks.front().valueParameter);
    if (!definition_) return;
    engine::Transform& self = *transform();
    auto find = [&](const std::string& path) -> engine::Transform* {
        return path == "." ? &self : self.Find(path);
    };
    for (const std::string& path : definition_->pointConnection) {
        if (engine::Transform* t = find(path))
            pointConnection.push_back(t);
        else
            engine::Log::Warning("Блок " + definition_->assetName + ": нет точки " + path);
    }
    // Paths that lead to no object or no renderer are skipped silently, so meshRenderer can be
    // shorter than the definition's list.
    for (const std::string& path : definition_->meshRenderer)
        if (engine::Transform* t = find(path))
            if (auto* r = t->gameObject()->GetComponent<engine::MeshRenderer>()) meshRenderer.emplace_back(r);
    correctPos = find(definition_->correctPos);
}

void ConnectionPoint::Start() {
    // A renderer that is gone still adds an empty entry, which keeps ownMaterials[i] matched to
    // meshRenderer[i].
    for (const auto& renderer : meshRenderer)
        ownMaterials.push_back(renderer ? renderer->materials : MaterialArray{});
    checkLinkBlock = false;

    BlockLinks& links = BlockLinks::Get();
    engine::Transform* parent = transform()->parent();
    if (parent && links.syncVehicleOf) {
        BlockLinks::Ref sync = links.syncVehicleOf(*parent->gameObject());
        if (sync) {
            netController = true;
            // With no hasAuthority answer the block counts as a remote copy.
            isClient = !(links.hasAuthority && links.hasAuthority(*sync));
            if (links.isServer && links.isServer()) {
                // The server only relays a networked vehicle's hits; its blocks stay idle.
                SetEnabled(false);
                // Leaving here means nameVehicle and vehicle stay unset on the server, and
                // AfterStart never runs.
                return;
            }
            nameVehicle = parent->gameObject()->name();
        }
    }
    if (links.battleHud) {
        BlockLinks::Ref hud = links.battleHud();
        if (hud) StartCoroutine(AfterStart(hud));
    }
    // A networked block too belongs to its own vehicle, a remote copy included: what breaks off
    // is checked there, not on the local player's vehicle.
    if (parent && links.vehicleOf) vehicle = links.vehicleOf(*parent->gameObject());
}

engine::Routine ConnectionPoint::AfterStart(BlockLinks::Ref hud) {
    // The HUD is held weakly and may be destroyed during this second, so it is tested again before
    // each use below.
    co_await engine::WaitForSeconds(1);
    BlockLinks& links = BlockLinks::Get();
    if (netController && hud && links.hudPlayerVehicle) {
        BlockLinks::Ref player = links.hudPlayerVehicle(*hud);
        // Hits on any networked block are reported through the local player's vehicle.
        if (player)
            syncVehicleLocalPlayer = links.syncOfVehicle ? links.syncOfVehicle(*player) : BlockLinks::Ref();
    }
    // The block plays through the root object's audio source; without one, both myAudio and
    // sndMetalHit stay empty.
    if (auto* source = transform()->root()->gameObject()->GetComponent<engine::AudioSource>()) {
        myAudio = source;
        if (hud && links.hudMetalHits) sndMetalHit = links.hudMetalHits(*hud);
    }
}

void ConnectionPoint::Inspect(engine::Inspector& out) const {
    out.Field("typeBlock", BlockTypeName(typeBlock.blockType));
    out.Field("nameBlock", nameBlock);
    out.Field("priceBlock", priceBlock);
    out.Field("blockMass", blockMass);
    out.Field("serialNumber", serialNumber);
    out.Field("blockHP", blockHP);
    out.Field("checkLinkBlock", checkLinkBlock);
    out.Field("netController", netController);
    out.Field("isClientt", isClient);
}

}  // namespace game
