#pragma once
#include <memory>
#include <string>

#include "core/ui/panels/BaseUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine
namespace host {
class LocString;
}

namespace selector {

// One row of the settings dropdown. A tap reports the wished state (the opposite of the shown
// one) and lights the row's highlight; the row never changes its own state: the owner sets it
// through `SetSettingsOptionActive`.
class GameSelectorSettingsOptionUI : public core::BaseUI {
public:
    static constexpr const char* TemplateName = "GameSelectorSettingsOptionUI";
    // Registers a default row (title, on/off displays and labels, highlight, tap area).
    static void RegisterTemplate();

    GameSelectorSettingsOptionUI() = default;
    // Texts are not shared between copies: a copy resolves its own at `Setup`.
    GameSelectorSettingsOptionUI(const GameSelectorSettingsOptionUI& other);
    ~GameSelectorSettingsOptionUI() override;

    // Laid out in the scene.
    std::string optionLabelKey;
    engine::Ref<engine::SceneObject> optionActiveObj;
    engine::Ref<engine::SceneObject> optionInactiveObj;
    engine::Ref<engine::Button> toggleButton;
    engine::Ref<engine::SceneObject> highlightObj;
    engine::Ref<engine::Text> labelOptionTitle;
    engine::Ref<engine::Text> labelOptionActive;    // may be absent
    engine::Ref<engine::Text> labelOptionInactive;  // may be absent

    // The wished state: the opposite of the shown one.
    engine::Delegate<void(bool)> OnSettingsOptionToggled;

    void Setup() override;
    void Cleanup() override;

    void SetSettingsOptionActive(bool value);
    bool OptionActiveState() const { return optionActiveState; }
    void HideToggleHighlight();
    void DoOptionToggled();

    void WhenDisabled() override;

    const std::string& TitleText() const;

private:
    void SetupLocalization();

    bool optionActiveState = false;
    std::unique_ptr<host::LocString> titleLOC;
    std::unique_ptr<host::LocString> optionActiveLOC;
    std::unique_ptr<host::LocString> optionInactiveLOC;
};

}  // namespace selector
