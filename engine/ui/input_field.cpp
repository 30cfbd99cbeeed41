/*
 * Holds the text of an entry field and edits it while it has focus. A click selects the object and
 * sets focused_, after which TypeText and Backspace change text_, refreshing the display before
 * listeners are called. Submitting, disabling or losing the selection ends the edit, and focused_
 * is cleared before onEndEdit runs.
 */
#include "engine/ui/input_field.h"

#include <cctype>

#include "engine/core/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"

namespace engine::ui {
namespace {
// Length of the UTF-8 sequence starting with byte b (1 for stray continuation bytes).
size_t SeqLength(unsigned char b) {
    // Tested from the largest lead byte down: 0xE2 fails here and gives 3.
    if (b >= 0xF0) return 4;
    if (b >= 0xE0) return 3;
    if (b >= 0xC0) return 2;
    return 1;
}
int CountChars(const std::string& s) {
    int n = 0;
    // Continuation bytes have the form 10xxxxxx and are not counted, so a two-byte letter adds
    // one.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}
std::string CutToChars(const std::string& s, int limit) {
    if (limit <= 0) return s;
    int n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // True at the first byte of the character just past the limit, so no character is split:
        // limit 2 on "abc" cuts at index 2.
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && n++ == limit) return s.substr(0, i);
    }
    return s;
}
}  // namespace

void InputField::Start() {
    ShowText();
}

void InputField::SetText(std::string value) {
    value = CutToChars(value, characterLimit);
    // Compared after the cut, so a value that differs only beyond the limit fires nothing.
    if (value == text_) return;
    text_ = std::move(value);
    ShowText();
    onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string value) {
    text_ = CutToChars(value, characterLimit);
    ShowText();
}

void InputField::ShowText() {
    if (Text* t = textComponent.get()) t->text = text_;
    if (Graphic* p = placeholder.get()) p->gameObject()->SetActive(text_.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    // Selecting first lets the previously selected field end its edit before this one takes focus.
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
    focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    // Clearing the selection calls OnDeselect on this field, which returns early because focused_
    // is already false, so onEndEdit fires once. Existing is used so that no event system is made
    // just to drop focus.
    if (EventSystem* es = EventSystem::Existing(); es && es->currentSelectedGameObject() == gameObject())
        es->SetSelectedGameObject(nullptr);
    onEndEdit.Invoke(text_);
}

bool InputField::Accepts(std::string_view ch) const {
    unsigned char c = static_cast<unsigned char>(ch[0]);
    if (c < 0x20 || c == 0x7F) return false;  // control characters never enter the text
    switch (contentType) {
        case ContentType::Standard:
        case ContentType::Name:
            return true;
        case ContentType::IntegerNumber:
            return std::isdigit(c) || (c == '-' && text_.empty());
        // Point and comma share one allowance: after "1.5" neither is accepted.
        case ContentType::DecimalNumber:
            return std::isdigit(c) || (c == '-' && text_.empty()) ||
                   ((c == '.' || c == ',') && text_.find_first_of(".,") == std::string::npos);
        case ContentType::Alphanumeric:
            return std::isalnum(c) != 0;
    }
    return true;
}

void InputField::TypeText(std::string_view utf8) {
    if (!focused_ || !IsInteractable()) return;
    for (size_t i = 0; i < utf8.size();) {
        // Limited to the bytes left, in case the input ends inside a sequence.
        size_t len = std::min(SeqLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
        std::string_view ch = utf8.substr(i, len);
        i += len;
        if (ch == "\b") {
            Backspace();
            continue;
        }
        if (ch == "\n" || ch == "\r") {
            Submit();
            return;  // focus is gone: the rest is not for this field
        }
        if (!Accepts(ch)) continue;
        // Skips the character but keeps reading, so a later backspace or newline still works.
        if (characterLimit > 0 && CountChars(text_) >= characterLimit) continue;
        text_.append(ch);
        ShowText();
        onValueChanged.Invoke(text_);
    }
}

void InputField::Backspace() {
    if (!focused_ || text_.empty()) return;
    // Steps back from the last byte to the lead byte, so the whole character is erased.
    size_t cut = text_.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
    text_.erase(cut);
    ShowText();
    onValueChanged.Invoke(text_);
}

void InputField::Submit() {
    DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnDeselect() {
    // The event system already moved its selection; only the edit ends here.
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::Inspect(Inspector& out) const {
    Selectable::Inspect(out);
    out.Field("text", text_);
    out.Field("isFocused", focused_);
}

}  // namespace engine::ui
