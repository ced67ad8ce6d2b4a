/*
 * Takes a code from the player and offers it for submission once it has full length. Each change
 * of the text runs through `DoUpdateInputField`, which first rewrites the field in capitals and
 * then sets button, check mark and colour from the result. The clicks are only passed on through
 * `OnClickSubmit` and `OnClickClose`; sending the code and hiding the panel are left to whoever
 * listens. A refusal comes back through `ShowStatusMessage`, and `ShowTween` clears the traces of
 * the last visit.
 */
#include "core/ui/redemption/CodeRedemptionUI.h"

#include "core/ui/loading/UiLayout.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace core {

namespace {

// Codes are plain ASCII: only a to z change, so every device shows the same code whatever its
// language (no dotted capital I, no changes to other scripts).
std::string ToUpperAscii(std::string text) {
    // Works byte by byte, which is safe for UTF-8 because the bytes of longer characters all lie
    // above the ASCII range. "ab1é" becomes "AB1é", with the same length.
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Switches the whole object and not just the component; a null component is ignored.
void SetObjectActive(engine::Component* c, bool active) {
    if (c && c->GetSceneObject()) c->GetSceneObject()->SetActive(active);
}

void BuildCodeRedemptionUI(engine::SceneObject& root) {
    layout::MakeRootCanvas(root, 600);
    auto* group = root.AddComponent<engine::CanvasGroup>();
    // The panel starts out unseen and does not catch clicks meant for what lies behind it.
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
    engine::Transform* t = root.GetTransform();
    PanelLayout::AddImage(PanelLayout::FullScreen(t, "Curtain"), {0, 0, 0, 0.6f});

    engine::SceneObject* box = PanelLayout::Box(t, "Background", {0, 0}, {680, 720});
    PanelLayout::AddImage(box, {0.12f, 0.14f, 0.2f, 0.96f});
    engine::Transform* b = box->GetTransform();
    engine::Text* title = PanelLayout::Label(b, "TextTitle", "", "", 44, {0, 250}, {600, 140});
    engine::Text* promoCode = PanelLayout::Label(b, "TextPromoCode", "", "", 32, {0, 140}, {600, 60});

    engine::SceneObject* input = PanelLayout::Box(b, "InputField", {0, 50}, {460, 100});
    engine::Image* inputImage = PanelLayout::AddImage(input, engine::Color::White());
    auto* field = input->AddComponent<engine::InputField>();
    engine::Text* inputText = PanelLayout::Label(input->GetTransform(), "Text", "", "", 48, {0, 0}, {420, 90});
    inputText->SetColor(engine::Color::Black());
    engine::Text* placeholder =
        PanelLayout::Label(input->GetTransform(), "Placeholder", "", "", 40, {0, 0}, {420, 90});
    placeholder->SetColor({0.5f, 0.5f, 0.5f, 1});
    field->SetTextComponent(inputText);
    field->SetPlaceholder(placeholder);
    // This limit is also the length at which `UpdateCodeCharacterLimit` enables the submit button,
    // so changing it changes both.
    field->SetCharacterLimit(CodeRedemptionUI::DefaultCodeLength);
    engine::SceneObject* checkMark = PanelLayout::Box(b, "CheckMark", {270, 50}, {60, 60});
    engine::Image* checkMarkImage = PanelLayout::AddImage(checkMark, {0.3f, 0.8f, 0.3f, 1}, false);

    engine::SceneObject* status = PanelLayout::Box(b, "Status", {0, -60}, {600, 90});
    engine::Text* statusText = PanelLayout::Label(status->GetTransform(), "TextStatus", "", "", 30, {0, 0}, {600, 90});
    statusText->SetColor({1, 0.55f, 0.55f, 1});

    engine::Button* submit = PanelLayout::AddButton(b, "ButtonSubmit", "", "", {0, -200});
    engine::Button* close = PanelLayout::AddButton(b, "ButtonClose", "", "X", {290, 310}, {80, 80});

    auto* panel = root.AddComponent<CodeRedemptionUI>();
    panel->_inputField = field;
    panel->_inputFieldImage = inputImage;
    panel->_imageInputFieldCheckMark = checkMarkImage;
    panel->_buttonSubmit = submit;
    panel->_buttonClose = close;
    panel->_textTitle = title;
    panel->_textPromoCode = promoCode;
    panel->_textStatus = statusText;
    // `AddButton` returns the button and not its label, so the label is looked up among the
    // button's children.
    panel->_textSubmitButton = submit->GetComponentInChildren<engine::Text>(true);
    panel->_textEnterCodePlaceholder = placeholder;
    // The container is kept besides the text, so that hiding the status hides everything placed in
    // it.
    panel->_statusContainer = status;
}

}  // namespace

void CodeRedemptionUI::RegisterTemplate() {
    engine::Engine::Current().GetTemplates().Register(TemplateName, BuildCodeRedemptionUI);
}

CodeRedemptionUI::CodeRedemptionUI(const CodeRedemptionUI& other) = default;

void CodeRedemptionUI::Setup() {
    TweenFadeUI::Setup();
    // Added once only, so a repeated `Setup` does not make one click submit twice.
    if (engine::Button* b = _buttonSubmit.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &CodeRedemptionUI::DoClickSubmit));
    if (engine::Button* b = _buttonClose.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &CodeRedemptionUI::DoClickClose));
    if (engine::InputField* field = _inputField.Get()) {
        engine::AddOnce(field->onValueChanged, engine::Bind(this, &CodeRedemptionUI::DoUpdateInputField));
        field->SetHideMobileInput(true);
    }
}

void CodeRedemptionUI::Cleanup() {
    TweenFadeUI::Cleanup();
    // The buttons lose all their listeners, including those added from elsewhere, while the input
    // field below loses only this panel's own.
    if (engine::Button* b = _buttonSubmit.Get()) b->onClick.Clear();
    if (engine::Button* b = _buttonClose.Get()) b->onClick.Clear();
    // Only this panel's handler: a set-up again must not type twice.
    if (engine::InputField* field = _inputField.Get())
        field->onValueChanged -= engine::Bind(this, &CodeRedemptionUI::DoUpdateInputField);
}

// Clearing is part of showing, so every opening through this method starts without the old code,
// message or colour.
void CodeRedemptionUI::ShowTween(Callback callback) {
    TweenFadeUI::ShowTween(std::move(callback));
    Clear();
}

// The typed code stays in the field while the panel fades out; it is removed at the next
// `ShowTween`.
void CodeRedemptionUI::HideTween(Callback callback) {
    TweenFadeUI::HideTween(std::move(callback));
}

// Sets the fixed texts only; the status line has its own path through `ShowStatusMessage`. A label
// that is missing is skipped.
void CodeRedemptionUI::SetMessage(const std::string& title, const std::string& promoCode,
                                  const std::string& submit, const std::string& enterCode) {
    if (engine::Text* t = _textTitle.Get()) t->SetText(title);
    if (engine::Text* t = _textPromoCode.Get()) t->SetText(promoCode);
    if (engine::Text* t = _textSubmitButton.Get()) t->SetText(submit);
    if (engine::Text* t = _textEnterCodePlaceholder.Get()) t->SetText(enterCode);
}

// The field's text comes last: if setting it raises `onValueChanged`, `DoUpdateInputField` has the
// final word on button, check mark and colour.
void CodeRedemptionUI::Clear() {
    HideStatusMessage();
    DisableSubmitButton();
    DisableInputFieldCheckMark();
    SetInputFieldColor(_colorInputFieldIdle);
    if (engine::InputField* field = _inputField.Get()) field->SetText("");
}

// The invalid colour lasts until the text next changes, when `UpdateCodeCharacterLimit` picks
// another. The message itself stays during typing, and the submit button is left as it was.
void CodeRedemptionUI::ShowStatusMessage(const std::string& message) {
    if (engine::SceneObject* o = _statusContainer.Get()) o->SetActive(true);
    if (engine::Text* t = _textStatus.Get()) t->SetText(message);
    SetInputFieldColor(_colorInputFieldInvalid);
}

void CodeRedemptionUI::HideStatusMessage() {
    if (engine::SceneObject* o = _statusContainer.Get()) o->SetActive(false);
}

void CodeRedemptionUI::EnableSubmitButton() {
    if (engine::Button* b = _buttonSubmit.Get()) b->SetInteractable(true);
}

void CodeRedemptionUI::DisableSubmitButton() {
    if (engine::Button* b = _buttonSubmit.Get()) b->SetInteractable(false);
}

void CodeRedemptionUI::EnableInputFieldCheckMark() {
    SetObjectActive(_imageInputFieldCheckMark.Get(), true);
}

void CodeRedemptionUI::DisableInputFieldCheckMark() {
    SetObjectActive(_imageInputFieldCheckMark.Get(), false);
}

void CodeRedemptionUI::SetInputFieldColor(const engine::Color& color) {
    if (engine::Image* image = _inputFieldImage.Get()) image->SetColor(color);
}

// Rejects nothing: it only puts the text into capitals and writes it back to the field.
void CodeRedemptionUI::ValidateCodeInput(const std::string& text) {
    engine::InputField* field = _inputField.Get();
    if (!field) return;
    std::string upper = ToUpperAscii(text);
    // The comparison keeps this from running in circles. Typing "ab1" writes "AB1", which may
    // raise `onValueChanged` again; that second pass finds the text equal and writes nothing.
    if (upper != field->GetText()) field->SetText(std::move(upper));
}

void CodeRedemptionUI::UpdateCodeCharacterLimit() {
    engine::InputField* field = _inputField.Get();
    // Without a field the limit counts as 0, and so does a field without a limit; both end in the
    // disabled state below.
    int limit = field ? field->CharacterLimit() : 0;
    // Counts characters and not bytes, since a character such as "é" takes two bytes in UTF-8 and
    // would otherwise make a short code look complete.
    size_t length = field ? engine::detail::DecodeUtf8(field->GetText()).size() : 0;
    // Only the exact length will do: with a limit of 6, five characters leave the button disabled
    // and the sixth enables it. Deleting one disables it again.
    if (limit > 0 && length == static_cast<size_t>(limit)) {
        EnableSubmitButton();
        EnableInputFieldCheckMark();
        SetInputFieldColor(_colorInputFieldValid);
    } else {
        DisableSubmitButton();
        DisableInputFieldCheckMark();
        SetInputFieldColor(_colorInputFieldIdle);
    }
}

// The order matters: the length is read from the field and not from `text`, so the capitals have
// to be written back first.
void CodeRedemptionUI::DoUpdateInputField(const std::string& text) {
    ValidateCodeInput(text);
    UpdateCodeCharacterLimit();
}

// The code is read at the moment of the click and its length is not tested here; the disabled
// button is what holds back a partial code.
void CodeRedemptionUI::DoClickSubmit() {
    if (OnClickSubmit) OnClickSubmit(Code());
}

// The panel does not hide itself. The listener does that, so without one the click has no effect.
void CodeRedemptionUI::DoClickClose() {
    if (OnClickClose) OnClickClose();
}

// A missing field gives an empty string, so callers need no check of their own.
std::string CodeRedemptionUI::Code() const {
    engine::InputField* field = _inputField.Get();
    return field ? field->GetText() : std::string();
}

}  // namespace core
