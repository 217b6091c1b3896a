/*
 * Collects key presses into a string while focused, and passes every change through one filter.
 * Selecting or submitting the field starts an edit, and deselecting or submitting again ends it;
 * Update reads keys only in between, and LateUpdate copies the result to the text and placeholder
 * widgets. onValueChanged runs when the filtered text differs, onEndEdit when an edit ends.
 */
#include "engine/ui/InputField.h"

#include <cstdlib>

#include "engine/core/Reflect.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

namespace engine::ui {

ENGINE_REFLECT(InputField, Selectable) {
    r.field("contentType", &InputField::contentType)
        .field("characterLimit", &InputField::characterLimit)
        .field("textComponent", &InputField::textComponent)
        .field("placeholder", &InputField::placeholder)
        .field("onEndEdit", &InputField::onEndEdit)
        .field("onValueChanged", &InputField::onValueChanged)
        .property("text", &InputField::text, &InputField::SetText);
    r.op("SetText", &InputField::SetText)
        .op("ActivateInputField", &InputField::ActivateInputField)
        .op("DeactivateInputField", &InputField::DeactivateInputField);
}

// Dropped characters do not use up the limit: for IntegerNumber with limit 2, "a1b23" gives "12".
// A minus is kept only in first place and a second point is dropped, so DecimalNumber turns
// "1.2.3" into "1.23".
std::string InputField::Filter(const std::string& t) const {
    std::string out;
    bool point = false;
    for (char c : t) {
        bool ok = true;
        if (contentType == ContentType::IntegerNumber)
            ok = (c >= '0' && c <= '9') || (c == '-' && out.empty());
        else if (contentType == ContentType::DecimalNumber) {
            ok = (c >= '0' && c <= '9') || (c == '-' && out.empty()) || (c == '.' && !point);
            point |= c == '.';
        }
        if (!ok) continue;
        if (characterLimit > 0 && static_cast<int>(out.size()) >= characterLimit) break;
        out += c;
    }
    return out;
}

void InputField::SetText(const std::string& t) {
    std::string f = Filter(t);
    // Compared after filtering, so a rejected key raises no onValueChanged.
    if (f == text_) return;
    text_ = f;
    Call::InvokeAll(onValueChanged, text_);
}

int InputField::intValue(int fallback) const {
    // Without this check strtol would turn empty text into 0 instead of the fallback.
    if (text_.empty() || text_ == "-") return fallback;
    char* end = nullptr;
    long v = std::strtol(text_.c_str(), &end, 10);
    // The whole text must parse: "1.5" stops at the point and gives the fallback.
    return end && *end == '\0' ? static_cast<int>(v) : fallback;
}

void InputField::ActivateInputField() {
    if (IsInteractable()) focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the calls, so one that deselects this field does not run onEndEdit a second
    // time.
    focused_ = false;
    Call::InvokeAll(onEndEdit, text_);
}

void InputField::OnSubmit() {
    if (focused_)
        DeactivateInputField();
    else
        ActivateInputField();
}

void InputField::Type(char c) { SetText(text_ + c); }

void InputField::Update() {
    if (!focused_) return;
    // Losing interactivity in the middle of an edit still runs onEndEdit with the text so far.
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    bool shift = Input::GetKey("left shift") || Input::GetKey("right shift");
    for (char c = 'a'; c <= 'z'; ++c)
        if (Input::GetKeyDown(std::string(1, c)))
            Type(shift ? static_cast<char>(c - 'a' + 'A') : c);
    for (char c = '0'; c <= '9'; ++c)
        if (Input::GetKeyDown(std::string(1, c)) || Input::GetKeyDown(std::string("keypad ") + c))
            Type(c);
    if (Input::GetKeyDown("space")) Type(' ');
    if (Input::GetKeyDown("minus") || Input::GetKeyDown("-") || Input::GetKeyDown("keypad minus"))
        Type('-');
    if (Input::GetKeyDown("period") || Input::GetKeyDown(".")) Type('.');
    if (Input::GetKeyDown("backspace") && !text_.empty()) {
        // Removes a whole UTF-8 character: for 0xC3 0xA9 the loop drops the continuation byte
        // 0xA9, then the lead byte 0xC3 goes.
        std::string t = text_;
        while (!t.empty() && (static_cast<unsigned char>(t.back()) & 0xC0) == 0x80) t.pop_back();
        if (!t.empty()) t.pop_back();
        SetText(t);
    }
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    if (Text* t = textComponent.get()) t->text = text_;
    if (Graphic* p = placeholder.get(); p && p->enabled() != text_.empty())
        p->SetEnabled(text_.empty());
}

}  // namespace engine::ui
