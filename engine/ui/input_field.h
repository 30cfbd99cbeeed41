#pragma once
// A one-line text entry. A click focuses it; while focused the EventSystem hands it the
// characters typed each frame (Input::inputString), Backspace removes the last character,
// Return ends the edit. onValueChanged runs once per character; onEndEdit when focus goes.
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class Text;

enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name };

class InputField : public Selectable, public IPointerClickHandler, public IDeselectHandler {
public:
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;
    Weak<Text> textComponent;   // shows the text
    Weak<Graphic> placeholder;  // shown while the text is empty
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // characters (not bytes); 0 means no limit

    const std::string& text() const { return text_; }
    // Cut to the limit; fires onValueChanged when the text changes.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);

    bool isFocused() const { return focused_; }
    void ActivateInputField();    // take keyboard focus
    void DeactivateInputField();  // drop it (fires onEndEdit when it was focused)

    // Called by the EventSystem while focused. Each accepted character fires onValueChanged.
    void TypeText(std::string_view utf8);
    void Backspace();
    void Submit();

    void OnPointerClick(PointerEventData& data) override;
    void OnDeselect() override;
    void Inspect(Inspector& out) const override;

protected:
    void Start() override;
    void OnDisable() override;

private:
    bool Accepts(std::string_view ch) const;
    void ShowText();
    std::string text_;
    bool focused_ = false;
};

}  // namespace engine::ui
