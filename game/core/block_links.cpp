/*
 * Keeps the single shared BlockLinks, built with empty answers on first use.
 */
#include "game/core/block_links.h"

namespace game {

BlockLinks& BlockLinks::Get() {
    static BlockLinks links;
    return links;
}

}  // namespace game
