#pragma once
#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace selector {

class GameSelectorDropdownUI;

// The selector's header: the leaderboard and settings buttons and the settings dropdown, whose
// events it passes on.
class GameSelectorHeaderUI : public core::TweenFadeUI {
public:
    static constexpr const char* TemplateName = "GameSelectorHeaderUI";
    // The header with its buttons and a dropdown (see GameSelectorDropdownUI::RegisterTemplate).
    static void RegisterTemplate();

    GameSelectorHeaderUI() = default;
    GameSelectorHeaderUI(const GameSelectorHeaderUI& other);

    engine::Ref<GameSelectorDropdownUI> dropdownUI;
    engine::Ref<engine::Button> leaderboardButton;
    engine::Ref<engine::Button> dropdownButton;

    engine::Delegate<void()> OnLeaderboardSelected;
    engine::Delegate<void(bool)> OnDropdownToggled;
    engine::Delegate<void(bool)> OnDropdownAudioButtonSelected;
    engine::Delegate<void(bool)> OnDropdownARModeButtonSelected;
    engine::Delegate<void(bool)> OnDropdownOfflineModeButtonSelected;
    engine::Delegate<void()> OnDropdownLogOutButtonSelected;
    engine::Delegate<void()> OnDropdownEditAvatarButtonSelected;

    void Setup() override;
    void Cleanup() override;

    void SetDropdownAudioState(bool value);
    void SetDropdownARModeState(bool value);
    void SetDropdownOfflineModeState(bool value);
    // The log row shows the opposite of `signedIn`.
    void SetDropdownLogInOutButtonState(bool signedIn);
    void SetUserAuthorization(bool signedIn);
    void ForceCloseSettingsDropdown();
    bool DropdownIsActive() const;

    // Settings button: opens the dropdown when closed, then reports whether it is visible.
    void DoDropdownSelected();
    void DoLeaderboardButtonPressed();
    void DoDropdownAudioButtonSelected(bool value);
    void DoDropdownARModeButtonSelected(bool value);
    void DoDropdownOfflineModeButtonSelected(bool value);
    void DoDropdownLogOutButtonSelected();
    void DoDropdownEditAvatarButtonSelected();
    void DoDropdownCloseButtonSelected();
};

}  // namespace selector
