#pragma once
// The garage's lifetime statistics: a button under the figures opens "PanelPlayerInfo" with
// the statistics list (destroyed, damage, blocks shot down per mode), refreshed each time it
// opens; and the frame-rate text "textFPS" in the top right corner.
namespace engine {
class GameObject;
}

namespace game {

void BuildPlayerInfo(engine::GameObject& canvas);

}  // namespace game
