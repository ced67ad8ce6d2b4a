#pragma once
#include <memory>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
namespace host {
class LocString;
}

namespace selector {

class GameSelectorSettingsOptionUI;

// The settings dropdown: five option rows and two close buttons (the panel's own and a full-screen
// one behind it for taps outside). Each row's tap is passed on as the dropdown's event.
class GameSelectorDropdownUI : public core::TweenFadeUI {
public:
    static constexpr const char* TemplateName = "GameSelectorDropdownUI";
    static void RegisterTemplate();

    GameSelectorDropdownUI() = default;
    GameSelectorDropdownUI(const GameSelectorDropdownUI& other);
    ~GameSelectorDropdownUI() override;

    engine::Ref<GameSelectorSettingsOptionUI> audioToggleButton;
    engine::Ref<GameSelectorSettingsOptionUI> arModeButton;
    engine::Ref<GameSelectorSettingsOptionUI> offlineModeButton;
    engine::Ref<GameSelectorSettingsOptionUI> logOutButton;
    engine::Ref<GameSelectorSettingsOptionUI> editAvatarButton;
    engine::Ref<engine::Button> closePanelButton;
    engine::Ref<engine::Button> closePanelButtonOutside;
    engine::Ref<engine::Text> labelSettingsTitle;

    engine::Delegate<void(bool)> OnAudioButtonPressed;
    engine::Delegate<void(bool)> OnARModeButtonPressed;
    engine::Delegate<void(bool)> OnOfflineModeButtonPressed;
    engine::Delegate<void()> OnLogOutButtonPressed;
    engine::Delegate<void()> OnEditAvatarButtonPressed;
    engine::Delegate<void()> OnCloseButtonPressed;

    void Setup() override;
    void Cleanup() override;
    // The immediate show, then every content-size fitter inside is switched off and on again,
    // one per frame, so the panel is measured anew.
    void Show() override;
    // The base handler, then the hide tween.
    void DoClickHardwareBackButton() override;

    void SetDropdownAudioState(bool value);
    void SetDropdownARModeState(bool value);
    void SetDropdownOfflineModeState(bool value);
    void SetDropdownLogInOutButtonState(bool value);
    // The edit-avatar and offline-games rows are shown only when signed in.
    void SetUserAuthorization(bool signedIn);

    void DoAudioButtonSelected(bool value);
    void DoARModeButtonSelected(bool value);
    void DoOfflineModeButtonSelected(bool value);
    void DoLogOutButtonSelected(bool value);
    void DoEditAvatarButtonSelected(bool value);
    void DoCloseSettingsPanelSelected();

private:
    void DoSettingsOptionToggled();
    void SetupOptions();
    void CleanupOptions();

    std::unique_ptr<host::LocString> titleLOC;
};

}  // namespace selector
