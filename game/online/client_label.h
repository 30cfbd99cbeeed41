#pragma once
// The name-and-strength label over another player's vehicle ("clientCanvas"): a small canvas
// above the vehicle root with the player's name and a strength bar, hidden until the vehicle
// turns out to be a remote copy.
namespace engine {
class GameObject;
}

namespace game {

class LookAtLabel;

// Builds the hidden label under the root and returns its label component.
LookAtLabel* BuildClientLabel(engine::GameObject& root);

}  // namespace game
