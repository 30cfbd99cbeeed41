/*
 * Refreshes the chosen button's count, or does nothing without one.
 */
#include "game/garage/block_selection.h"

#include "game/garage/button_block.h"

namespace game {

void BlockSelection::RefreshButton() const {
    if (ButtonBlock* b = button.get()) b->CheckNumberBlock();
}

}  // namespace game
