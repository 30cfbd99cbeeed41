#include "game/core/block_links.h"

BlockLinks& BlockLinks::Get() {
    static BlockLinks links;
    return links;
}
