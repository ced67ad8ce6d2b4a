/*
 * Keeps the text of an editable field, filters what enters it and mirrors it to a label and a
 * placeholder. Text set by code passes through SetText and typed characters through Append; both
 * ask Validate about each character. Selecting, clicking or submitting starts editing, and
 * EachFrame consumes input only while the field is focused. Deselecting, disabling or pressing
 * Enter in a field that does not take newlines ends it through DeactivateInputField. Editing works
 * at the end of the text, as there is no caret here.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Utf8.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}
bool IsAsciiLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
// Letters beyond ASCII count as letters (names in any script).
bool IsLetter(char32_t c) {
    return IsAsciiLetter(c) || c >= 0xC0;
}
char32_t Upper(char32_t c) {
    // ASCII cases lie 32 apart ('a' is 97, 'A' is 65). Other letters come back unchanged.
    return (c >= 'a' && c <= 'z') ? c - 32 : c;
}
char32_t Lower(char32_t c) {
    return (c >= 'A' && c <= 'Z') ? c + 32 : c;
}
bool Contains(const std::vector<char32_t>& s, char32_t c) {
    for (char32_t x : s)
        if (x == c) return true;
    return false;
}
}  // namespace

InputField::InputField() = default;
InputField::InputField(const InputField& other) = default;
InputField::~InputField() = default;

Text* InputField::TextComponent() const {
    return _textComponent.Get();
}
void InputField::SetTextComponent(Text* text) {
    _textComponent = text;
    UpdateLabel();
}
Graphic* InputField::Placeholder() const {
    return _placeholder.Get();
}
void InputField::SetPlaceholder(Graphic* placeholder) {
    _placeholder = placeholder;
    UpdateLabel();
}

void InputField::SetAsteriskChar(char c) {
    _asteriskChar = c;
    UpdateLabel();
}

void InputField::SetCharacterLimit(int limit) {
    _characterLimit = limit < 0 ? 0 : limit;
    // Runs the current text through the filter again, so a new limit of 4 cuts "abcdef" to "abcd"
    // and listeners hear of it.
    SetText(_text, true);
}

void InputField::SetContentType(engine::InputField::ContentType type) {
    // Each preset overwrites the validation and keyboard, and the restricted ones force a single
    // line. Standard and Autocorrected leave the line type alone, and Custom leaves all three.
    _contentType = type;
    switch (type) {
        case ContentType::Standard:
        case ContentType::Autocorrected:
            _validation = CharacterValidation::None;
            _keyboardType = KeyboardType::Default;
            break;
        case ContentType::IntegerNumber:
            _lineType = LineType::SingleLine, _validation = CharacterValidation::Integer,
            _keyboardType = KeyboardType::NumberPad;
            break;
        case ContentType::DecimalNumber:
            _lineType = LineType::SingleLine, _validation = CharacterValidation::Decimal;
            _keyboardType = KeyboardType::NumbersAndPunctuation;
            break;
        case ContentType::Alphanumeric:
            _lineType = LineType::SingleLine, _validation = CharacterValidation::Alphanumeric;
            _keyboardType = KeyboardType::ASCIICapable;
            break;
        case ContentType::Name:
            _lineType = LineType::SingleLine, _validation = CharacterValidation::Name,
            _keyboardType = KeyboardType::Default;
            break;
        case ContentType::EmailAddress:
            _lineType = LineType::SingleLine, _validation = CharacterValidation::EmailAddress;
            _keyboardType = KeyboardType::EmailAddress;
            break;
        case ContentType::Password:
            _lineType = LineType::SingleLine, _validation = CharacterValidation::None,
            _keyboardType = KeyboardType::Default;
            break;
        case ContentType::Pin:
            _lineType = LineType::SingleLine, _validation = CharacterValidation::Integer,
            _keyboardType = KeyboardType::NumberPad;
            break;
        case ContentType::Custom:
            break;
    }
    UpdateLabel();
}

// Returns the character to store, which may differ from the one given, or 0 to refuse it. It
// judges the character as if added at the end of the text.
char32_t InputField::Validate(const std::string& textUtf8, char32_t c) const {
    std::vector<char32_t> text = detail::DecodeUtf8(textUtf8);
    char32_t prev = text.empty() ? 0 : text.back();
    switch (_validation) {
        case CharacterValidation::None:
            return c;
        case CharacterValidation::Integer:
            if (IsDigit(c)) return c;
            if (c == '-' && text.empty()) return c;
            return 0;
        case CharacterValidation::Decimal:
            if (IsDigit(c)) return c;
            if (c == '-' && text.empty()) return c;
            // A point and a comma both serve as the separator, and only one of them may appear in
            // total.
            if ((c == '.' || c == ',') && !Contains(text, '.') && !Contains(text, ',')) return c;
            return 0;
        case CharacterValidation::Alphanumeric:
            return (IsDigit(c) || IsAsciiLetter(c)) ? c : 0;
        case CharacterValidation::Name:
            if (IsLetter(c)) {
                // Words start upper-case and go on lower-case.
                if (text.empty() || prev == ' ') return Upper(c);
                // A letter after an apostrophe keeps the case it came in, so "o'NEIL" becomes
                // "O'Neil".
                if (prev != '\'') return Lower(c);
                return c;
            }
            if (c == '\'' && !Contains(text, '\'') && !text.empty() && prev != ' ') return c;
            // A space has to follow a letter, which rules out leading and doubled spaces.
            if (c == ' ' && !text.empty() && prev != ' ' && prev != '\'') return c;
            return 0;
        case CharacterValidation::EmailAddress: {
            if (IsDigit(c) || IsAsciiLetter(c)) return c;
            if (c == '@') return Contains(text, '@') ? 0 : c;
            static const std::u32string specials = U"!#$%&'*+-/=?^_`{|}~";
            if (specials.find(c) != std::u32string::npos) return c;
            // A dot may not come first or follow another, so "a..b" is stored as "a.b".
            if (c == '.') return (prev == '.' || text.empty()) ? 0 : c;
            return 0;
        }
    }
    return c;
}

void InputField::SetText(std::string value, bool sendCallback) {
    std::vector<char32_t> in = detail::DecodeUtf8(value);
    std::string result;
    size_t count = 0;
    // A limit of 0 means no limit.
    size_t limit = _characterLimit > 0 ? static_cast<size_t>(_characterLimit) : SIZE_MAX;
    for (char32_t c : in) {
        if (count >= limit) break;
        if (c == 0) continue;
        if (_lineType == LineType::SingleLine && (c == '\n' || c == '\r' || c == '\t')) continue;
        // Validated against what has been accepted so far, so the rules hold for the stored text:
        // as an integer, "1-2" becomes "12". Refused characters do not use up the limit.
        char32_t v = Validate(result, c);
        if (!v) continue;
        detail::AppendUtf8(result, v);
        ++count;
    }
    // Filtering may lead back to the same text, in which case neither the label nor the listeners
    // are bothered.
    if (result == _text) return;
    _text = std::move(result);
    UpdateLabel();
    if (sendCallback) onValueChanged(_text);
}

void InputField::Append(char32_t c) {
    if (_readOnly) return;
    size_t count = detail::DecodeUtf8(_text).size();
    if (_characterLimit > 0 && count >= static_cast<size_t>(_characterLimit)) return;
    char32_t v = Validate(_text, c);
    if (!v) return;
    detail::AppendUtf8(_text, v);
    // The label is brought up to date before the event, so listeners see text and label in step.
    UpdateLabel();
    onValueChanged(_text);
}

bool InputField::IsMasked() const {
    return _contentType == ContentType::Password || _contentType == ContentType::Pin;
}

void InputField::UpdateLabel() {
    if (Text* t = _textComponent.Get()) {
        if (IsMasked()) {
            // Counts code points rather than bytes, so an accented letter stored in two bytes
            // shows one mask character.
            t->SetText(std::string(detail::DecodeUtf8(_text).size(), _asteriskChar));
        } else {
            t->SetText(_text);
        }
    }
    if (Graphic* p = _placeholder.Get()) p->SetEnabled(_text.empty());
}

void InputField::ActivateInputField() {
    if (!IsActive() || !IsInteractable() || _focused) return;
    // Set before selecting, because selection can come back here through OnSelect and the guard
    // above then stops it. AlreadySelecting avoids starting a selection inside another.
    _focused = true;
    EventSystem* es = EventSystem::Current();
    if (es && es->CurrentSelectedGameObject() != GetSceneObject() && !es->AlreadySelecting())
        es->SetSelectedGameObject(GetSceneObject());
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared before the event, so a handler that disables or deselects the field cannot raise
    // onEndEdit twice.
    _focused = false;
    UpdateLabel();
    onEndEdit(_text);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnSubmit(BaseEventData&) {
    if (!IsActive() || !IsInteractable()) return;
    if (!_focused) ActivateInputField();
}

void InputField::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::WhenEnabled() {
    Selectable::WhenEnabled();
    UpdateLabel();
}

void InputField::WhenDisabled() {
    // Ends editing first, so a field switched off while focused still reports its final text.
    DeactivateInputField();
    Selectable::WhenDisabled();
}

void InputField::EachFrame() {
    if (!_focused) return;
    const std::string& typed = Input::InputString();
    if (typed.empty()) return;
    for (char32_t c : detail::DecodeUtf8(typed)) {
        // Enter or a listener may end editing partway through, and the rest of the input is then
        // dropped: "ab", Enter, "cd" leaves "ab".
        if (!_focused) break;
        if (c == '\b') {
            if (_readOnly) continue;
            auto cps = detail::DecodeUtf8(_text);
            if (cps.empty()) continue;
            // Removes a whole code point, since cutting a single byte could leave broken UTF-8.
            cps.pop_back();
            _text = detail::EncodeUtf8(cps);
            UpdateLabel();
            onValueChanged(_text);
        } else if (c == '\n' || c == '\r') {
            if (_lineType == LineType::MultiLineNewline) {
                // A carriage return is stored as a newline too, so the text holds one kind of line
                // break.
                Append('\n');
            } else {
                // Listeners get onSubmit first and onEndEdit after it.
                onSubmit(_text);
                DeactivateInputField();
            }
        } else {
            Append(c);
        }
    }
}

}  // namespace engine
