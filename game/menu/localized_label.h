#pragma once
// A text widget that shows the text of one key of the text table, filled when the scene has
// started (after the scene's language was chosen) and whenever Refresh is called.
#include <string>

#include "engine/core/component.h"

namespace game {

class LocalizedLabel : public engine::Component {
public:
    std::string key;

    void Refresh();
    std::string TypeName() const override { return "LocalizedLabel"; }

protected:
    void Start() override { Refresh(); }
};

}  // namespace game
