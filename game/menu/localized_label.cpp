/*
 * Puts the table's text for key into the Text widget on the same object, if there is one.
 */
#include "game/menu/localized_label.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/menu/localization_text.h"

namespace game {

void LocalizedLabel::Refresh() {
    if (auto* text = gameObject()->GetComponent<engine::ui::Text>())
        text->SetText(LocalizationText::GetText(key));
}

}  // namespace game
