#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace backend {
class AchievementBadge;
class IWebService;
struct DatabaseManagerConfig;
struct DatabaseManagerConfigLogin;
struct PayloadAppData;
struct PayloadLogin;
struct PayloadTransactionCollectible;
}  // namespace backend
namespace meta {
class CollectibleCollectionFlowController;
class CollectibleCollectionFlowUI;
}  // namespace meta
namespace session {
class DataCollectible;
}

namespace devtools {

// Plays the collection flow against the backend outside any game session: loads the app data,
// signs in with the test account of the login settings, sends one collectible transaction of the
// configured game and starts the flow with its answer. Every request error is logged and ends the
// run.
class CollectibleCollectionFlowTest : public engine::Component {
public:
    static constexpr const char* SceneName = "CollectibleCollectionFlowTest";
    static constexpr const char* FlowTemplate = "CollectibleCollectionFlowTest/Flow";
    static void Register();

    CollectibleCollectionFlowTest();
    ~CollectibleCollectionFlowTest() override;
    // A copy starts over: no requests, panel or flow of its own.
    CollectibleCollectionFlowTest(const CollectibleCollectionFlowTest& other);

    std::string _collectibleCollectionFlowTemplate = FlowTemplate;  // template key
    // The test account; empty unless the untracked local login settings name one.
    std::shared_ptr<backend::DatabaseManagerConfigLogin> _databaseManagerConfigLogin;
    // Its development base address is handed to the flow.
    std::shared_ptr<backend::DatabaseManagerConfig> _databaseManagerConfig;
    std::vector<std::shared_ptr<session::DataCollectible>> _localCollectibles;
    std::vector<std::shared_ptr<backend::AchievementBadge>> _achievementBadges;
    std::shared_ptr<session::DataCollectible> _collectibleToCollect;
    std::vector<std::string> _achievementsOverride;
    // The backend's id of the game whose data and transactions are used; empty in the repository.
    std::string _plumoraGameId;

    meta::CollectibleCollectionFlowUI* FlowPanel() const { return _collectibleCollectionFlow.Get(); }
    meta::CollectibleCollectionFlowController* FlowController() const {
        return _collectibleCollectionFlowController.get();
    }
    // The definitions matched with the backend's collectibles.
    const std::vector<std::shared_ptr<session::DataCollectible>>& Collectibles() const {
        return _collectibles;
    }

    // Sends the transaction for `id`; with an empty id for `_collectibleToCollect`, else for a
    // collectible drawn at random from the matched ones.
    void RequestTransaction(const std::string& id = "");

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;

private:
    void DoAppData(std::shared_ptr<backend::PayloadAppData> payload);
    void Login();
    void DoLogin(std::shared_ptr<backend::PayloadLogin> payload);
    void DoTransaction(std::shared_ptr<backend::PayloadTransactionCollectible> payload);
    void DoRequestFailed(backend::IWebService* webService);
    void DoFlowCompleted();
    std::shared_ptr<session::DataCollectible> Matched(const std::string& id) const;

    engine::Ref<meta::CollectibleCollectionFlowUI> _collectibleCollectionFlow;
    std::unique_ptr<meta::CollectibleCollectionFlowController> _collectibleCollectionFlowController;
    std::vector<std::shared_ptr<session::DataCollectible>> _collectibles;
    std::shared_ptr<backend::PayloadLogin> _payloadLogin;
    // The request under way, held so that leaving disposes it.
    std::shared_ptr<void> _request;
    std::function<void()> _disposeRequest;
};

}  // namespace devtools
