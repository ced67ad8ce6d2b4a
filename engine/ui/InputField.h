#pragma once
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

// An editable text. Tapping it focuses it; while focused it takes the characters typed each
// frame (`Input::InputString`: '\b' deletes, a newline ends a single-line edit). Text set or
// typed is cleaned by the content type and cut to the character limit (counted in characters,
// not bytes). Losing the selection ends the edit and raises `onEndEdit`.
class InputField : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    enum class ContentType {
        Standard,
        Autocorrected,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin,
        Custom
    };
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };
    enum class CharacterValidation { None, Integer, Decimal, Alphanumeric, Name, EmailAddress };
    enum class KeyboardType {
        Default,
        ASCIICapable,
        NumbersAndPunctuation,
        URL,
        NumberPad,
        PhonePad,
        NamePhonePad,
        EmailAddress,
        Social,
        Search
    };

    InputField();
    InputField(const InputField& other);
    ~InputField() override;

    Delegate<void(const std::string&)> onValueChanged;
    Delegate<void(const std::string&)> onEndEdit;
    Delegate<void(const std::string&)> onSubmit;

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { SetText(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { SetText(std::move(text), false); }
    // 0: no limit.
    int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit);
    engine::InputField::ContentType GetContentType() const { return _contentType; }
    void SetContentType(engine::InputField::ContentType type);
    engine::InputField::LineType GetLineType() const { return _lineType; }
    void SetLineType(engine::InputField::LineType type) { _lineType = type; }
    engine::InputField::CharacterValidation GetCharacterValidation() const { return _validation; }
    void SetCharacterValidation(engine::InputField::CharacterValidation v) { _validation = v; }
    KeyboardType GetKeyboardType() const { return _keyboardType; }
    void SetKeyboardType(KeyboardType type) { _keyboardType = type; }
    bool ReadOnly() const { return _readOnly; }
    void SetReadOnly(bool v) { _readOnly = v; }
    // Whether the device keyboard hides its own input line.
    bool HideMobileInput() const { return _hideMobileInput; }
    void SetHideMobileInput(bool v) { _hideMobileInput = v; }
    bool ShouldHideMobileInput() const { return _hideMobileInput; }
    char AsteriskChar() const { return _asteriskChar; }
    void SetAsteriskChar(char c);
    Text* TextComponent() const;
    void SetTextComponent(Text* text);
    Graphic* Placeholder() const;
    void SetPlaceholder(Graphic* placeholder);
    bool IsFocused() const { return _focused; }

    void ActivateInputField();
    void DeactivateInputField();
    // Shows the text (masked for passwords) on the text component and the placeholder when empty.
    void ForceLabelUpdate() { UpdateLabel(); }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;
    void EachFrame() override;

private:
    void SetText(std::string text, bool sendCallback);
    // The character to insert for `c` typed after `text` (0: rejected).
    char32_t Validate(const std::string& text, char32_t c) const;
    bool IsMasked() const;
    void UpdateLabel();
    void Append(char32_t c);

    std::string _text;
    int _characterLimit = 0;
    ContentType _contentType = ContentType::Standard;
    LineType _lineType = LineType::SingleLine;
    CharacterValidation _validation = CharacterValidation::None;
    KeyboardType _keyboardType = KeyboardType::Default;
    bool _readOnly = false;
    bool _hideMobileInput = false;
    char _asteriskChar = '*';
    bool _focused = false;
    Ref<Text> _textComponent;
    Ref<Graphic> _placeholder;
};

}  // namespace engine
