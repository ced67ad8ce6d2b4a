/*
 * Shows spendables as a row of draggable buttons and reports their use. Create builds the controls
 * with an inactive template button; Init then clones it once per unit and sets the total still to
 * be used. The clones' callbacks come back to this panel, which passes on the id, hides the
 * message and counts down to OnAllSpendablesDepleted. Used buttons are hidden, not destroyed, so
 * they keep their places in the list until Cleanup or the next row is built.
 */
#include "location/ui/UseSpendablesPanelUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "tutorials/GameplayTutorialElement.h"
#include "engine/compat/Rounding.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "session/data/DataSpendable.h"
#include "tutorials/TutorialElement.h"

namespace location {

UseSpendablesPanelUI* UseSpendablesPanelUI::Create(engine::Transform* parent) {
    engine::SceneObject* root = core::PanelLayout::Panel(parent, "UseSpendablesPanelUI", engine::Color::Clear());
    // Only its controls take touches; the rest of the screen stays the scene's.
    root->GetComponent<engine::Image>()->SetRaycastTarget(false);
    auto* panel = root->AddComponent<UseSpendablesPanelUI>();
    engine::Transform* t = root->GetTransform();
    panel->buttonsParent = core::PanelLayout::Box(t, "Buttons", {0, -520}, {700, 200})->GetTransform();
    panel->messageText = core::PanelLayout::Label(t, "Message", "USE_SPENDABLES_MESSAGE",
                                                  "Drag a spendable up to throw it", 32, {0, -400}, {700, 80});
    engine::SceneObject* templ = core::PanelLayout::Box(t, "ButtonTemplate", {0, -520}, {160, 160});
    auto* button = templ->AddComponent<UseSpendableButtonUI>();
    button->image_icon = core::PanelLayout::AddImage(templ, engine::Color::White());
    button->text_Count = core::PanelLayout::Label(templ->GetTransform(), "Count", "", "", 36, {50, -60}, {100, 50});
    // Dark on the light icon.
    button->text_Count->SetColor({0.1f, 0.1f, 0.1f, 1});
    button->_tutorial = templ->AddComponent<tutorials::GameplayTutorialElement>();
    // Kept inactive because it serves only as the source for CreateSpendableButton, which
    // activates each clone.
    templ->SetActive(false);
    panel->buttonTemplate = button;
    return panel;
}

void UseSpendablesPanelUI::Init(const Parameters& parameters) {
    // Lists of unequal length leave the current row and total as they were.
    if (parameters.SpendablesData.size() != parameters.SpendablesCount.size()) {
        engine::Debug::LogWarning("All lists must have the same number of entries.");
        return;
    }
    // Counts of {2, 1} give a total of 3 and three buttons, one for each use.
    int total = 0;
    for (int count : parameters.SpendablesCount) total += count;
    _totalSpendablesToUse = total;
    CreateButtons(parameters.SpendablesData, parameters.SpendablesCount);
    ToggleMessage(true);
}

// Goes from the last child down, so the indices still to visit stay valid even if a child leaves
// the row as it is destroyed.
void UseSpendablesPanelUI::DestroyRow() {
    if (engine::Transform* row = buttonsParent.Get())
        for (int i = row->ChildCount() - 1; i >= 0; --i)
            if (engine::Transform* child = row->GetChild(i)) engine::Destroy(child->GetSceneObject());
}

void UseSpendablesPanelUI::CreateButtons(const std::vector<std::shared_ptr<session::DataSpendable>>& spendables,
                                         const std::vector<int>& counts) {
    DestroyRow();
    _buttons.clear();
    for (size_t i = 0; i < spendables.size() && i < counts.size(); ++i) {
        const std::shared_ptr<session::DataSpendable>& spendable = spendables[i];
        if (!spendable) {
            engine::Debug::LogError("UseSpendablesPanelUI: a required spendable has no definition; skipped");
            continue;
        }
        // Each unit gets a button of its own with a count of 1, so a single throw depletes it.
        for (int unit = 0; unit < counts[i]; ++unit)
            CreateSpendableButton(spendable->Id, 1, spendable->Texture, spendable->UseTemplate);
    }
}

UseSpendableButtonUI* UseSpendablesPanelUI::CreateSpendableButton(const std::string& id, int count,
                                                                  const std::shared_ptr<engine::Texture2D>& texture,
                                                                  const std::string& spendableTemplate) {
    UseSpendableButtonUI* source = buttonTemplate.Get();
    engine::Transform* row = buttonsParent.Get();
    if (!source || !row) {
        engine::Debug::LogError("UseSpendablesPanelUI: no button template or row; no button for " + id);
        return nullptr;
    }
    UseSpendableButtonUI* button = engine::Instantiate(*source, row);
    engine::SceneObject* object = button->GetSceneObject();
    object->SetName("Spendable_" + id);
    object->SetActive(true);
    button->Id = id;
    button->SpendableTemplate = spendableTemplate;
    button->SetIcon(texture);
    button->SetCount(count);
    button->OnUsed += engine::Bind(this, &UseSpendablesPanelUI::DoSpendableUsed);
    button->OnDepleted += engine::Bind(this, &UseSpendablesPanelUI::DoSpendableDepleted);
    button->OnDragBegin += engine::Bind(this, &UseSpendablesPanelUI::DoSpendableDragBegin);
    _buttons.emplace_back(button);
    // The row stays centred: 180 apart around the middle.
    const float middle = (static_cast<float>(_buttons.size()) - 1) * 0.5f;
    // Runs over the whole row after each addition, since one more button shifts the others: two
    // sit at -90 and 90, three at -180, 0 and 180.
    for (size_t i = 0; i < _buttons.size(); ++i)
        if (UseSpendableButtonUI* b = _buttons[i].Get())
            if (auto* rect = core::PanelLayout::RectOf(b->GetSceneObject()))
                rect->SetAnchoredPosition({(static_cast<float>(i) - middle) * 180.0f, 0});
    return button;
}

void UseSpendablesPanelUI::ToggleMessage(bool on) {
    if (engine::Text* text = messageText.Get()) text->GetSceneObject()->SetActive(on);
}

// Leaves out destroyed buttons but keeps hidden ones, so used buttons still count here.
std::vector<UseSpendableButtonUI*> UseSpendablesPanelUI::Buttons() const {
    std::vector<UseSpendableButtonUI*> out;
    for (const auto& b : _buttons)
        if (b) out.push_back(b.Get());
    return out;
}

engine::Transform* UseSpendablesPanelUI::GetCenterButtonTransform() const {
    std::vector<UseSpendableButtonUI*> buttons = Buttons();
    if (buttons.empty()) return nullptr;
    // A half rounds to the even index: two buttons give 0.5 and index 0, four give 1.5 and index
    // 2. As hidden buttons count too, the centre does not move when units are used.
    const double middle = engine::compat::RoundHalfToEven((static_cast<double>(buttons.size()) - 1) * 0.5);
    return buttons[static_cast<size_t>(middle)]->GetTransform();
}

// Searches from the end of the row for a button that is still active, so the result passes to an
// earlier button once the last one is used; null when none is left.
tutorials::TutorialElement* UseSpendablesPanelUI::Tutorial() const {
    for (auto it = _buttons.rbegin(); it != _buttons.rend(); ++it) {
        UseSpendableButtonUI* b = it->Get();
        if (b && b->IsActiveAndEnabled()) return b->Tutorial();
    }
    return nullptr;
}

void UseSpendablesPanelUI::Cleanup() {
    core::TweenFadeUI::Cleanup();
    // Destroying a button also destroys the copy it holds, through its WhenDestroyed.
    for (const auto& b : _buttons)
        if (b) engine::Destroy(b->GetSceneObject());
    _buttons.clear();
    // Takes out whatever is in the row without being in the list.
    DestroyRow();
}

void UseSpendablesPanelUI::Hide() {
    if (!IsAlive()) return;
    core::TweenFadeUI::Hide();
    // Removes copies in the hand as well as those already thrown. A drag in progress ends without
    // spending its unit, because both of its endings need the copy.
    for (const auto& b : _buttons)
        if (b) b->DestroyThrowable();
}

void UseSpendablesPanelUI::DoSpendableDragBegin(UseSpendableButtonUI& button) {
    // Copied first, as a handler may destroy the button that owns the string.
    std::string id = button.Id;
    if (OnSpendableDragBegin) OnSpendableDragBegin(id);
}

void UseSpendablesPanelUI::DoSpendableUsed(UseSpendableButtonUI& button) {
    std::string id = button.Id;
    engine::Ref<UseSpendablesPanelUI> self(this);
    if (OnSpendableUsed) OnSpendableUsed(id);
    // The handler may have destroyed the panel, so its members are used only after this check.
    if (!self) return;
    ToggleMessage(false);
    --_totalSpendablesToUse;
    // With counts of {2, 1} the third use gets here. The call is made inside the button's Use,
    // before its OnDepleted, and comes last so that no member is read after the handler.
    if (_totalSpendablesToUse <= 0 && OnAllSpendablesDepleted) OnAllSpendablesDepleted();
}

void UseSpendablesPanelUI::DoSpendableDepleted(UseSpendableButtonUI& button) {
    // Hiding keeps the button's slot in _buttons, so the remaining ones stay where they are.
    button.GetSceneObject()->SetActive(false);
}

}  // namespace location
