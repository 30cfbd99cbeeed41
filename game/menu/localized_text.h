#pragma once
// A caption that shows one text of the table: put on a text widget with its key, it takes
// the current language's text when enabled and after every language change. `fallback`
// serves keys the table may lack (block names of blocks added as data only).
#include <string>

#include "engine/core/component.h"

namespace engine {
class World;
}

namespace game {

class LocalizedText : public engine::Component {
public:
    std::string key;
    std::string fallback;  // empty: the table's own fallback text
    std::string prefix, suffix;

    void Refresh();
    // The table's text of key, or fallback when the table has none.
    static std::string TextOr(const std::string& key, const std::string& fallback);
    // Every caption of the world, shown or hidden.
    static void RefreshAll(engine::World& world);

    std::string TypeName() const override { return "LocalizedText"; }

protected:
    void OnEnable() override { Refresh(); }
};

}  // namespace game
