#include "game/garage/block_selection.h"

#include "game/garage/button_block.h"

void BlockSelection::RefreshButton() const {
    if (ButtonBlock* b = button.get()) b->CheckNumberBlock();
}
