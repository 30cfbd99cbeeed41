#pragma once
// The battle HUD's mission display: the panel PanelMission (hidden until a mission starts) with
// the time, record and result texts, the money text, the HUD's audio source and the mission
// sounds. Every battle scene has it; only the map's missions show it.
namespace engine {
class GameObject;
}

namespace game {

class UIelement;

void BuildMissionPanel(UIelement& hud, engine::GameObject& canvas);

}  // namespace game
