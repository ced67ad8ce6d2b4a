/*
 * Runs the collectible collection flow against the backend as a chain in which each answer starts
 * the next step: app data, login, transaction, then the flow on the panel. The app data answer
 * reduces the local definitions to those the backend knows and copies in their cost, and the
 * transaction and the flow use only these matched ones. One slot holds the current request, so
 * destroying the component can dispose of it. A failed request is logged and ends the chain.
 */
#include "devtools/tests/CollectibleCollectionFlowTest.h"

#include <functional>

#include "backend/legacy/DatabaseManagerConfig.h"
#include "backend/legacy/DatabaseManagerConfigLogin.h"
#include "backend/payloads/AchievementBadge.h"
#include "backend/payloads/PayloadAppData.h"
#include "backend/payloads/PayloadLogin.h"
#include "backend/payloads/PayloadTransactionCollectible.h"
#include "backend/requests/RequestAppData.h"
#include "backend/requests/RequestLogin.h"
#include "backend/transactions/RequestTransactionCollectible.h"
#include "backend/web/RequestImpl.h"
#include "core/ui/panels/PanelLayout.h"
#include "devtools/tests/TestAccountLogin.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/services/Random.h"
#include "meta/ui/CollectibleCollectionFlowController.h"
#include "meta/ui/CollectibleCollectionFlowUI.h"
#include "session/data/DataCollectible.h"

namespace devtools {

namespace {

// The app data is requested for this platform whatever device the test runs on.
constexpr const char* kAppDataPlatform = "ios";

// The panel is created below the template's root, which is why WhenStarted looks for it among the
// instance's children.
void BuildCollectionFlowPanel(engine::SceneObject& root) {
    core::PanelLayout::MakeCanvas(root, 10);
    meta::CollectibleCollectionFlowUI::Create(root.GetTransform());
}

void BuildCollectionFlowScene(engine::Scene) {
    auto* test = engine::SceneObject::Create("CollectibleCollectionFlowTest")
                     ->AddComponent<CollectibleCollectionFlowTest>();
    test->_databaseManagerConfig = backend::DatabaseManagerConfig::LoadBuiltIn();
    test->_databaseManagerConfigLogin = test->_databaseManagerConfig->_login;
}

// The game definition of `gameId` in the app data; none, with a warning, when it has none.
const backend::PayloadGameData* AppDataGame(const backend::PayloadAppData& appData,
                                            const std::string& gameId) {
    // Games without game data are skipped and the first match wins. The result points into
    // appData, so it must not outlive the payload.
    for (const backend::PayloadGame& game : appData.games)
        if (game.gameData && game.gameData->id == gameId) return &*game.gameData;
    engine::Debug::LogWarning("No game found with the id: " + gameId);
    return nullptr;
}

// Sends `request` with its outcomes bound to `owner`, and keeps it in the owner's slot.
// The request it replaces has ended (its answer started this one), so it is only let go.
template <class R, class Success>
void SendHeld(std::shared_ptr<void>& slot, std::function<void()>& dispose, std::shared_ptr<R> request,
              Success success, engine::Handler<void(backend::IWebService*)> failed) {
    request->onSuccess += success;
    // Error, timeout and drop share one handler, so a chain that stops for one of these reasons is
    // logged in the same way.
    request->onError += failed;
    request->onTimeout += failed;
    request->onDrop += failed;
    // The slot is filled before Send. If an answer came during Send and started the next request,
    // assigning afterwards would overwrite that newer request with this one.
    slot = request;
    // The slot is a shared_ptr<void> and has forgotten the request's type, so this callback
    // remembers it for Dispose. It holds the request weakly and doesn't prolong its life.
    dispose = [weak = std::weak_ptr<R>(request)] {
        if (auto r = weak.lock()) r->Dispose();
    };
    request->Send();
}

}  // namespace

CollectibleCollectionFlowTest::CollectibleCollectionFlowTest() = default;
// Defaulted here because the unique_ptr to the controller needs the controller's complete type to
// delete it, and this file includes it.
CollectibleCollectionFlowTest::~CollectibleCollectionFlowTest() = default;

// Copies the configured fields only. The request, controller, panel, login answer and matched list
// belong to one run and start fresh in the copy. The definitions are shared pointers, so both
// components refer to the same objects. A new configured field must be added to this list by hand.
CollectibleCollectionFlowTest::CollectibleCollectionFlowTest(const CollectibleCollectionFlowTest& other)
    : engine::Component(other),
      _collectibleCollectionFlowTemplate(other._collectibleCollectionFlowTemplate),
      _databaseManagerConfigLogin(other._databaseManagerConfigLogin),
      _databaseManagerConfig(other._databaseManagerConfig),
      _localCollectibles(other._localCollectibles),
      _achievementBadges(other._achievementBadges),
      _collectibleToCollect(other._collectibleToCollect),
      _achievementsOverride(other._achievementsOverride),
      _plumoraGameId(other._plumoraGameId) {}

// Template and scene are checked separately, so a call adds whichever is absent and keeps what is
// already registered.
void CollectibleCollectionFlowTest::Register() {
    engine::Engine& e = engine::Engine::Current();
    if (!e.GetTemplates().Has(FlowTemplate))
        e.GetTemplates().Register(FlowTemplate, BuildCollectionFlowPanel);
    if (!e.Scenes().HasScene(SceneName)) e.Scenes().RegisterScene(SceneName, BuildCollectionFlowScene);
}

void CollectibleCollectionFlowTest::WhenStarted() {
    engine::SceneObject* instance = engine::InstantiateTemplate(_collectibleCollectionFlowTemplate);
    meta::CollectibleCollectionFlowUI* panel =
        instance ? instance->GetComponentInChildren<meta::CollectibleCollectionFlowUI>(true) : nullptr;
    // Without a panel nothing is sent and no controller is made, so the later steps never start.
    if (!panel) {
        engine::Debug::LogError("CollectibleCollectionFlowTest: the template \"" +
                                _collectibleCollectionFlowTemplate +
                                "\" holds no collection flow panel; the test stops");
        return;
    }
    _collectibleCollectionFlow = panel;
    panel->Setup();
    panel->Hide();

    auto parameters = std::make_shared<backend::RequestAppData::Parameters>();
    parameters->platform = kAppDataPlatform;
    SendHeld(_request, _disposeRequest, std::make_shared<backend::RequestAppData>(parameters),
             engine::Bind(this, &CollectibleCollectionFlowTest::DoAppData),
             engine::Bind(this, &CollectibleCollectionFlowTest::DoRequestFailed));

    // The controller is made after the first request has gone out, so DoTransaction checks that it
    // exists before using it.
    _collectibleCollectionFlowController =
        std::make_unique<meta::CollectibleCollectionFlowController>(panel, _achievementBadges);
    _collectibleCollectionFlowController->OnCompleted +=
        engine::Bind(this, &CollectibleCollectionFlowTest::DoFlowCompleted);
}

void CollectibleCollectionFlowTest::WhenDestroyed() {
    // The disposer is empty when WhenStarted stopped early, and calling an empty std::function
    // throws. It must run before the slot is reset: it locks a weak pointer, which fails once the
    // last owner has let go.
    if (_disposeRequest) _disposeRequest();
    _disposeRequest = nullptr;
    _request.reset();
    if (_collectibleCollectionFlowController) _collectibleCollectionFlowController->Cleanup();
}

void CollectibleCollectionFlowTest::DoAppData(std::shared_ptr<backend::PayloadAppData> payload) {
    _collectibles.clear();
    // With no payload or no matching game this stays null. Every local definition is then warned
    // about and left out, but the login still follows.
    const backend::PayloadGameData* game = payload ? AppDataGame(*payload, _plumoraGameId) : nullptr;
    for (const auto& definition : _localCollectibles) {
        if (!definition) continue;
        const backend::PayloadGameCollectible* backendCollectible = nullptr;
        if (game)
            for (const auto& c : game->collectibles)
                if (c.id == definition->Id) {
                    backendCollectible = &c;
                    break;
                }
        if (!backendCollectible) {
            engine::Debug::LogWarning("Backend collectible with the id: " + definition->Id +
                                      ", was not found!");
            continue;
        }
        // Writes the backend's cost into the shared definition itself, so every holder of that
        // object sees the new value.
        definition->SpendablesRequired = backendCollectible->spendablesRequired;
        // Keeps ids unique in the matched list: a later duplicate takes the earlier one's place.
        // Matched definitions with ids A, B, A end up as two entries, the second A followed by B.
        bool replaced = false;
        for (auto& kept : _collectibles)
            if (kept->Id == definition->Id) {
                engine::Debug::LogWarning("Duplicate collectible with id: " + definition->Id + "!");
                kept = definition;
                replaced = true;
                break;
            }
        if (!replaced) _collectibles.push_back(definition);
    }
    Login();
}

void CollectibleCollectionFlowTest::Login() {
    SendHeld(_request, _disposeRequest, MakeTestAccountLogin(_databaseManagerConfigLogin.get()),
             engine::Bind(this, &CollectibleCollectionFlowTest::DoLogin),
             engine::Bind(this, &CollectibleCollectionFlowTest::DoRequestFailed));
}

// An answer without a payload is replaced by a default one, so the chain goes on to the
// transaction instead of stopping here.
void CollectibleCollectionFlowTest::DoLogin(std::shared_ptr<backend::PayloadLogin> payload) {
    // The answer carries the token: it is kept, never logged.
    _payloadLogin = payload ? payload : std::make_shared<backend::PayloadLogin>();
    KeepTokenSecret(*_payloadLogin);
    RequestTransaction(_collectibleToCollect ? _collectibleToCollect->Id : std::string());
}

// Searches only the definitions DoAppData kept, so a local definition unknown to the backend gives
// null.
std::shared_ptr<session::DataCollectible> CollectibleCollectionFlowTest::Matched(
    const std::string& id) const {
    for (const auto& c : _collectibles)
        if (c->Id == id) return c;
    return nullptr;
}

// Picks the given id, else the configured collectible, else a random matched one. A chosen id that
// has no match is not replaced by a random one; it ends the test with a warning.
void CollectibleCollectionFlowTest::RequestTransaction(const std::string& id) {
    std::string chosen = id;
    if (chosen.empty() && _collectibleToCollect) chosen = _collectibleToCollect->Id;
    if (chosen.empty() && !_collectibles.empty())
        chosen = _collectibles[static_cast<size_t>(engine::Engine::Current().GetRandom().Range(
                                   0, static_cast<int>(_collectibles.size())))]
                     ->Id;
    // Only a definition matched with the backend knows what it costs.
    std::shared_ptr<session::DataCollectible> definition = Matched(chosen);
    if (!definition) {
        engine::Debug::LogWarning(
            chosen.empty() ? std::string("CollectibleCollectionFlowTest: no collectible matched "
                                         "the backend's; no transaction is sent and the test stops")
                           : "CollectibleCollectionFlowTest: the collectible " + chosen +
                                 " did not match the backend's; no transaction is sent and "
                                 "the test stops");
        return;
    }
    auto parameters = std::make_shared<backend::RequestTransactionCollectible::Parameters>();
    parameters->authToken = _payloadLogin ? _payloadLogin->token : std::string();
    // A reference into the parameters, so the fields set below are part of what is sent: one piece
    // of the collectible in exchange for the cost taken from the app data.
    backend::CollectibleTransaction& record = parameters->collectibleTransaction;
    record.collectibles_received = backend::IdCounts{{definition->Id, 1}};
    record.spendables_spent = definition->SpendablesRequired;
    record.game_id = _plumoraGameId;
    SendHeld(_request, _disposeRequest, std::make_shared<backend::RequestTransactionCollectible>(parameters),
             engine::Bind(this, &CollectibleCollectionFlowTest::DoTransaction),
             engine::Bind(this, &CollectibleCollectionFlowTest::DoRequestFailed));
}

void CollectibleCollectionFlowTest::DoTransaction(
    std::shared_ptr<backend::PayloadTransactionCollectible> payload) {
    // Takes the first received entry of the answer, not the id that was requested, so the flow
    // shows what the backend reports. A missing or empty list gives an empty id.
    const std::string id =
        payload && payload->collectiblesReceived && payload->collectiblesReceived->Size() > 0
            ? payload->collectiblesReceived->begin()->first
            : std::string();
    std::shared_ptr<session::DataCollectible> definition = Matched(id);
    if (!definition) {
        engine::Debug::LogWarning("CollectibleCollectionFlowTest: the answer's collectible \"" + id +
                                  "\" matched no definition; the flow does not start");
        return;
    }
    if (!_collectibleCollectionFlowController) return;
    const std::string token = _payloadLogin ? _payloadLogin->token : std::string();
    // The user may be absent from the login answer; the flow then starts with an empty name and
    // profile address.
    const bool hasUser = _payloadLogin && _payloadLogin->user;
    _collectibleCollectionFlowController->StartFlow(
        definition, payload, token,
        _databaseManagerConfig ? _databaseManagerConfig->BaseURL_Dev : std::string(), _plumoraGameId,
        hasUser ? _payloadLogin->user->username : std::string(),
        hasUser ? _payloadLogin->user->profile_url : std::string(), _achievementsOverride, false);
}

// Shared by all three requests. Nothing is retried, and since only success handlers start a next
// step, the chain ends here.
void CollectibleCollectionFlowTest::DoRequestFailed(backend::IWebService* webService) {
    engine::Debug::LogError(webService ? webService->Error()
                                       : std::string("CollectibleCollectionFlowTest: the request failed"));
}

// Hides the panel once the controller reports completion, and does nothing if the reference yields
// no panel.
void CollectibleCollectionFlowTest::DoFlowCompleted() {
    if (meta::CollectibleCollectionFlowUI* panel = _collectibleCollectionFlow.Get()) panel->HideTween();
}

}  // namespace devtools
