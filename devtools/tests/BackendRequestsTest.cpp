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
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/ImmediateGui.h"
#include "host/platform/IPlatformService.h"

namespace devtools {

void BackendRequestsTest::Build(engine::Scene) {
    engine::SceneObject* o = engine::SceneObject::Create(BackendRequestsTest::SceneName);
    o->SetActive(false);
    auto* test = o->AddComponent<BackendRequestsTest>();
    test->DatabaseManagerConfig = backend::DatabaseManagerConfig::LoadBuiltIn();
    test->GamesCollection = backend::GamesCollection::LoadBuiltIn();
    o->SetActive(true);
}

void BackendRequestsTest::Register() {
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    if (!scenes.HasScene(SceneName)) scenes.RegisterScene(SceneName, Build);
}

std::optional<std::string> BackendRequestsTest::GetGameId() const {
    if (!GamesCollection) return std::nullopt;
    const backend::GameData* game = GamesCollection->GameData.Find(Game);
    if (!game) return std::nullopt;
    return game->UUID;
}

void BackendRequestsTest::EachFrame() {
    using Operation = void (BackendRequestsTest::*)();
    static constexpr std::pair<const char*, Operation> kOperations[] = {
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
    for (const auto& [label, operation] : kOperations)
        if (engine::gui::Button(label)) (this->*operation)();
}

void BackendRequestsTest::RequestLogin() {
    engine::Debug::Log("RequestLogin");
    auto parameters = std::make_shared<backend::RequestLogin::Parameters>();
    if (DatabaseManagerConfig) {
        parameters->username = DatabaseManagerConfig->Username();
        parameters->password = DatabaseManagerConfig->Password();
    }
    engine::CurrentLogger().AddSecret(parameters->password);
    auto request = std::make_shared<backend::RequestLogin>(parameters);
    request->onSuccess += engine::Bind(this, &BackendRequestsTest::DoLoginSuccess);
    request->Send();
}

void BackendRequestsTest::DoLoginSuccess(std::shared_ptr<backend::PayloadLogin> payload) {
    if (!payload) return;
    engine::CurrentLogger().AddSecret(payload->token);
    _authToken = payload->token;
}

void BackendRequestsTest::RequestGameData() {
    engine::Debug::Log("RequestGameData");
    auto parameters = std::make_shared<backend::RequestAppData::Parameters>();
    host::IPlatformService* platform = backend::BackendServices::GetPlatformService();
    parameters->platform = platform && platform->GetPlatform() == "android" ? "android" : "ios";
    std::make_shared<backend::RequestAppData>(parameters)->Send();
}

void BackendRequestsTest::RequestPlayerState() {
    engine::Debug::Log("RequestPlayerState");
    auto parameters = std::make_shared<backend::RequestUserGameData::Parameters>();
    parameters->authToken = _authToken;
    parameters->gameId = GetGameId().value_or("");
    std::make_shared<backend::RequestUserGameData>(parameters)->Send();
}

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
    parameters->collectibleId = CollectibleId;
    parameters->gameId = GetGameId().value_or("");
    std::make_shared<backend::RequestImpulsePurchaseData>(parameters)->Send();
}

void BackendRequestsTest::RequestImpulsePurchaseSpendables() {
    engine::Debug::Log("RequestImpulsePurchaseSpendables");
    auto parameters = std::make_shared<backend::RequestImpulsePurchaseSpendables::Parameters>();
    parameters->authToken = _authToken;
    parameters->gameId = GetGameId().value_or("");
    std::make_shared<backend::RequestImpulsePurchaseSpendables>(parameters)->Send();
}

void BackendRequestsTest::RequestAchievements() {
    engine::Debug::Log("RequestAchievements");
    auto parameters = std::make_shared<backend::RequestAchievements::Parameters>();
    parameters->authToken = _authToken;
    parameters->gameId = GetGameId().value_or("");
    std::make_shared<backend::RequestAchievements>(parameters)->Send();
}

void BackendRequestsTest::RequestResetVirtualGoods() {
    engine::Debug::Log("RequestResetVirtualGoods");
    auto parameters = std::make_shared<backend::RequestVirtualGoodsReset::Parameters>();
    parameters->authToken = _authToken;
    parameters->gameId = GetGameId().value_or("");
    std::make_shared<backend::RequestVirtualGoodsReset>(parameters)->Send();
}

void BackendRequestsTest::RequestSetCoinCount() {
    engine::Debug::Log("RequestSetCoinCount");
    auto parameters = std::make_shared<backend::RequestSetCoinCount::Parameters>();
    parameters->authToken = _authToken;
    parameters->coins = Coins;
    std::make_shared<backend::RequestSetCoinCount>(parameters)->Send();
}

}  // namespace devtools
