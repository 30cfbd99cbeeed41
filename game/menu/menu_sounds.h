#pragma once
// The garage's sounds: clicks, refusals, sales and the loot box.
#include "engine/audio/audio_clip.h"

namespace game {

class MenuSounds {
public:
    // The synthesised clips by name; a silent clip of the same length where the synth has
    // not run (tests that build the garage alone).
    void Load();

    const engine::AudioClipPtr& click() const { return click_; }
    const engine::AudioClipPtr& error() const { return error_; }
    const engine::AudioClipPtr& noMoney() const { return noMoney_; }
    const engine::AudioClipPtr& cash() const { return cash_; }  // a block or a slot bought
    const engine::AudioClipPtr& blockPlaced() const { return blockPlaced_; }
    const engine::AudioClipPtr& sale() const { return sale_; }  // a block sold
    const engine::AudioClipPtr& openBox() const { return openBox_; }

private:
    engine::AudioClipPtr click_, error_, noMoney_, cash_, blockPlaced_, sale_, openBox_;
};

}  // namespace game
