#pragma once
// Captions of the progression panels that read the text table: the layout writes a caption
// as "{{key}}", and when the scene starts (the language is chosen by then) every such caption
// under this object gets its text; Refresh() does it again after a change of language.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine::ui {
class Text;
}

namespace game {

class LocalizedCaptions : public engine::Component {
public:
    // "{{key}}": the caption the layout writes for a text of the table.
    static std::string Marker(std::string_view key);

    void Refresh();
    std::string TypeName() const override { return "LocalizedCaptions"; }

protected:
    void Start() override;

private:
    std::vector<std::pair<engine::Weak<engine::ui::Text>, std::string>> captions_;
    bool collected_ = false;
};

}  // namespace game
