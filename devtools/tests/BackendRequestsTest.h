#pragma once
#include <memory>
#include <optional>
#include <string>

#include "backend/content/GamesCollection.h"
#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"

namespace backend {
struct DatabaseManagerConfig;
struct PayloadLogin;
}  // namespace backend

namespace devtools {

// Fires single backend requests for a developer, one per operation, with the login, game and
// values set on the component. Each operation logs its own name first; the requests log their
// outcomes themselves. The operations are drawn as immediate-mode buttons named after them.
class BackendRequestsTest : public engine::Component {
public:
    static constexpr const char* SceneName = "BackendRequestsTest";
    // The scene: the component with the built-in configuration (its test account comes from the
    // untracked local settings) and the built-in games collection.
    static void Register();
    // Builds the scene.
    static void Build(engine::Scene scene);

    std::shared_ptr<backend::DatabaseManagerConfig> DatabaseManagerConfig;
    std::optional<backend::GamesCollection> GamesCollection;
    backend::GamesCollection::GameType Game = backend::GamesCollection::GameType::Tumbra;
    std::string CollectibleId;
    int Coins = 0;

    void RequestLogin();
    void RequestGameData();
    void RequestPlayerState();
    void RequestPlayerLeaderboard();
    // The same request as RequestPlayerLeaderboard, the public flag off too.
    void RequestPublicLeaderboard();
    void RequestImpulsePurchaseData();
    void RequestImpulsePurchaseSpendables();
    void RequestAchievements();
    void RequestResetVirtualGoods();
    void RequestSetCoinCount();

    // The UUID of the first game definition of Game; none when the collection lacks it.
    std::optional<std::string> GetGameId() const;
    const std::string& AuthToken() const { return _authToken; }

protected:
    void EachFrame() override;

private:
    void DoLoginSuccess(std::shared_ptr<backend::PayloadLogin> payload);
    void RequestLeaderboard();

    std::string _authToken;
};

}  // namespace devtools
