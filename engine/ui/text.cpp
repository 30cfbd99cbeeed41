/*
 * Strips tags only when richText is set; otherwise tag-like characters count as literal text and
 * are returned unchanged.
 */
#include "engine/ui/text.h"

#include "engine/ui/rich_text.h"

namespace engine::ui {

std::string Text::PlainText() const {
    return richText ? RichText::Strip(text) : text;
}

void Text::Inspect(Inspector& out) const {
    Graphic::Inspect(out);
    out.Field("text", text);
    out.Field("fontSize", fontSize);
}

}  // namespace engine::ui
