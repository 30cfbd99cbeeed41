#pragma once
// A label. Rich text colour and style tags stay in `text`; RichText parses them for
// drawing and PlainText() drops them for comparisons.
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_anchor.h"

namespace engine::ui {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool resizeTextForBestFit = false;
    float lineSpacing = 1.0f;

    Text() { raycastTarget = true; }
    void SetText(std::string value) { text = std::move(value); }
    std::string PlainText() const;

    void Inspect(Inspector& out) const override;
};

}  // namespace engine::ui
