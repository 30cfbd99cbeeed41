#pragma once
// The block in hand: taking a new one from the palette, dragging it onto a free connection
// point, turning, confirming and deleting it, and picking up a placed block.
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/math.h"
#include "engine/render/material.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class BlockShop;
class PlacementHooks;
class FiguresDisplay;
class GarageContext;
class MenuUI;
struct BlockSelection;

enum class Turn { Left, Right };  // −90 and +90 degrees about the block's own right axis

class BlockPlacement {
public:
    using MaterialArray = std::vector<std::shared_ptr<engine::Material>>;

    static constexpr float kFreeDragDistance = 5.0f;        // a block off the vehicle hangs this far out
    static constexpr float kDragStartWidthFraction = 0.1f;  // of the screen width, above the palette
    static constexpr float kPickUpHeightFraction = 0.15f;   // of the screen height
    static constexpr float kPickUpPause = 0.5f;             // seconds after a block is put down
    static constexpr float kTurnDegrees = 90.0f;

    BlockPlacement(GarageContext& context, BlockSelection& selection, BlockShop& shop,
                   FiguresDisplay& figures)
        : context_(context), selection_(selection), shop_(shop), figures_(figures) {}

    void Start();
    // Mirror building and the history hear of every step of the block in hand.
    void SetHooks(PlacementHooks* hooks) { hooks_ = hooks; }
    // Every frame, after the figures are counted.
    void Update();

    void ConfirmBlock();
    void TurnBlock(Turn turn);
    void DeleteBlock();
    // Leaves no block in hand before the garage does something else (a slot, a mode, a reload,
    // a card): a new block is thrown away, a picked-up one goes back where it stood.
    void PutBack();
    // Tests the block in hand where it stands and tints it; then the mass centre.
    void RefreshPlacementTest();
    // A card of the garage is up: it is modal, nothing behind it is built on.
    static bool CardUp(MenuUI& menu);

    bool blockInHand() const { return static_cast<bool>(held_); }
    engine::GameObject* heldBlock() const { return held_.get(); }
    const std::shared_ptr<engine::Material>& green() const { return green_; }
    const std::shared_ptr<engine::Material>& red() const { return red_; }
    bool cantBuilding() const { return cantBuilding_; }
    bool checkBlock() const { return checkBlock_; }
    bool editingBlock() const { return editingBlock_; }

private:
    bool AtBlockLimit();
    void CreateBlock();
    void Drag();
    bool CanPickUp() const;
    // A card covers the garage, or something hid the rotation panel of a snapped block.
    bool HandMustEmpty() const;
    void PickUp();
    void ShowRotationPanel();
    void PutDown();
    engine::Routine PickUpPause();
    // Tints the block in hand, or gives back its own materials with null.
    void Tint(const std::shared_ptr<engine::Material>& transparent);
    void TakeMaterials(engine::GameObject& block);

    GarageContext& context_;
    BlockSelection& selection_;
    BlockShop& shop_;
    FiguresDisplay& figures_;

    engine::Weak<engine::GameObject> held_;
    engine::Vector3 posPointConnect_{0};
    engine::Quaternion rotPointConnect_{1, 0, 0, 0};
    bool cantBuilding_ = false;
    bool checkBlock_ = false;
    bool editingBlock_ = false;
    bool panelShown_ = false;            // the rotation panel opened for the block in hand
    engine::Vector3 pickedPosition_{0};  // where a picked-up block stood, in its parent's space
    engine::Quaternion pickedRotation_{1, 0, 0, 0};
    uint64_t instanceId_ = 0;  // the placed block under the pointer last frame
    std::vector<engine::Transform*> freePoints_;
    std::vector<MaterialArray> ownMaterials_;
    std::shared_ptr<engine::Material> green_, red_;
    PlacementHooks* hooks_ = nullptr;
};

}  // namespace game
