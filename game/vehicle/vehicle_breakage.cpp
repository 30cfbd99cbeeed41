/*
 * Handles what follows when a block breaks off. One coroutine forgets broken blocks and tests
 * which of the rest still hang on the cabin; another merges the meshes and recounts the figures.
 * The link test marks reachable blocks through checkLinkBlock, waits, then sets the strength of
 * unmarked blocks to 0.
 */
#include "game/vehicle/vehicle_breakage.h"

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "game/core/connection_point.h"
#include "game/core/vehicle_figures.h"
#include "game/vehicle/block_damage.h"
#include "game/vehicle/rocket_booster.h"
#include "game/vehicle/vehicle_assembly.h"
#include "game/vehicle/vehicle_controller.h"

using namespace engine;

namespace game {

void VehicleBreakage::AfterBlockBrokeOff(bool networked) {
    owner_.StartCoroutine(ForgetBroken());
    owner_.StartCoroutine(Recount(networked));
}

void VehicleBreakage::ForgetRemovedBlocks() {
    owner_.StartCoroutine(ForgetBroken());
}

Routine VehicleBreakage::ForgetBroken() {
    co_await WaitForSeconds(kForgetDelay);
    VehicleBlocks& blocks = owner_.blocks();
    blocks.DropBroken();
    if (blocks.count() > 1) {
        CheckLinksToCabin();
    } else if (ConnectionPoint* cabin = blocks.cabin()) {
        SetBlockHP(*cabin, 0);  // the cabin alone is left: the vehicle is done for
    }
}

Routine VehicleBreakage::Recount(bool networked) {
    owner_.RequestMeshMerge();
    // For a networked vehicle only the mesh merge is requested here; its figures and mass are left
    // as they are.
    if (networked) co_return;
    co_await WaitForSeconds(kRecountDelay);
    const bool computer = owner_.IsComputerDriven();
    // Hidden first, then shown again only if the loop still finds a booster, so losing the last
    // one removes the control.
    if (!computer) owner_.ShowNitro(false);
    VehicleBlocks& blocks = owner_.blocks();
    blocks.DropVanished();
    FigureTally tally;
    for (const auto& entry : blocks.blocks()) {
        GameObject* obj = entry.get();
        tally.Add(PlacedBlockFigures(*obj));
        if (!computer && obj->GetComponent<RocketBooster>()) owner_.ShowNitro(true);
    }
    const VehicleFigures figures = tally.Figures();
    blocks.DropVanishedWeapons();
    owner_.stats().ApplyRecount(figures, computer);
    if (Rigidbody* body = owner_.body()) body->SetMass(static_cast<float>(figures.mass));
}

void VehicleBreakage::CheckLinksToCabin() {
    // Two overlapping tests would share the same marks: the first sweep would clear them, and the
    // second would then take every block for loose.
    if (linkCheckRunning_ || owner_.InGarage()) return;
    linkCheckRunning_ = true;
    owner_.StartCoroutine(LinkCheck());
}

// Returns the first block in list order with a connection point within kJoinDistance of p, or
// null. The cabin, blocks already marked and blocks without a parent are skipped; a block with no
// connection points is matched by its own position.
ConnectionPoint* VehicleBreakage::FindJoinedAt(Vector3 p) const {
    const VehicleBlocks& blocks = owner_.blocks();
    for (size_t i = 1; i < blocks.count(); ++i) {
        ConnectionPoint* cp = blocks.BlockAt(i);
        if (!cp || cp->checkLinkBlock || !cp->transform()->parent()) continue;
        if (cp->pointConnection.empty()) {
            if (math::Distance(cp->transform()->position(), p) < kJoinDistance) return cp;
            continue;
        }
        for (Transform* q : cp->pointConnection)
            if (q && math::Distance(q->position(), p) < kJoinDistance) return cp;
    }
    return nullptr;
}

namespace {
// Reach test of a running vehicle: marks every block that still hangs on the cabin, by the
// distances between connection points at the moment of the test.
void CheckCon(ConnectionPoint& block) {
    if (block.checkLinkBlock || block.blockHP <= 0) return;
    // Marked before going deeper, so a ring of blocks cannot recurse forever. A block at strength
    // 0 is neither marked nor passed through: in a chain cabin, A, B with A broken, B stays
    // unmarked unless another way leads to it.
    block.checkLinkBlock = true;
    auto* root = dynamic_cast<VehicleController*>(block.vehicle.get());
    if (!root) return;
    for (Transform* q : block.pointConnection) {
        if (!q) continue;
        if (ConnectionPoint* next = root->breakage().FindJoinedAt(q->position())) CheckCon(*next);
    }
}
}  // namespace

Routine VehicleBreakage::LinkCheck() {
    if (ConnectionPoint* cabin = owner_.blocks().cabin()) {
        for (Transform* point : cabin->pointConnection) {
            if (!point) continue;
            if (ConnectionPoint* cp = FindJoinedAt(point->position())) CheckCon(*cp);
        }
    }
    co_await WaitForSeconds(kLinkCheckTime);
    // The sweep reads the list as it stands after the wait. Marks are cleared for the next test,
    // and an unmarked block loses its strength.
    const VehicleBlocks& blocks = owner_.blocks();
    for (size_t i = 1; i < blocks.count(); ++i) {
        ConnectionPoint* cp = blocks.BlockAt(i);
        if (!cp) continue;
        if (cp->checkLinkBlock)
            cp->checkLinkBlock = false;
        else
            SetBlockHP(*cp, 0);
    }
    linkCheckRunning_ = false;
}

}  // namespace game
