/*
 * Keeps the throwable tokens as copies of one button template in a row, and beside it a list that
 * groups the copies by type. AddTokenButton fills both, RemoveTokenButton and ClearTokenButtons
 * take from both, and GetTokenTransform reads the row alone. Show and Hide pass on to the fading
 * base class only when the panel's state would change.
 */
#include "legacymap/TokenThrowPanel.h"

#include <algorithm>

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "legacymap/LegacyPanelLayout.h"

namespace legacymap {

TokenThrowPanel* TokenThrowPanel::Create(engine::Transform* parent) {
    engine::SceneObject* root = FadedPanelObject(parent, "TokenThrowPanel", {0, -500}, {750, 300}, false);
    engine::Transform* t = root->GetTransform();
    engine::SceneObject* row = core::PanelLayout::Box(t, "ButtonContainer", {0, -40}, {700, 180});
    row->AddComponent<engine::HorizontalLayoutGroup>();
    // Beside the row, which is emptied as tokens come and go.
    engine::SceneObject* button = core::PanelLayout::Box(t, "TokenThrowButton", {0, 0}, {150, 150});
    core::PanelLayout::AddImage(button, {1, 1, 1, 1});
    // The template itself stays inactive; AddTokenButton activates each copy.
    button->SetActive(false);
    auto* panel = root->AddComponent<TokenThrowPanel>();
    panel->Template_TokenThrowButton = button;
    panel->buttonContainer = row->GetTransform();
    panel->text_instructions = core::PanelLayout::Label(t, "TextInstructions", "", "", 32, {0, 110}, {700, 60});
    return panel;
}

void TokenThrowPanel::WhenCreated() {
    LegacyFadePanel::WhenCreated();
    TokenThrownButtons.clear();
}

void TokenThrowPanel::SetLocalizationText(const std::string& instructions) { SetLabel(text_instructions, instructions); }

void TokenThrowPanel::Show(bool setInteractable) {
    if (!IsActive()) FadeShow(setInteractable);
}

void TokenThrowPanel::Hide(bool isInstant) {
    if (IsActive()) FadeHide(isInstant);
}

// A linear search, as the list keeps the order in which types were added; callers must test the
// result against end().
TokenThrowPanel::TokenButtons::iterator TokenThrowPanel::FindType(const std::string& type) {
    return std::find_if(TokenThrownButtons.begin(), TokenThrownButtons.end(),
                        [&](const auto& entry) { return entry.first == type; });
}

void TokenThrowPanel::AddTokenButton(const std::string& type, int count, std::shared_ptr<engine::Sprite> buttonSprite) {
    // A type already listed is left as it is: adding a type with 2 and then again with 3 leaves
    // two buttons.
    if (type.empty() || count < 1 || FindType(type) != TokenThrownButtons.end()) return;
    engine::SceneObject* templ = Template_TokenThrowButton.Get();
    engine::Transform* row = buttonContainer.Get();
    if (!templ || !row) {
        engine::Debug::LogError("TokenThrowPanel: the token button template or the button row is not set");
        return;
    }
    std::vector<engine::Ref<engine::SceneObject>> buttons;
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* button = engine::Instantiate(*templ, row, false);
        if (!button) continue;
        button->SetActive(true);
        if (auto* image = button->GetComponent<engine::Image>()) image->SetSprite(buttonSprite);
        buttons.emplace_back(button);
    }
    TokenThrownButtons.emplace_back(type, std::move(buttons));
}

void TokenThrowPanel::RemoveTokenButton(const std::string& type) {
    if (type.empty()) return;
    auto it = FindType(type);
    if (it == TokenThrownButtons.end() || it->second.empty()) return;
    // Copied out first, because pop_back and the erase below destroy the list's own reference.
    engine::Ref<engine::SceneObject> last = it->second.back();
    it->second.pop_back();
    if (it->second.empty()) TokenThrownButtons.erase(it);
    if (engine::SceneObject* button = last.Get()) engine::Destroy(button);
    // With a single type of two buttons, the first removal keeps the panel and the second fades it
    // out. ClearTokenButtons, by contrast, does not hide the panel.
    if (TokenThrownButtons.empty()) Hide(false);
}

void TokenThrowPanel::HideButton(const std::string& type) {
    if (type.empty()) return;
    auto it = FindType(type);
    if (it == TokenThrownButtons.end() || it->second.empty()) return;
    // Only the picture goes: the button keeps its place in the row and the list, so a second call
    // for the type meets the same button until RemoveTokenButton takes it.
    if (engine::SceneObject* button = it->second.back().Get())
        if (auto* image = button->GetComponent<engine::Image>()) image->SetEnabled(false);
}

void TokenThrowPanel::ClearTokenButtons() {
    for (auto& [type, buttons] : TokenThrownButtons)
        for (auto& ref : buttons)
            if (engine::SceneObject* button = ref.Get()) engine::Destroy(button);
    TokenThrownButtons.clear();
}

engine::Transform* TokenThrowPanel::GetTokenTransform(int nTokenInd) const {
    engine::Transform* row = buttonContainer.Get();
    // The index runs over the row's children across types: with two buttons of one type followed
    // by one of another, index 2 is the third button.
    if (!row || nTokenInd < 0 || nTokenInd >= row->ChildCount()) {
        engine::Debug::LogWarning("TokenThrowPanel: no token button at index " + std::to_string(nTokenInd));
        return nullptr;
    }
    return row->GetChild(nTokenInd);
}

}  // namespace legacymap
