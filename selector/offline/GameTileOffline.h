#pragma once
#include <memory>
#include <string>

#include "core/PayloadGameTile.h"
#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace core {
class IAppDataManager;
class ToggleSliderUI;
}  // namespace core
namespace engine {
class Image;
class SceneObject;
class Slider;
class Sprite;
class Text;
}  // namespace engine

namespace selector {

// One game of the offline panel: an on/off switch, a progress bar with its percentage text and an
// error icon. Only a switch flipped by the player is reported (OnEnabled / OnDisabled); the
// tile's own changes of its switch report nothing.
class GameTileOffline : public core::TweenFadeUI {
public:
    static constexpr const char* TemplateName = "GameTileOffline";
    static void RegisterTemplate();

    enum class State { Disabled = 0, InQueue = 1, Downloading = 2, Downloaded = 3, Failed = 4 };

    GameTileOffline() = default;
    GameTileOffline(const GameTileOffline& other);
    ~GameTileOffline() override;

    engine::Ref<core::ToggleSliderUI> toggleSlider;
    engine::Ref<engine::Slider> percentageSlider;
    engine::Ref<engine::Text> percentageText;
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::SceneObject> errorIcon;
    engine::Color colorOn{1, 235.0f / 255, 4.0f / 255, 1};
    engine::Color colorOff{0.5f, 0.5f, 0.5f, 1};
    engine::Color colorComplete{0, 0, 1, 1};
    engine::Color colorCompleteToggle{0, 1, 0, 1};
    // Failed syncs of this game since the tile was built.
    int SyncRetryCount = 0;

    // (game id)
    engine::Delegate<void(const std::string&)> OnEnabled;
    engine::Delegate<void(const std::string&)> OnDisabled;

    const core::PayloadGameTile& PayloadGameTile() const { return payloadGameTile; }
    engine::Color BackgroundColor() const;
    std::shared_ptr<engine::Sprite> GameImage() const;
    bool IsDownloading() const { return state == State::InQueue || state == State::Downloading; }
    State GetState() const { return state; }

    void Setup() override;
    void Cleanup() override;
    void Init(core::IAppDataManager* appDataManager, const core::PayloadGameTile& tile, const engine::Color& color);

    void SetProgress(float progress);
    void SetAvailableOffline();
    void SetUnavailableOffline();
    void SetInQueue();
    void SetErrorDownloading();
    // Re-applies the look of the current state.
    void RevertState();

    void DoToggleChanged(bool on, bool userToggled);

protected:
    void TogglePercentage(bool shown);
    void SetPercentageColor(const engine::Color& color);

    core::PayloadGameTile payloadGameTile;
    State state = State::Disabled;
};

}  // namespace selector
