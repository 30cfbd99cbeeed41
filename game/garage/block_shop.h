#pragma once

namespace game {

// The shop side of the garage: buying and selling the selected block, and the stock changes
// when a block is put on the vehicle or deleted from it, with their sounds and panels.
class BlockPalette;
class FiguresDisplay;
class GarageContext;
struct BlockSelection;

class BlockShop {
public:
    BlockShop(GarageContext& context, BlockSelection& selection, BlockPalette& palette,
              FiguresDisplay& figures)
        : context_(context), selection_(selection), palette_(palette), figures_(figures) {}

    // The buy button.
    void Buy();
    // The sale confirmation: half the price back.
    void Sell();
    // New blocks of the selected kind were confirmed on the vehicle (a mirrored pair is two):
    // that many fewer owned, saved with the vehicle.
    void TakeNewBlock(int count = 1);
    // Placed blocks of that kind were deleted: that many more owned, saved with the vehicle.
    void ReturnPlacedBlock(int count = 1);

private:
    GarageContext& context_;
    BlockSelection& selection_;
    BlockPalette& palette_;
    FiguresDisplay& figures_;
};

}  // namespace game
