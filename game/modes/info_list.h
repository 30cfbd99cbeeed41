#pragma once
// The lifetime statistics list: destroyed vehicles, damage and shot-down blocks for each of
// the mission map, the derby, the mirror arena and online battles, read once when it starts.
#include <array>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace game {

class InfoList : public engine::Component {
public:
    using TextRef = engine::Weak<engine::ui::Text>;
    static constexpr int kModes = 4;  // map, derby, mirror, online: the "typeGame" numbers 0 ... 3

    TextRef NumDestroyedArena, TextNumDamageArena, TextNumShotDownBlocksArena;
    TextRef NumDestroyedDerby, TextNumDamageDerby, TextNumShotDownBlocksDerby;
    TextRef NumDestroyedMirror, TextNumDamageMirror, TextNumShotDownBlocksMirror;
    TextRef NumDestroyedOnline, TextNumDamageOnline, TextNumShotDownBlocksOnline;

    // Destroyed, damage and shot-down texts of mode 0 ... 3.
    std::array<TextRef*, 3> TextsOf(int mode);
    void Refresh();

    std::string TypeName() const override { return "InfoList"; }

protected:
    void Start() override { Refresh(); }
};

}  // namespace game
