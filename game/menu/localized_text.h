#pragma once
// A caption that shows one text of the table: put on a text widget with its key, it takes
// the current language's text when enabled and after every language change. `fallback`
// serves keys the table may lack (block names of blocks added as data only).
#include <string>

#include "engine/core/component.h"

namespace engine {
class World;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class LocalizedText : public engine::Component {
public:
    std::string key;
    std::string fallback;  // empty: the table's own fallback text
    std::string prefix, suffix;

    void Refresh();
    // The table's text of key, or fallback when the table has none.
    static std::string TextOr(const std::string& key, const std::string& fallback);
    // Makes text show key's text between prefix and suffix (a caption made with a number in
    // it), now and after every change of language; the text's caption is made once.
    static void Show(engine::ui::Text* text, const std::string& key, const std::string& suffix = "",
                     const std::string& prefix = "");
    // Every caption of the world, shown or hidden.
    static void RefreshAll(engine::World& world);

    std::string TypeName() const override { return "LocalizedText"; }

protected:
    void OnEnable() override { Refresh(); }
};

}  // namespace game
