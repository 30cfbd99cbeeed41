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
    // A new block was confirmed on the vehicle: one fewer owned, saved with the vehicle.
    void TakeNewBlock();
    // A placed block was deleted: one more owned, saved with the vehicle.
    void ReturnPlacedBlock();

private:
    GarageContext& context_;
    BlockSelection& selection_;
    BlockPalette& palette_;
    FiguresDisplay& figures_;
};

}  // namespace game
