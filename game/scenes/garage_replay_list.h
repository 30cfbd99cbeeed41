#pragma once
// The garage's list of recorded battles: a "Replays" button under the garage tools opens a
// panel of the newest replays, newest first; choosing one plays it back in its battle scene.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class MenuUI;

// Fills the rows of the panel from the replay folder whenever the panel opens.
class ReplayList : public engine::Component {
public:
    std::vector<engine::Weak<engine::GameObject>> rows;  // buttons, one per replay shown
    engine::Weak<engine::ui::Text> textStatus;           // why a chosen replay cannot play
    engine::Weak<MenuUI> menu;                           // its loading panel covers the scene change

    void Refresh();
    // Plays the replay of row `index`; false (and a status line) when it cannot be played.
    bool Choose(size_t index);
    std::string TypeName() const override { return "ReplayList"; }

protected:
    void OnEnable() override { Refresh(); }

private:
    std::vector<std::filesystem::path> files_;
};

void BuildReplayList(MenuUI& menu, engine::GameObject* canvas);

}  // namespace game
