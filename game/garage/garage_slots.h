#pragma once
// The three garage slots and the block capacity: choosing and buying a slot, the slot
// labels, and buying capacity one block at a time. A part of the build controller.
#include <array>
#include <cstdint>

#include "engine/core/object.h"
#include "game/core/safe_int.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class BlockPlacement;
class FiguresDisplay;
class GarageContext;

class GarageSlots {
public:
    static constexpr int kSlots = 3;
    static constexpr std::array<int32_t, kSlots> kSlotPrices{1500, 2000, 5000};  // slot 0 is never bought
    static constexpr int32_t kCapacityPricePerBlock = 100;
    static constexpr int32_t kCapacityPriceOffset = 900;  // price = capacity x 100 - 900
    static constexpr int32_t kLeastCapacityPrice = 100;   // the price at the starting capacity of 10

    struct Refs {                                                       // set by the scene layout
        std::array<engine::Weak<engine::ui::Text>, kSlots> text_place;  // the slot buttons' labels
    };
    Refs refs;

    GarageSlots(GarageContext& context, FiguresDisplay& figures, BlockPlacement& placement)
        : context_(context), figures_(figures), placement_(placement) {}

    // The garage start: the slot labels shown.
    void Start();
    // A slot button 0..2: loads a slot the player owns, buys another one.
    void ChooseSlot(int slot);
    // The slot panel's toggle.
    void SetActiveGarage();
    // The capacity panel with the price of the next block of capacity.
    void OpenCapacityPanel();
    // One more block of capacity, when it fits the vehicle file and the wallet.
    void BuyCapacity();
    // Capacity and block count read again into the count text.
    void UpdateSpaceBlock();
    // The next frame shows count, colour and figures again.
    void RefreshNumberBlock();

    // The slot buttons' labels again (after a change of language).
    void RefreshLabels();

    static bool Bought(int slot);
    static int CurrentSlot();
    // (capacity - 9) x 100, never below the price at the starting capacity.
    static int32_t CapacityPrice(int32_t capacity);
    // The most blocks a vehicle file holds, the cabin included: capacity is never sold past it.
    static int32_t MostCapacity();

private:
    void NoMoney();
    GarageContext& context_;
    FiguresDisplay& figures_;
    BlockPlacement& placement_;
    SafeInt maxBlockNumber_;  // the capacity as last read
};

}  // namespace game
