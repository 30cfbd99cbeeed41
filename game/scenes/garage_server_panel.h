#pragma once
// The garage's server choice: the scrolling list of servers, the players and servers summary,
// the connect button, the update notice and the line that says how joining went.
namespace engine {
class GameObject;
}

namespace game {

class MenuUI;

void BuildServerPanel(MenuUI& menu, engine::GameObject* canvas);

}  // namespace game
