#pragma once
// The garage's build controller, on the menu's object. It owns the parts that do the work
// and gives the buttons their named handlers:
//   palette   - block kind tabs and choosing a block;
//   placement - the block in hand: drag, turn, confirm, pick up, delete;
//   shop      - buying and selling, and the stock changes of placing and deleting;
//   figures   - the figures panel and the block count;
//   launcher  - the check before play and starting a mode;
//   tools     - mirror building, undo and redo, blueprints.
#include <string>

#include "engine/core/component.h"
#include "game/core/block_type.h"
#include "game/garage/block_palette.h"
#include "game/garage/block_placement.h"
#include "game/garage/block_selection.h"
#include "game/garage/block_shop.h"
#include "game/garage/figures_display.h"
#include "game/garage/garage_context.h"
#include "game/garage/garage_slots.h"
#include "game/garage/garage_tools.h"
#include "game/garage/mode_launcher.h"

namespace game {

class ButtonBlock;

class BuildVehicle : public engine::Component {
public:
    // Button handlers.
    void ChooseTab(BlockType kind) { palette_.ChooseTab(kind); }
    void SelectBlock(ButtonBlock* button, const std::string& block, const std::string& icon) {
        palette_.Select(button, block, icon, placement_.blockInHand());
    }
    void ConfirmBlock() { placement_.ConfirmBlock(); }
    void TurnBlock(Turn turn) { placement_.TurnBlock(turn); }
    void DeleteBlock() { placement_.DeleteBlock(); }
    void BuyBlock() {
        tools_.Recorded([this] { shop_.Buy(); });
    }
    void SellBlock() {
        tools_.Recorded([this] { shop_.Sell(); });
    }
    void ToggleMirror() { tools_.ToggleMirror(); }
    void Undo() { tools_.Undo(); }
    void Redo() { tools_.Redo(); }
    void CopyVehicle() { tools_.CopyVehicle(); }
    void PasteVehicle() { tools_.PasteVehicle(); }
    void BuildPasted() { tools_.BuildPasted(); }
    void CancelPaste() { tools_.CancelPaste(); }
    void StartMode(Mode mode) {
        placement_.PutBack();
        launcher_.StartMode(mode);
    }
    // Garage slots and block capacity.
    void ChooseSlot(int slot) { slots_.ChooseSlot(slot); }
    void SetActiveGarage() { slots_.SetActiveGarage(); }
    void OpenCapacityPanel() { slots_.OpenCapacityPanel(); }
    void BuyCapacity() { slots_.BuyCapacity(); }
    void UpdateSpaceBlock() { slots_.UpdateSpaceBlock(); }
    void RefreshNumberBlock() { slots_.RefreshNumberBlock(); }
    GarageSlots& slots() { return slots_; }
    // Reloads the vehicle from its file, after the block in hand is put back.
    void ReloadVehicle();

    const BlockPalette& palette() const { return palette_; }
    const BlockPlacement& placement() const { return placement_; }
    FiguresDisplay& figures() { return figures_; }
    GarageTools& tools() { return tools_; }
    const BlockSelection& selection() const { return selection_; }
    // Tests: choose a block as the palette would, without its panel.
    void SetSelection(const std::string& block, int price);

    void Inspect(engine::Inspector& out) const override;
    std::string TypeName() const override { return "BuildVehicle"; }

protected:
    void Start() override;
    void Update() override;

private:
    GarageContext context_;
    BlockSelection selection_;
    FiguresDisplay figures_{context_};
    BlockPalette palette_{context_, selection_};
    BlockShop shop_{context_, selection_, palette_, figures_};
    BlockPlacement placement_{context_, selection_, shop_, figures_};
    ModeLauncher launcher_{context_, figures_};
    GarageTools tools_{context_, selection_, palette_, placement_, figures_};
    GarageSlots slots_{context_, figures_, placement_};
};

}  // namespace game
