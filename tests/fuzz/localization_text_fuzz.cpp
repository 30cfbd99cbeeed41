// The text table reader and the rich text of its texts: any document gives a bounded table
// (empty when unreadable), and every text splits into non-empty styled runs.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/rich_text.h"
#include "fuzz_check.h"
#include "game/core/localization_text.h"
#include "game/menu/localization.h"

using namespace game;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view xml(reinterpret_cast<const char*>(data), size);
    std::string error;
    LocalizationText::Table table = LocalizationText::Parse(xml, Localization::langs[0], &error);
    FuzzCheck(error.empty() || table.empty(), "a refused document gives an empty table");
    FuzzCheck(table.size() <= LocalizationText::kMaxKeys, "the table holds at most kMaxKeys keys");
    for (const auto& [key, text] : table) {
        FuzzCheck(!key.empty() && key.size() <= LocalizationText::kMaxKeyBytes, "keys are bounded");
        FuzzCheck(text.size() <= LocalizationText::kMaxTextBytes, "texts are bounded");
        size_t shown = 0;
        for (const engine::ui::TextRun& run : engine::ui::RichText::Parse(text, engine::Color::White())) {
            FuzzCheck(!run.text.empty(), "a rich text run is not empty");
            FuzzCheck(run.size >= 0, "a rich text size is not negative");
            shown += run.text.size();
        }
        FuzzCheck(shown <= text.size(), "rich text shows no more characters than it has");
    }
    return 0;
}
