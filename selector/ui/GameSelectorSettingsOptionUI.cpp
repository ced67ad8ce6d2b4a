/*
 * Runs one on/off row of the settings list. Setup makes the texts from their keys and binds the
 * tap button; a tap then reports the opposite of the stored state and lights the highlight. The
 * stored state and the on/off displays change together, in SetSettingsOptionActive alone, so a
 * refused change leaves the row as it was. The highlight goes off through HideToggleHighlight or
 * when the row is disabled.
 */
#include "selector/ui/GameSelectorSettingsOptionUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "host/localization/LocString.h"

namespace selector {

namespace {

// Skips a part the row was laid out without.
void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}

void Write(const engine::Ref<engine::Text>& label, const std::unique_ptr<host::LocString>& text) {
    if (engine::Text* l = label.Get()) l->SetText(text ? text->ToString() : std::string());
}

// The root must already have a rect transform, since it is used without a check; the registering
// lambda adds it first. The on and off displays take up the same place, and
// SetSettingsOptionActive shows one of them at a time.
void BuildRow(engine::SceneObject& root) {
    using core::PanelLayout;
    PanelLayout::RectOf(&root)->SetSizeDelta({640, 110});
    PanelLayout::AddImage(&root, {0.12f, 0.13f, 0.18f, 1}, false);
    engine::SceneObject* highlight = PanelLayout::FullScreen(root.GetTransform(), "Highlight");
    PanelLayout::AddImage(highlight, {1, 1, 1, 0.15f}, false);
    highlight->SetActive(false);
    engine::Text* title = PanelLayout::Label(root.GetTransform(), "LabelOptionTitle", "", "option", 36,
                                             {-110, 0}, {400, 100});
    engine::SceneObject* on = PanelLayout::Box(root.GetTransform(), "OptionActive", {230, 0}, {140, 80});
    PanelLayout::AddImage(on, {0.16f, 0.75f, 0.45f, 1}, false);
    engine::Text* onLabel = PanelLayout::Label(on->GetTransform(), "LabelOptionActive", "", "ON", 32, {0, 0},
                                               {140, 80});
    engine::SceneObject* off = PanelLayout::Box(root.GetTransform(), "OptionInactive", {230, 0}, {140, 80});
    PanelLayout::AddImage(off, {0.4f, 0.4f, 0.45f, 1}, false);
    engine::Text* offLabel = PanelLayout::Label(off->GetTransform(), "LabelOptionInactive", "", "OFF", 32,
                                                {0, 0}, {140, 80});
    engine::SceneObject* tap = PanelLayout::FullScreen(root.GetTransform(), "ToggleButton");
    // Alpha is 0: this image covers the row to give the button an area to tap, not to be seen.
    PanelLayout::AddImage(tap, {0, 0, 0, 0});
    auto* button = tap->AddComponent<engine::Button>();

    auto* row = root.AddComponent<GameSelectorSettingsOptionUI>();
    row->highlightObj = highlight;
    row->labelOptionTitle = title;
    row->optionActiveObj = on;
    row->labelOptionActive = onLabel;
    row->optionInactiveObj = off;
    row->labelOptionInactive = offLabel;
    row->toggleButton = button;
}

}  // namespace

void GameSelectorSettingsOptionUI::RegisterTemplate() {
    engine::Engine::Current().GetTemplates().Register(TemplateName, [](engine::SceneObject& root) {
        // Template roots are plain objects; the row lays itself out on a rect transform.
        if (!core::PanelLayout::RectOf(&root)) root.AddComponent<engine::RectTransform>();
        BuildRow(root);
    });
}

// Written out because the unique_ptr texts can't be copied. The shown state is copied but the
// listener is not, so a copy reports to nobody until its owner subscribes.
GameSelectorSettingsOptionUI::GameSelectorSettingsOptionUI(const GameSelectorSettingsOptionUI& other)
    : core::BaseUI(other),
      optionLabelKey(other.optionLabelKey),
      optionActiveObj(other.optionActiveObj),
      optionInactiveObj(other.optionInactiveObj),
      toggleButton(other.toggleButton),
      highlightObj(other.highlightObj),
      labelOptionTitle(other.labelOptionTitle),
      labelOptionActive(other.labelOptionActive),
      labelOptionInactive(other.labelOptionInactive),
      optionActiveState(other.optionActiveState) {}

// Defined here because the unique_ptr members need LocString as a complete type to delete it.
GameSelectorSettingsOptionUI::~GameSelectorSettingsOptionUI() = default;

// May be run again: the texts are rebuilt from the keys, and AddOnce keeps the tap from being
// bound twice.
void GameSelectorSettingsOptionUI::Setup() {
    core::BaseUI::Setup();
    SetupLocalization();
    if (engine::Button* button = toggleButton.Get())
        engine::AddOnce(button->onClick, engine::Bind(this, &GameSelectorSettingsOptionUI::DoOptionToggled));
}

void GameSelectorSettingsOptionUI::SetupLocalization() {
    // The title key is read only here and the template doesn't fill it in, so it must be set
    // before Setup; a later change shows after the next Setup.
    titleLOC = std::make_unique<host::LocString>(optionLabelKey, "option");
    Write(labelOptionTitle, titleLOC);
    optionActiveLOC = std::make_unique<host::LocString>("CORE_GAMESELECTOR_SETTINGSOPTIONACTIVE", "ON");
    if (labelOptionActive) Write(labelOptionActive, optionActiveLOC);
    optionInactiveLOC = std::make_unique<host::LocString>("CORE_GAMESELECTOR_SETTINGSOPTIONINACTIVE", "OFF");
    if (labelOptionInactive) Write(labelOptionInactive, optionInactiveLOC);
}

// Only the tap is unbound. The texts stay, so TitleText still answers afterwards.
void GameSelectorSettingsOptionUI::Cleanup() {
    core::BaseUI::Cleanup();
    if (engine::Button* button = toggleButton.Get())
        button->onClick -= engine::Bind(this, &GameSelectorSettingsOptionUI::DoOptionToggled);
}

// Before the first Setup there is no title text. The empty string is static because a reference is
// returned and must outlive the call.
const std::string& GameSelectorSettingsOptionUI::TitleText() const {
    static const std::string empty;
    return titleLOC ? titleLOC->ToString() : empty;
}

// With the row shown as off, a tap reports true while optionActiveState stays false until the
// owner calls SetSettingsOptionActive(true). The highlight is lit after the handlers, so one that
// clears the highlights of all rows still leaves the tapped row lit.
void GameSelectorSettingsOptionUI::DoOptionToggled() {
    engine::Ref<GameSelectorSettingsOptionUI> self(this);
    if (OnSettingsOptionToggled) OnSettingsOptionToggled(!optionActiveState);
    // The handlers may have torn the row down.
    if (self) SetActive(highlightObj, true);
}

// The state is stored along with the displays because the next tap works out its wished value from
// it.
void GameSelectorSettingsOptionUI::SetSettingsOptionActive(bool value) {
    optionActiveState = value;
    SetActive(optionActiveObj, value);
    SetActive(optionInactiveObj, !value);
}

void GameSelectorSettingsOptionUI::HideToggleHighlight() { SetActive(highlightObj, false); }

// Clears the highlight so that a row shown again later does not come back lit from an earlier tap.
void GameSelectorSettingsOptionUI::WhenDisabled() {
    core::BaseUI::WhenDisabled();
    HideToggleHighlight();
}

}  // namespace selector
