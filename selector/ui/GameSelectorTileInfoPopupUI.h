#pragma once
#include "core/ui/panels/BaseUI.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace selector {

// The information pop-up of a preview-only tile. Shown, it covers the screen; a tap anywhere on it
// or the device back button closes it (deactivates its object).
class GameSelectorTileInfoPopupUI : public core::BaseUI {
public:
    static constexpr const char* TemplateName = "GameSelectorTileInfoPopupUI";
    static void RegisterTemplate();

    GameSelectorTileInfoPopupUI() = default;
    GameSelectorTileInfoPopupUI(const GameSelectorTileInfoPopupUI& other);

    // Full-screen tap area.
    engine::Ref<engine::Button> closeButton;

    // Base set-up, the tap area bound, then hidden (inactive).
    void Setup() override;
    void Cleanup() override;
    void DoClickHardwareBackButton() override;
    void DoCloseSelected();
};

}  // namespace selector
