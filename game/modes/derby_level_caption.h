#pragma once
// The derby level as the player reads it, on the battle's HUD and in the garage's mode choice:
// "Level 1" for the first ("levelAI" 0), in the player's language.
#include "game/menu/widget_kit.h"

namespace engine {
class GameObject;
}

namespace game {

// The stored level counted from 1; past the last level the last one is what is fought.
int ShownDerbyLevel(int levelAI);
// The caption for the stored "levelAI".
widgets::Words DerbyLevelCaption();
// The caption as a label "TextDerbyLevel" under parent.
void AddDerbyLevelLabel(engine::GameObject* parent, engine::Vector2 anchor, engine::Vector2 pos,
                        int fontSize);

}  // namespace game
