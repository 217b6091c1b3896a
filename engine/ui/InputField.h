#pragma once
#include <string>
#include <vector>

#include "engine/core/Call.h"
#include "engine/core/Codec.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Text;

enum class ContentType { Standard, IntegerNumber, DecimalNumber };

// A one-line text box: typed into from the keyboard while it is selected.
class InputField : public Selectable {
public:
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // 0: no limit
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;  // shown while the text is empty
    // Calls without an "arg" receive the text.
    std::vector<Call> onEndEdit;
    std::vector<Call> onValueChanged;

    const std::string& text() const { return text_; }
    // Keeps only what the content type allows, up to the limit.
    void SetText(const std::string& t);
    // The text as a whole number (0, or `fallback`, when it holds none).
    int intValue(int fallback = 0) const;
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnSubmit() override;
    // Clicking a text box is how a player starts typing into it.
    bool SelectsOnPointerPress() const override { return true; }
    void OnSelect() override { ActivateInputField(); }
    void OnDeselect() override { DeactivateInputField(); }
    void Update() override;
    void LateUpdate() override;

private:
    std::string Filter(const std::string& t) const;
    void Type(char c);
    std::string text_;
    bool focused_ = false;
};

}  // namespace engine::ui

ENGINE_ENUM(engine::ui::ContentType, {"Standard", engine::ui::ContentType::Standard},
            {"IntegerNumber", engine::ui::ContentType::IntegerNumber},
            {"DecimalNumber", engine::ui::ContentType::DecimalNumber})
