/*
 * Moves one block at a time between the palette, the pointer and the vehicle. A new block is
 * created from selection_.createName and dragged along the pointer ray, snapping to free
 * connection points; a placed block is picked up where it stands. Both then wait under the
 * rotation panel to be turned, confirmed or deleted. held_ is the block in hand, and a non-empty
 * createName marks it as new, which decides whether stock is taken or given back. So names are
 * cleared only after that decision, and own materials are saved before the block is tinted.
 */
#include "game/garage/block_placement.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/screen.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/block_definition.h"
#include "game/core/connection_point.h"
#include "game/core/player_prefs_safe.h"
#include "game/core/pref_keys.h"
#include "game/core/save_arr_vehicle.h"
#include "game/garage/block_fit.h"
#include "game/garage/block_selection.h"
#include "game/garage/block_shop.h"
#include "game/garage/button_block.h"
#include "game/garage/connection_rules.h"
#include "game/garage/figures_display.h"
#include "game/garage/garage_context.h"
#include "game/garage/placement_hooks.h"
#include "game/menu/card_shade.h"
#include "game/menu/menu_ui.h"

namespace game {

namespace rules = connection_rules;

using engine::GameObject;
using engine::Input;
using engine::Vector3;
namespace {

constexpr const char* kLimitLog = "Достигнут лимит деталей!";
constexpr const char* kCantBuildLog = "Нельзя строить!";
// Equals a distance of 1e-5 units.
constexpr float kSamePlace = 1e-10f;  // squared distance
constexpr float kNoPointYet = 99.0f;  // farther than any connection point under the pointer

// Colliders are off while a block is in hand, so the pointer ray passes through it to the vehicle
// behind.
void SetColliders(GameObject& block, bool enabled) {
    for (engine::Collider* c : block.GetComponentsInChildren<engine::Collider>(true)) c->SetEnabled(enabled);
}

// Turns the object by degrees about a world axis through a world point.
void RotateAround(engine::Transform& t, Vector3 pivot, Vector3 axis, float degrees) {
    const engine::Quaternion q = engine::math::AngleAxis(degrees, axis);
    // Moves the position around the pivot and applies the turn in world space; when the pivot is
    // the object's own position, only the rotation changes.
    t.SetPositionAndRotation(pivot + q * (t.position() - pivot), q * t.rotation());
}

}  // namespace

void BlockPlacement::Start() {
    green_ = engine::Material::Load("Materials/TranspGreen");
    red_ = engine::Material::Load("Materials/TranspRed");
    // Allows picking up; ShowRotationPanel takes this away and PickUpPause gives it back.
    checkBlock_ = true;
}

void BlockPlacement::Update() {
    MenuUI* menu = context_.menu();
    if (context_.vehicle().assembling()) return;  // no block joins a vehicle still being built
    // Comes before the rest, so a hand emptied here is already free for the checks below.
    if (held_ && HandMustEmpty()) PutBack();
    if (!held_) {
        // Only an empty hand drops the name: while a block is held, createName must survive the
        // mouse release, because PutDown, PutBack and DeleteBlock read it to tell a new block from
        // a placed one.
        if ((!selection_.createName.empty() && Input::GetMouseButtonUp(0)) || (menu && menu->shop().shown()))
            selection_.createName.clear();
        // The drag must rise above a height measured as a fraction of the screen's width, not of
        // its height.
        if (!selection_.createName.empty() && Input::GetMouseButton(0) &&
            Input::mousePosition().y > kDragStartWidthFraction * static_cast<float>(engine::Screen::width)) {
            if (AtBlockLimit()) return;
            CreateBlock();
        }
        // Does nothing when CreateBlock has just filled the hand.
        PickUp();
    }
    // The open rotation panel freezes the block where it snapped, so the pointer can work the
    // panel.
    if (held_ && !(menu && menu->build().rotationShown())) Drag();
}

// The bought capacity, and never more entries than a vehicle file holds (plus the cabin).
bool BlockPlacement::AtBlockLimit() {
    constexpr int kMostEntries = static_cast<int>(SaveArrVehicle::kMaxEntries) + 1;
    // The smaller limit wins, and reaching it already refuses: with a capacity of 20, the
    // twentieth counted block leaves no room for another.
    const int capacity = std::min(PlayerPrefsSafe::GetInt(keys::spaceBlockSelf), kMostEntries);
    if (figures_.currentBlockNumber() < capacity) return false;
    engine::Log::Info(kLimitLog);
    if (MenuUI* menu = context_.menu()) {
        context_.Play(menu->sounds().error());
        menu->build().FlashBlockLimit();
    }
    // Clearing the name ends the drag, so the sound and the flash do not repeat on each frame the
    // button stays down.
    selection_.createName.clear();
    return true;
}

void BlockPlacement::CreateBlock() {
    if (held_ || selection_.createName.empty()) return;
    std::shared_ptr<engine::Template> tpl = engine::Resources::Load("Blocks/" + selection_.createName);
    if (!tpl) {
        engine::Log::Warning("Нет блока Blocks/" + selection_.createName);
        selection_.createName.clear();
        return;
    }
    GameObject* block = engine::Instantiate(*tpl);
    // The object carries the name of its block file; PickUp later copies it back into the
    // selection.
    block->SetName(selection_.createName);
    SetColliders(*block, false);
    held_ = block;
    // Must come before Tint, or the green material would be stored as the block's own.
    TakeMaterials(*block);
    Tint(green_);
    if (hooks_) hooks_->BlockTaken(true);
}

// Works on the block in held_, so it has to run before held_ is cleared. A null material means
// restoring the saved own materials, matched to the renderers by index.
void BlockPlacement::Tint(const std::shared_ptr<engine::Material>& transparent) {
    GameObject* block = held_.get();
    ConnectionPoint* cp = block ? block->GetComponent<ConnectionPoint>() : nullptr;
    if (!cp) return;
    for (size_t i = 0; i < cp->meshRenderer.size(); ++i) {
        engine::MeshRenderer* renderer = cp->meshRenderer[i].get();
        if (!renderer) continue;
        if (transparent)
            std::fill(renderer->materials.begin(), renderer->materials.end(), transparent);
        else if (i < ownMaterials_.size())
            renderer->materials = ownMaterials_[i];
    }
}

// A placed block keeps its own materials in its block component: while it flashes red its
// renderers show the flash, which must never be taken for its own.
void BlockPlacement::TakeMaterials(GameObject& block) {
    ownMaterials_.clear();
    ConnectionPoint* cp = block.GetComponent<ConnectionPoint>();
    if (!cp) return;
    // A parent marks a placed block. The stored sets are used only when there is one for each
    // renderer; otherwise the materials now shown are taken.
    if (block.transform().parent() && cp->ownMaterials.size() == cp->meshRenderer.size()) {
        ownMaterials_ = cp->ownMaterials;
        return;
    }
    // A missing renderer still adds an empty entry, which keeps the indices in step with
    // meshRenderer for Tint.
    for (const auto& renderer : cp->meshRenderer)
        ownMaterials_.push_back(renderer ? renderer->materials : MaterialArray{});
}

void BlockPlacement::Drag() {
    MenuUI* menu = context_.menu();
    GameObject* block = held_.get();
    // A block picked up from the vehicle sets editingBlock_ and is not dragged; it can only be
    // turned, confirmed or deleted.
    if (!block || editingBlock_ || (menu && menu->shop().shown())) return;
    engine::Ray ray;
    if (!context_.PointerRay(ray)) return;
    engine::Transform& held = block->transform();
    engine::RaycastHit hit;
    const bool hitSomething =
        engine::Physics::Raycast(ray.origin, ray.direction, hit, rules::kPointerRayLength, kVehicleLayerMask);
    if (hitSomething) {
        if (ConnectionPoint* under = rules::BlockOf(hit)) {
            // Snapping takes two frames: the first over a block collects its free points in the
            // branch below, and the following ones move the held block to the point nearest the
            // hit.
            if (under->gameObject()->GetInstanceID() == instanceId_) {
                float best = kNoPointYet;
                for (engine::Transform* point : freePoints_) {
                    const float d = engine::math::Distance(point->position(), hit.point);
                    if (d < best) {
                        best = d;
                        posPointConnect_ = point->position();
                        rotPointConnect_ = point->rotation();
                    }
                }
                const Vector3 offset = held.position() - posPointConnect_;
                // Moves only when the nearest point has changed, so the click sounds once for each
                // snap instead of on every frame.
                if (glm::dot(offset, offset) >= kSamePlace) {
                    held.SetPositionAndRotation(posPointConnect_, rotPointConnect_);
                    if (menu) context_.Play(menu->sounds().click());
                }
            } else {
                freePoints_.clear();
                instanceId_ = under->gameObject()->GetInstanceID();
                for (engine::Transform* point : under->pointConnection)
                    if (point && rules::IsFreePoint(*point)) freePoints_.push_back(point);
                if (under->pointConnection.empty()) return;
            }
        }
    } else {
        // Forgetting the target makes the next hit collect free points again, even on the same
        // block.
        instanceId_ = 0;
        posPointConnect_ = Vector3(0);
        // Off the vehicle the block floats at a fixed distance along the pointer ray.
        held.SetPosition(ray.GetPoint(kFreeDragDistance));
    }

    if (!Input::GetMouseButtonUp(0)) return;
    // Releasing over the vehicle opens the panel; a block at the world origin counts as not
    // snapped and is thrown away below.
    if (hitSomething && glm::dot(held.position(), held.position()) >= kSamePlace) {
        ShowRotationPanel();
        return;
    }
    // Let go off the vehicle: the new block was never taken from the count.
    engine::Destroy(block);
    held_ = nullptr;
    context_.host().StartCoroutine(PickUpPause());
    context_.vehicle().DropVanished();
    selection_.ClearNames();
    if (hooks_) hooks_->BlockReleased();
}

// Shared by a new block let go on the vehicle and a placed one picked up. From here until
// PickUpPause has run, checkBlock_ bars another pick-up.
void BlockPlacement::ShowRotationPanel() {
    if (MenuUI* menu = context_.menu()) {
        menu->build().ShowRotation(true);
        menu->shop().ShowBuyButton(false);
        context_.Play(menu->sounds().click());
    }
    if (hooks_) hooks_->BlockSnapped();
    RefreshPlacementTest();
    checkBlock_ = false;
    // Remembered so that HandMustEmpty can tell a panel closed from elsewhere from one that was
    // not opened yet.
    panelShown_ = true;
}

bool BlockPlacement::HandMustEmpty() const {
    MenuUI* menu = context_.menu();
    if (!menu) return false;
    // PutDown and DeleteBlock empty the hand when they hide the panel, so a hidden panel with a
    // block still held means something else closed it.
    if (panelShown_ && !menu->build().rotationShown()) return true;
    return CardUp(*menu);
}

// A card is modal: while one is up no press reaches the vehicle behind it.
bool BlockPlacement::CardUp(MenuUI& menu) {
    if (const CardShade* cards = menu.GetComponent<CardShade>(); cards && cards->topCard()) return true;
    return menu.cards().AnyShown();
}

void BlockPlacement::PutBack() {
    GameObject* block = held_.get();
    if (!block) return;
    // The same test as a put-down's: a block that came from the palette is new.
    if (!selection_.createName.empty()) {
        DeleteBlock();  // never taken from the stock
        return;
    }
    // Returns to the local pose saved by PickUp. PutDown is called directly, without the checks of
    // ConfirmBlock, so the return cannot be refused and leave the block in hand.
    block->transform().SetLocalPosition(pickedPosition_);
    block->transform().SetLocalRotation(pickedRotation_);
    RefreshPlacementTest();  // the mirrored companion follows it back
    PutDown();
    // The hand is empty by now, so this only updates the centre of mass.
    RefreshPlacementTest();
}

bool BlockPlacement::CanPickUp() const {
    if (!checkBlock_ || (hooks_ && hooks_->CoversVehicle())) return false;
    if (MenuUI* menu = context_.menu()) {
        if (menu->shop().shown() || CardUp(*menu)) return false;
    }
    // Presses in the lowest band of the screen do not pick up blocks.
    return Input::mousePosition().y >= kPickUpHeightFraction * static_cast<float>(engine::Screen::height);
}

void BlockPlacement::PickUp() {
    if (held_ || !Input::GetMouseButtonDown(0) || !CanPickUp()) return;
    engine::Ray ray;
    if (!context_.PointerRay(ray)) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, rules::kPointerRayLength,
                                  kVehicleLayerMask))
        return;
    ConnectionPoint* block = rules::BlockOf(hit);
    // The cabin can never be taken in hand.
    if (!block || block->gameObject()->name() == kCabinName) return;
    GameObject* obj = block->gameObject();
    held_ = obj;
    // Saved before the block can be turned, since PutBack needs the pose it had on the vehicle.
    pickedPosition_ = obj->transform().localPosition();
    pickedRotation_ = obj->transform().localRotation();
    selection_.name = obj->name();
    SetColliders(*obj, false);
    TakeMaterials(*obj);
    Tint(green_);
    // Stops Drag from moving the block and tells PutDown that it was already part of the vehicle.
    // It stays set until PickUpPause ends.
    editingBlock_ = true;
    if (hooks_) hooks_->BlockTaken(false);
    ShowRotationPanel();
}

void BlockPlacement::ConfirmBlock() {
    MenuUI* menu = context_.menu();
    if (menu) context_.Play(menu->sounds().click());
    GameObject* block = held_.get();
    // With nothing in hand or no vehicle bound, only the test and the centre of mass are
    // refreshed.
    if (!block || !context_.vehicle().bound()) return RefreshPlacementTest();
    // Uses the result of the last RefreshPlacementTest, so whatever moves the held block must call
    // that first. A refusal here or by the hooks leaves the block in hand with the panel open.
    if (cantBuilding_) {
        engine::Log::Info(kCantBuildLog);
        if (menu) context_.Play(menu->sounds().error());
        return;
    }
    if (hooks_ && !hooks_->PutDownRefusal().empty()) {
        if (menu) context_.Play(menu->sounds().error());
        return;
    }
    PutDown();
    RefreshPlacementTest();
}

// Needs a block in held_: both callers check this, and it is dereferenced without a further test.
void BlockPlacement::PutDown() {
    MenuUI* menu = context_.menu();
    GameObject* block = held_.get();
    // The second argument is true only for a block that is new to the vehicle.
    context_.vehicle().Attach(*block, !editingBlock_);
    SetColliders(*block, true);
    Tint(nullptr);
    // Its own start-up ran while it was tinted; the red flash must restore these.
    if (ConnectionPoint* cp = block->GetComponent<ConnectionPoint>()) cp->ownMaterials = ownMaterials_;
    held_ = nullptr;
    panelShown_ = false;
    if (menu) {
        menu->build().ShowRotation(false);
        context_.Play(menu->sounds().blockPlaced());
    }
    context_.host().StartCoroutine(PickUpPause());
    selection_.RefreshButton();
    // Companions count towards the stock too: a new block with one companion passes 1 + 1 = 2 to
    // TakeNewBlock.
    const int companions = hooks_ ? hooks_->PutDownCompanions() : 0;
    if (!selection_.createName.empty()) {
        shop_.TakeNewBlock(1 + companions);
    } else {
        if (menu) context_.Play(menu->sounds().click());
        figures_.Show();
        // A block moved or turned and put down again is saved at once, like a placement: a
        // confirmed turn must survive a quit.
        context_.vehicle().SaveNow();
    }
    selection_.button = nullptr;
    // Has to follow the createName test above, which separates a new block from a moved one.
    selection_.ClearNames();
    if (hooks_) hooks_->BlockReleased();
}

void BlockPlacement::TurnBlock(Turn turn) {
    if (MenuUI* menu = context_.menu()) context_.Play(menu->sounds().click());
    if (GameObject* block = held_.get()) {
        engine::Transform& t = block->transform();
        // By default the block turns in place about its own right axis; Left is the negative
        // direction.
        Vector3 pivot = t.position();
        ConnectionPoint* cp = block->GetComponent<ConnectionPoint>();
        // A rocket launcher turns about the middle of its mesh.
        if (cp && cp->definition() && cp->definition()->gun &&
            cp->definition()->gun->kind == WeaponKind::Rocket && !cp->meshRenderer.empty() &&
            cp->meshRenderer[0])
            pivot = cp->meshRenderer[0]->bounds().center;
        RotateAround(t, pivot, t.right(), turn == Turn::Left ? -kTurnDegrees : kTurnDegrees);
    }
    // The turn may have caused or cleared a collision, so the tint and cantBuilding_ are worked
    // out again.
    RefreshPlacementTest();
}

void BlockPlacement::DeleteBlock() {
    MenuUI* menu = context_.menu();
    if (menu) context_.Play(menu->sounds().click());
    if (GameObject* block = held_.get()) {
        engine::Destroy(block);
        Tint(nullptr);
        held_ = nullptr;
        panelShown_ = false;
        if (menu) menu->build().ShowRotation(false);
        context_.host().StartCoroutine(PickUpPause());
        // Companions go before DropVanished and the centre of mass, so both run after the whole
        // removal. A placed block with one companion passes 2 to ReturnPlacedBlock.
        const int companions = hooks_ ? hooks_->DeleteCompanions() : 0;
        context_.vehicle().DropVanished();
        context_.vehicle().CenterOfMass();
        // A new block thrown away was never taken from the count.
        if (selection_.createName.empty())
            shop_.ReturnPlacedBlock(1 + companions);
        else if (menu)
            context_.Play(menu->sounds().click());
        // Cleared only after createName has decided whether the stock gets anything back.
        selection_.ClearNames();
        if (menu) context_.Play(menu->sounds().blockPlaced());
        if (hooks_) hooks_->BlockReleased();
    }
    // Also runs with an empty hand, when it only recomputes the centre of mass.
    RefreshPlacementTest();
}

void BlockPlacement::RefreshPlacementTest() {
    GameObject* block = held_.get();
    if (ConnectionPoint* cp = block ? block->GetComponent<ConnectionPoint>() : nullptr) {
        // The result is kept for ConfirmBlock and shown at once as red or green. The hooks hear of
        // the move only after that.
        cantBuilding_ = CollisionBlock(*cp);
        Tint(cantBuilding_ ? red_ : green_);
        if (hooks_) hooks_->BlockMoved();
    }
    context_.vehicle().CenterOfMass();
}

// Started each time the hand empties. The delay keeps the click that ended one action from picking
// up a block straight away, and editingBlock_ is reset together with the permission.
engine::Routine BlockPlacement::PickUpPause() {
    co_await engine::WaitForSeconds(kPickUpPause);
    checkBlock_ = true;
    editingBlock_ = false;
}

}  // namespace game
