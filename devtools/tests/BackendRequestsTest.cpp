/*
 * Sends backend requests one at a time, each from its own button, with a token shared between
 * them. The login's success handler stores that token in the component, and the other requests,
 * except the app data one, copy it into their parameters. Login should therefore be answered
 * first: until then the token sent is an empty string. No request is kept after it is sent, so
 * this component has no handle to cancel or await one.
 */
#include "devtools/tests/BackendRequestsTest.h"

#include <utility>

#include "backend/legacy/DatabaseManagerConfig.h"
#include "backend/payloads/PayloadLogin.h"
#include "backend/requests/RequestAchievements.h"
#include "backend/requests/RequestAppData.h"
#include "backend/requests/RequestImpulsePurchaseData.h"
#include "backend/requests/RequestImpulsePurchaseSpendables.h"
#include "backend/requests/RequestLeaderboardOverview.h"
#include "backend/requests/RequestLogin.h"
#include "backend/requests/RequestSetCoinCount.h"
#include "backend/requests/RequestUserGameData.h"
#include "backend/requests/RequestVirtualGoodsReset.h"
#include "backend/web/BackendServices.h"
#include "devtools/tests/OperationButtons.h"
#include "devtools/tests/TestAccountLogin.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "host/platform/IPlatformService.h"

namespace devtools {

namespace {

// Sends a request of an endpoint whose parameters are the token and a game id.
template <class R>
void SendForTokenAndGame(const std::string& authToken, const std::optional<std::string>& gameId) {
    // R must name its parameter fields exactly authToken and gameId, or this won't compile. A
    // missing game doesn't stop the request; it goes out with an empty game id.
    auto parameters = std::make_shared<typename R::Parameters>();
    parameters->authToken = authToken;
    parameters->gameId = gameId.value_or("");
    std::make_shared<R>(parameters)->Send();
}

}  // namespace

// The object stays inactive while both data sources are assigned and is activated last, so the
// component becomes active only once its fields are filled.
void BackendRequestsTest::Build(engine::Scene) {
    engine::SceneObject* o = engine::SceneObject::Create(BackendRequestsTest::SceneName);
    o->SetActive(false);
    auto* test = o->AddComponent<BackendRequestsTest>();
    test->DatabaseManagerConfig = backend::DatabaseManagerConfig::LoadBuiltIn();
    test->GamesCollection = backend::GamesCollection::LoadBuiltIn();
    o->SetActive(true);
}

// A repeated call keeps the scene already registered under this name.
void BackendRequestsTest::Register() {
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    if (!scenes.HasScene(SceneName)) scenes.RegisterScene(SceneName, Build);
}

// Gives none both when no collection was loaded and when Find has no entry for Game. The senders
// turn either case into an empty id.
std::optional<std::string> BackendRequestsTest::GetGameId() const {
    if (!GamesCollection) return std::nullopt;
    const backend::GameData* game = GamesCollection->GameData.Find(Game);
    if (!game) return std::nullopt;
    return game->UUID;
}

void BackendRequestsTest::EachFrame() {
    // Pairs each label with a pointer to the method it runs. A new operation needs a row here to
    // get its button.
    static constexpr OperationButton<BackendRequestsTest> kOperations[] = {
        {"RequestLogin", &BackendRequestsTest::RequestLogin},
        {"RequestGameData", &BackendRequestsTest::RequestGameData},
        {"RequestPlayerState", &BackendRequestsTest::RequestPlayerState},
        {"RequestPlayerLeaderboard", &BackendRequestsTest::RequestPlayerLeaderboard},
        {"RequestPublicLeaderboard", &BackendRequestsTest::RequestPublicLeaderboard},
        {"RequestImpulsePurchaseData", &BackendRequestsTest::RequestImpulsePurchaseData},
        {"RequestImpulsePurchaseSpendables", &BackendRequestsTest::RequestImpulsePurchaseSpendables},
        {"RequestAchievements", &BackendRequestsTest::RequestAchievements},
        {"RequestResetVirtualGoods", &BackendRequestsTest::RequestResetVirtualGoods},
        {"RequestSetCoinCount", &BackendRequestsTest::RequestSetCoinCount},
    };
    DrawOperationButtons(this, kOperations);
}

void BackendRequestsTest::RequestLogin() {
    engine::Debug::Log("RequestLogin");
    std::shared_ptr<backend::RequestLogin> request = MakeTestAccountLogin(DatabaseManagerConfig.get());
    // The handler is attached before Send so that no answer can come too early. Only success is
    // handled here; a failed login leaves the earlier token in place.
    request->onSuccess += engine::Bind(this, &BackendRequestsTest::DoLoginSuccess);
    request->Send();
}

void BackendRequestsTest::DoLoginSuccess(std::shared_ptr<backend::PayloadLogin> payload) {
    // An answer without a payload keeps the token from an earlier login.
    if (!payload) return;
    KeepTokenSecret(*payload);
    _authToken = payload->token;
}

void BackendRequestsTest::RequestGameData() {
    engine::Debug::Log("RequestGameData");
    auto parameters = std::make_shared<backend::RequestAppData::Parameters>();
    host::IPlatformService* platform = backend::BackendServices::GetPlatformService();
    // Only the exact string "android" selects Android. Any other platform name, or no platform
    // service at all, falls back to "ios".
    parameters->platform = platform && platform->GetPlatform() == "android" ? "android" : "ios";
    std::make_shared<backend::RequestAppData>(parameters)->Send();
}

void BackendRequestsTest::RequestPlayerState() {
    engine::Debug::Log("RequestPlayerState");
    SendForTokenAndGame<backend::RequestUserGameData>(_authToken, GetGameId());
}

// Both leaderboard operations end here. This endpoint spells its fields AuthToken and GameId, so
// SendForTokenAndGame can't build its parameters.
void BackendRequestsTest::RequestLeaderboard() {
    auto parameters = std::make_shared<backend::RequestLeaderboardOverview::Parameters>();
    parameters->AuthToken = _authToken;
    parameters->GameId = GetGameId().value_or("");
    parameters->IsPublic = false;
    std::make_shared<backend::RequestLeaderboardOverview>(parameters)->Send();
}

void BackendRequestsTest::RequestPlayerLeaderboard() {
    engine::Debug::Log("RequestPlayerLeaderboard");
    RequestLeaderboard();
}

void BackendRequestsTest::RequestPublicLeaderboard() {
    engine::Debug::Log("RequestPublicLeaderboard");
    RequestLeaderboard();
}

void BackendRequestsTest::RequestImpulsePurchaseData() {
    engine::Debug::Log("RequestImpulsePurchaseData");
    auto parameters = std::make_shared<backend::RequestImpulsePurchaseData::Parameters>();
    parameters->authToken = _authToken;
    // CollectibleId is sent as set on the component; it starts out empty and isn't checked here.
    parameters->collectibleId = CollectibleId;
    parameters->gameId = GetGameId().value_or("");
    std::make_shared<backend::RequestImpulsePurchaseData>(parameters)->Send();
}

void BackendRequestsTest::RequestImpulsePurchaseSpendables() {
    engine::Debug::Log("RequestImpulsePurchaseSpendables");
    SendForTokenAndGame<backend::RequestImpulsePurchaseSpendables>(_authToken, GetGameId());
}

void BackendRequestsTest::RequestAchievements() {
    engine::Debug::Log("RequestAchievements");
    SendForTokenAndGame<backend::RequestAchievements>(_authToken, GetGameId());
}

void BackendRequestsTest::RequestResetVirtualGoods() {
    engine::Debug::Log("RequestResetVirtualGoods");
    SendForTokenAndGame<backend::RequestVirtualGoodsReset>(_authToken, GetGameId());
}

void BackendRequestsTest::RequestSetCoinCount() {
    engine::Debug::Log("RequestSetCoinCount");
    auto parameters = std::make_shared<backend::RequestSetCoinCount::Parameters>();
    parameters->authToken = _authToken;
    // Coins is sent unchecked, 0 unless it was set. These parameters are given no game id.
    parameters->coins = Coins;
    std::make_shared<backend::RequestSetCoinCount>(parameters)->Send();
}

}  // namespace devtools
