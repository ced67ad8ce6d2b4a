#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "legacymap/GameManager.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine
namespace backend {
class GamesCollection;
}

namespace app::testscenes {

// A legacy game for the tests and the host simulator, lent to the scene "Nira Legacy" as the game
// type PuzzlesGame (no product game uses it). It plays a concrete game's part: one badge, one
// collectible with nothing required, a picture for every spendable; a tap on its playable-location
// entry enters the camera view and starts a game, its stop button stops it, and the stop sends one
// collectible transaction through the legacy data manager.
class LegacyTestGame : public legacymap::GameManager {
public:
    static constexpr const char* GameId = "7e0f3c52-legacy-test-game";
    static constexpr const char* CollectibleId = "legacy-test-item";
    static constexpr const char* PlaceId = "legacy-test-place";
    // The one pindrop stands this far (degrees) north and east of the device's location.
    static constexpr double PindropOffsetLat = 0.0002;
    static constexpr double PindropOffsetLng = 0.0002;

    // Adds the game's lender to the scene (per engine).
    static void Register();
    // Builds the template under `parent` and lends it to `games` (when there is a collection).
    static engine::SceneObject* BuildTemplate(engine::Transform* parent, backend::GamesCollection* games);

    engine::Ref<engine::Button> PlayableLocationEntry;
    engine::Ref<engine::Button> StopButton;
    engine::Ref<engine::SceneObject> PindropTemplate;

    int StartedGames() const { return _startedGames; }
    int StoppedGames() const { return _stoppedGames; }

    std::vector<std::shared_ptr<backend::AchievementBadge>> CollectionBadges() const override;
    std::shared_ptr<backend::ILegacyCollectible> GetCollectible(const std::string& id) override;
    std::shared_ptr<engine::Sprite> GetSpendableImage(const std::string& id) override;
    void OnStartGame() override;
    void OnStopGame() override;
    void DoShowCameraAfterCameraPermissionGranted() override;
    // A tapped pindrop enters its playable location.
    void OnPindropTapped(const std::string& key, const std::string& distance, engine::Transform* hitTransform) override;
    void EachFrame() override;

    void WhenEnabled() override;
    void WhenDisabled() override;

    void EnterTestLocation();

private:
    // Once the map view shows: the test place and its pindrop beside the device's location.
    void AddTestPindrop();
    engine::Routine ReportPindropScreenPoint();

    bool _pindropAdded = false;
    int _startedGames = 0;
    int _stoppedGames = 0;
};

}  // namespace app::testscenes
