#pragma once
#include <memory>
#include <vector>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class RawImage;
class SceneObject;
class Text;
class Texture;
class Transform;
}  // namespace engine
namespace host {
class LocString;
}

namespace runner {

class PanelPointsAndCoins;

// The summary of a finished run: title, level reached, meters, high-score banner, points and
// coins, the player's picture, and the play-again, exit and (for guests) log-in buttons.
class GameSummaryUIDashvale : public core::TweenFadeUI {
public:
    // The summary of one finished run.
    struct GameSummaryParameters {
        int PointsCollected = 0;
        int PointsRequiredForOneCoin = 100;
        int LevelReached = 0;
        int MetersRun = 0;
        bool WasHighScore = false;
        bool DidQuitWithBackButton = false;
    };

    GameSummaryUIDashvale() = default;
    // A copy shares the scene references (remapped in a clone) and makes its texts at its own Setup.
    GameSummaryUIDashvale(const GameSummaryUIDashvale& other);
    ~GameSummaryUIDashvale() override;

    // The summary's layout under `parent`, hidden.
    static GameSummaryUIDashvale* Create(engine::Transform* parent);

    engine::Ref<engine::SceneObject> _objLevelReachedText;
    engine::Ref<engine::SceneObject> _objHighScoreBanner;
    std::vector<engine::Ref<engine::SceneObject>> _objsWellDoneScreen;
    engine::Ref<engine::SceneObject> _objLogInPanel;
    engine::Ref<engine::Text> _textTitle;
    engine::Ref<engine::Text> _textLevelUp;
    engine::Ref<engine::Text> _textMetersRun;
    engine::Ref<engine::RawImage> _playerIcon;
    engine::Ref<engine::Button> _buttonPlayAgain;
    engine::Ref<engine::Button> _buttonExitGame;
    engine::Ref<engine::Button> _buttonLogIn;  // may be absent
    engine::Ref<PanelPointsAndCoins> _panelPointsAndCoins;

    engine::Delegate<void()> OnPlayAgainButtonSelected;
    engine::Delegate<void()> OnExitGameButtonSelected;
    engine::Delegate<void()> OnButtonLogInSelected;

    void Setup() override;
    void Cleanup() override;
    void Init(const GameSummaryParameters& parameters, bool isPreviewMode);
    void SetProfilePictureTexture(std::shared_ptr<engine::Texture> texture);

private:
    void Localize();
    void DoSelectPlayAgainButton();
    void DoSelectExitGameButton();
    void DoSelectLogInButton();

    std::unique_ptr<host::LocString> _locStringLevelUpText;
    std::unique_ptr<host::LocString> _locStringMetersRun;
    std::unique_ptr<host::LocString> _locStringGameOver;
    std::unique_ptr<host::LocString> _locStringWellDone;
};

}  // namespace runner
