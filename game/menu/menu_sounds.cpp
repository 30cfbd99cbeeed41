#include "game/menu/menu_sounds.h"

#include <string>

#include "engine/audio/audio_clips.h"

namespace game {

namespace {
// The length in seconds is used only when the lookup fails; a registered clip keeps its own.
engine::AudioClipPtr Sound(const std::string& name, float seconds) {
    if (engine::AudioClipPtr clip = engine::AudioClips::Get(name)) return clip;
    return engine::AudioClip::Create(name, seconds);
}
}  // namespace

void MenuSounds::Load() {
    cash_ = Sound("cash", 0.6f);
    click_ = Sound("click", 0.1f);
    blockPlaced_ = Sound("block_placed", 0.3f);
    noMoney_ = Sound("no_money", 0.5f);
    error_ = Sound("error", 0.4f);
    sale_ = Sound("sale", 0.6f);
    openBox_ = Sound("loot_box", 0.8f);
}

}  // namespace game
