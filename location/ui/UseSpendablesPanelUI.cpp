#include "location/ui/UseSpendablesPanelUI.h"

#include <cmath>

#include "core/ui/panels/PanelLayout.h"
#include "engine/compat/Rounding.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "location/ui/UseSpendableButtonUI.h"
#include "session/data/DataSpendable.h"
#include "tutorials/TutorialElement.h"

namespace location {

UseSpendablesPanelUI* UseSpendablesPanelUI::Create(engine::Transform* parent) {
    engine::SceneObject* root = core::PanelLayout::Panel(parent, "UseSpendablesPanelUI", engine::Color::Clear());
    auto* panel = root->AddComponent<UseSpendablesPanelUI>();
    panel->_buttonsRoot = core::PanelLayout::Box(root->GetTransform(), "Buttons", {0, -760}, {1000, 200})->GetTransform();
    panel->_message = core::PanelLayout::Label(root->GetTransform(), "Message", "", "", 40, {0, -600}, {900, 80});
    return panel;
}

void UseSpendablesPanelUI::Setup() {
    core::TweenFadeUI::Setup();
}

void UseSpendablesPanelUI::Cleanup() {
    core::TweenFadeUI::Cleanup();
    for (auto& ref : _buttons)
        if (UseSpendableButtonUI* b = ref.Get()) b->panel = nullptr;
}

void UseSpendablesPanelUI::ClearButtons() {
    for (auto& ref : _buttons)
        if (UseSpendableButtonUI* b = ref.Get()) engine::Destroy(b->GetSceneObject());
    _buttons.clear();
    _spendablesToUse = 0;
}

engine::SceneObject* UseSpendablesPanelUI::MakeButton(const session::DataSpendable& spendable, int index) {
    engine::Transform* parent = _buttonsRoot.Get() ? _buttonsRoot.Get() : GetTransform();
    engine::SceneObject* object = nullptr;
    engine::Templates& templates = engine::Engine::Current().GetTemplates();
    if (!spendable.UseTemplate.empty() && templates.Has(spendable.UseTemplate)) {
        object = templates.Instantiate(spendable.UseTemplate, parent);
    } else {
        engine::Debug::LogWarning("UseSpendablesPanelUI: no use template \"" + spendable.UseTemplate +
                                  "\" for spendable " + spendable.Id + "; a plain button is used");
        object = core::PanelLayout::AddButton(parent, "Spendable_" + spendable.Id, "", "",
                                              {static_cast<float>(index) * 180.0f, 0}, {160, 160})
                     ->GetSceneObject();
    }
    return object;
}

void UseSpendablesPanelUI::Init(const Parameters& parameters) {
    if (parameters.SpendablesData.size() != parameters.SpendablesCount.size()) {
        engine::Debug::LogError("All lists must have the same number of entries.");
        return;
    }
    ClearButtons();
    int index = 0;
    for (size_t i = 0; i < parameters.SpendablesData.size(); ++i) {
        const std::shared_ptr<session::DataSpendable>& spendable = parameters.SpendablesData[i];
        int count = parameters.SpendablesCount[i];
        if (!spendable || count < 1) continue;
        for (int unit = 0; unit < count; ++unit) {
            engine::SceneObject* object = MakeButton(*spendable, index++);
            if (!object) continue;
            auto* button = object->GetComponent<UseSpendableButtonUI>();
            if (!button) button = object->AddComponent<UseSpendableButtonUI>();
            button->spendableId = spendable->Id;
            button->panel = this;
            _buttons.emplace_back(button);
            ++_spendablesToUse;
        }
    }
}

std::vector<UseSpendableButtonUI*> UseSpendablesPanelUI::Buttons() const {
    std::vector<UseSpendableButtonUI*> out;
    for (const auto& ref : _buttons)
        if (UseSpendableButtonUI* b = ref.Get()) out.push_back(b);
    return out;
}

tutorials::TutorialElement* UseSpendablesPanelUI::Tutorial() const {
    for (auto it = _buttons.rbegin(); it != _buttons.rend(); ++it) {
        UseSpendableButtonUI* b = it->Get();
        if (!b || !b->GetSceneObject()->ActiveSelf()) continue;
        return b->GetSceneObject()->GetComponentInChildren<tutorials::TutorialElement>();
    }
    return nullptr;
}

engine::Transform* UseSpendablesPanelUI::GetCenterButtonTransform() const {
    std::vector<UseSpendableButtonUI*> buttons = Buttons();
    if (buttons.empty()) return nullptr;
    float middle = engine::compat::RoundHalfToEven((static_cast<float>(buttons.size()) - 1) * 0.5f);
    return buttons[static_cast<size_t>(middle)]->GetTransform();
}

void UseSpendablesPanelUI::ToggleMessage(bool show) {
    if (engine::Text* message = _message.Get()) message->GetSceneObject()->SetActive(show);
}

void UseSpendablesPanelUI::DoSpendableDragBegin(UseSpendableButtonUI& button) {
    std::string id = button.spendableId;
    if (OnSpendableDragBegin) OnSpendableDragBegin(id);
}

void UseSpendablesPanelUI::DoSpendableUsed(UseSpendableButtonUI& button) {
    if (!button.GetSceneObject()->ActiveSelf() || _spendablesToUse <= 0) return;
    button.GetSceneObject()->SetActive(false);
    --_spendablesToUse;
    std::string id = button.spendableId;
    engine::Ref<UseSpendablesPanelUI> self(this);
    if (OnSpendableUsed) OnSpendableUsed(id);
    if (self && _spendablesToUse == 0 && OnAllSpendablesDepleted) OnAllSpendablesDepleted();
}

}  // namespace location
